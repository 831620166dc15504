// GameLevel in play: the start, the update with the cranes' catches, the camera, the input
// and the counts the play screen asks for.
#include <algorithm>
#include <cmath>
#include <set>

#include "src/game/GameLevel.h"
#include "src/game/LevelListener.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dirty.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"

namespace Fen {

// Objects start first; the camera, searchlight point and light pool below are then taken from the
// boat as its start left it.
void GameLevel::StartObjects() {
    Level::StartObjects();
    if (mEquipment.Has(EcoAnalyzer))
        for (Dragable* item : Items())
            if (item->IsGarbage()) item->mShowPrice = true;
    FollowBoat();
    if (mBoat) {
        // Everything sees the camera where the boat put it.
        for (GameObject* o : Objects()) o->RecomputeScreenRect();
        if (mBoat->HasLight()) SetProjectorPoint(mBoat->LightScreenX(), mBoat->LightScreenY());
    }
    // The CleanLight only helps where it is dark.
    mNight.SetCleanLight(mNightVision && mEquipment.Has(CleanLight));
    PlaceLightPool();
    mSonar.Start(mEquipment.Has(SonarArm));
}

void GameLevel::PlaceLightPool() {
    // Under the boat, or mid-screen without one.
    const float x = mBoat ? mBoat->mScreenRect[0] + mBoat->mScreenRect[2] / 2 : mViewWidth / 2.0f;
    mNight.SetPoolCentre(x, float(mWaterLine + kPoolDrop));
}

float GameLevel::CameraFor(float boatCentreX) const {
    // Floored at 0 because std::clamp needs its lower bound not above its upper one; a level
    // narrower than the view keeps the camera at 0.
    const float most = std::max(0.0f, mWidth - float(mViewWidth));
    // Example: a level 3000 wide in a view 1024 wide gives a most of 1976; a boat centre of 600
    // gives 88, one of 300 gives 0 and one of 2900 gives 1976.
    return std::clamp(boatCentreX - float(mViewWidth) / 2, 0.0f, most);
}

void GameLevel::FollowBoat() {
    if (mBoat) mScroll = CameraFor(mBoat->CentreX());
}

void GameLevel::Update(float dt) {
    // The camera is placed before the objects update, so all of them see the same mScroll during
    // this frame.
    FollowBoat();
    Level::Update(dt);
    ScareCreatures();
    OfferItems();
    TestEnemies();
    FilterMurk();
    if (mBoat && mBoat->HasLight()) SetProjectorPoint(mBoat->LightScreenX(), mBoat->LightScreenY());
    if (mNightVision) {
        mNight.Update(dt);
        PlaceLightPool();
    }
    if (mSonar.IsOn()) mSonar.Update(dt, Items(), mViewWidth);
}

void GameLevel::ScareCreatures() {
    if (!mBoat || !mEquipment.Has(IntelliClaw)) return;
    for (Dragable* item : Items()) {
        if (item->ItemType() != ITEM_LIVING || item->mFleeing || item->mCollected || item->mHeld ||
            item->mIsGenerator)
            continue;
        for (const auto& crane : mBoat->Cranes()) {
            const float dx = item->ScreenCentreX() - crane->HookX();
            const float dy = item->ScreenCentreY() - crane->HookY();
            // Straight-line distance, strictly below 200: dx 120 and dy 160 give exactly 200, so
            // that creature stays.
            if (std::sqrt(dx * dx + dy * dy) < kFleeDistance) {
                item->Flee(crane->HookX());
                // The first crane in range gives the flee direction; the break keeps it to one
                // Flee per creature per frame.
                break;
            }
        }
    }
}

void GameLevel::OfferItems() {
    if (!mBoat || mBoat->mCranesDown <= 0) return;
    for (Dragable* item : Items()) {
        if (item->mCollected || item->mIsGenerator) continue;
        bool anyDown = false;
        for (const auto& crane : mBoat->Cranes()) {
            if (!crane->IsGoingDown()) continue;
            anyDown = true;
            // The first descending crane whose TryCatch succeeds takes the item; the cranes after
            // it are not offered that item.
            if (crane->TryCatch(item, mEquipment)) break;
        }
        // Checked per item since a catch may end a crane's descent; once no crane is descending,
        // the remaining items are skipped.
        if (!anyDown) return;
    }
}

void GameLevel::TestEnemies() {
    if (!mBoat || mBoat->mCranesDown <= 0) return;
    const auto& enemies = GetList<Enemy>(&mHolder);
    // Walks a copy, so changes to the enemy list during the listener call or the effect spawn do
    // not upset the loop.
    for (Enemy* enemy : std::vector<Enemy*>(enemies.begin(), enemies.end())) {
        bool anyDown = false;
        for (const auto& crane : mBoat->Cranes()) {
            if (!crane->IsGoingDown()) continue;
            anyDown = true;
            float x, y;
            if (!crane->HitTest(*enemy, &x, &y)) continue;
            // The crane turns back, the listener hears of it, and an enemy.psi effect starts at
            // the hit point when one spawns.
            crane->SetState(BoatWeapon::STATE_COMING_BACK);
            if (mListener) mListener->OnHookKnocked(crane->Index());
            if (EffectHandle* hit = cGlobalParticles::Instance().SpawnEffect("enemy.psi", true, false))
                hit->StartAt(x, y);
        }
        if (!anyDown) return;
    }
}

void GameLevel::FilterMurk() {
    if (!mBoat || !mDirty || !mEquipment.Has(EcoFilter)) return;
    // Every crane's hook clears a 50-pixel radius each frame, whether it is going down or not.
    for (const auto& crane : mBoat->Cranes()) mDirty->ClearAround(crane->HookX(), crane->HookY(), kFilterRadius);
}

// --- input ---------------------------------------------------------------------------------

void GameLevel::OnMouseMove(float x, float y) {
    SetMouse(x, y);
    if (!mBoat) return;
    for (const auto& crane : mBoat->Cranes()) crane->UpdateHover(int(x), int(y));
}

void GameLevel::OnMouseLeave() {
    if (!mBoat) return;
    for (const auto& crane : mBoat->Cranes()) crane->ClearHover();
}

bool GameLevel::CraneClick(int x, int y) {
    if (!mBoat) return false;
    for (const auto& crane : mBoat->Cranes())
        if (crane->Click(x, y)) return true;
    return false;
}

bool GameLevel::MouseDown(int x, int y, int button) {
    if (!mBoat) return false;
    // Order matters: a crane boost wins over everything, then the boat band, then firing.
    if (CraneClick(x, y)) return true;
    // With a water line of 126, clicks above y 198 move the boat; when the listener forbids
    // moving, the click is refused and no crane fires.
    if (y < mWaterLine + kBoatBand) {
        if (mListener && !mListener->CanMoveBoat()) return false;
        // Screen x to world x: a click at 500 with mScroll 300 sends the boat's centre to 800.
        MoveBoatTo(float(x) + mScroll);
        return true;
    }
    if (button == 0) return FireCrane(0);
    if (button == 1 && mBoat->CraneCount() > 1) return FireCrane(1);
    return false;
}

bool GameLevel::FireCrane(int index) { return mBoat && mBoat->Fire(index); }

void GameLevel::MoveBoatTo(float worldCentreX) {
    if (mBoat) mBoat->MoveTo(worldCentreX);
}

// --- counts --------------------------------------------------------------------------------

std::vector<Dragable*> GameLevel::Items() const {
    const auto& list = GetList<Dragable>(const_cast<MultiTypeHolder*>(&mHolder));
    return std::vector<Dragable*>(list.begin(), list.end());
}

int GameLevel::GarbageRemaining() const {
    int n = 0;
    for (Dragable* item : Items())
        if (item->IsCountableGarbage() && !item->mCollected) ++n;
    return n;
}

int GameLevel::CountableTotal() const {
    int n = 0;
    for (Dragable* item : Items())
        if (item->IsCountableGarbage()) ++n;
    return n;
}

float GameLevel::CleanFraction() const {
    int total = 0, collected = 0;
    for (Dragable* item : Items()) {
        if (!item->IsCountableGarbage()) continue;
        ++total;
        if (item->mCollected) ++collected;
    }
    return Dirty::CleanFraction(collected, total);
}

std::vector<std::string> GameLevel::GarbageKinds() const {
    std::vector<std::string> kinds;
    std::set<std::string> seen;
    for (Dragable* item : Items())
        if (item->IsCountableGarbage() && seen.insert(item->mBlock->mName).second) kinds.push_back(item->mBlock->mName);
    return kinds;
}

std::vector<Dragable*> GameLevel::ItemsMatching(const std::string& tag, const std::string& tagEx) const {
    std::vector<Dragable*> out;
    for (Dragable* item : Items()) {
        if (item->mIsGenerator) continue;
        if (!tag.empty() && (!item->mBlock || item->mBlock->mTag != tag)) continue;
        if (!tagEx.empty() && item->mTagEx != tagEx) continue;
        out.push_back(item);
    }
    return out;
}

bool GameLevel::HasGenerator() const {
    for (Dragable* item : Items())
        if (item->mIsGenerator) return true;
    return false;
}

} // namespace Fen
