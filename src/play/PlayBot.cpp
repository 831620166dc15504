#include "src/play/PlayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "src/game/GameLevel.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/play/GameBoard.h"
#include "src/play/ScoreKeeper.h"

namespace Fen {

namespace {

// Clicks stay clear of the display's corners and the screen's edges.
constexpr int kLeft = 24, kRight = 1000, kLowest = 690;

float SpeedOf(const Dragable& d) {
    const float v = std::fabs(d.mVelX) * (d.mFleeing ? 3.0f : 1.0f);
    return d.mHeld || d.mCollected ? 0.0f : v * float(d.Direction());
}

// The kind's name, or "-" for an item without one.
std::string KindOf(const Dragable& item) { return item.mBlock ? item.mBlock->mName : std::string("-"); }

} // namespace

PlayBot::PlayBot(GameBoard& board) : mBoard(board) { mBoard.mWatcher = this; }

PlayBot::~PlayBot() {
    if (mBoard.mWatcher == this) mBoard.mWatcher = nullptr;
}

void PlayBot::OnCatch(const Dragable& item, int paid) {
    Say("bot: catch " + KindOf(item) + " money=" + std::to_string(paid));
}

void PlayBot::OnBonus(const SkillBonus& bonus) {
    Say("bot: bonus " + bonus.mName + " money=" + std::to_string(bonus.mAmount));
}

void PlayBot::OnStolen(const Dragable& item) { Say("bot: stolen " + KindOf(item)); }

void PlayBot::OnKnocked(int crane) { Say("bot: knocked crane=" + std::to_string(crane)); }

void PlayBot::OnDiscovered(const std::string& kind) { Say("bot: discovered " + kind); }

void PlayBot::OnAchievement(const std::string& name) { Say("bot: achievement " + name); }

void PlayBot::Say(const std::string& line) {
    if (mOut) {
        mOut(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool PlayBot::Blocked(const Aim& aim, const BoatWeapon& crane) const {
    GameLevel& level = *mBoard.GetLevel();
    const Equipment& eq = mBoard.GetEquipment();
    const float sa = std::sin(aim.mAngle), ca = std::cos(aim.mAngle);
    const float speed = std::max(crane.Speed(), 50.0f);
    // Where the hook is at time t of its way down, and whether a thing in the way is near.
    auto near = [&](float cx, float cy, float vx, float radius) {
        const float along = (cy - aim.mPivotY) / std::max(ca, 0.2f);
        if (along <= 0 || along > aim.mLength - 10) return false;  // not between boat and target
        const float t = std::max(0.0f, along - crane.Length()) / speed;
        const float hx = aim.mPivotX + along * sa, hy = aim.mPivotY + along * ca;
        const float dx = cx + vx * t - hx, dy = cy - hy;
        return dx * dx + dy * dy < radius * radius;
    };
    for (Dragable* d : level.Items()) {
        if (d == aim.mItem || d->mCollected || d->mHeld || !d->mBlock) continue;
        const int type = d->mBlock->mType;
        const bool harmless = type == ITEM_GARBAGE || type == ITEM_EFFECT || (type == ITEM_LIVING && eq.Has(SafeNet)) ||
                              (type == ITEM_OBSTACLE && eq.Has(TitanClaw));
        if (harmless) continue;
        const float radius = std::max(d->mScreenRect[2], d->mScreenRect[3]) / 2 + crane.Radius() + 18;
        if (near(d->ScreenCentreX(), d->ScreenCentreY(), SpeedOf(*d), radius)) return true;
    }
    for (Enemy* e : GetList<Enemy>(level.Holder())) {
        const float radius = std::max(e->mScreenRect[2], e->mScreenRect[3]) / 2 + crane.Radius() + 24;
        if (near(e->mScreenRect[0] + e->mScreenRect[2] / 2, e->mScreenRect[1] + e->mScreenRect[3] / 2, e->mSpeed,
                 radius))
            return true;
    }
    return false;
}

bool PlayBot::AimAt(const BoatWeapon& crane, Dragable& item, Aim& aim) const {
    const Boat& boat = *crane.GetBoat();
    aim.mItem = &item;
    aim.mPivotX = boat.ScreenX() + crane.PivotX();
    aim.mPivotY = boat.ScreenY() + crane.PivotY();
    const float speed = std::max(crane.Speed(), 50.0f) * (boat.IsScared() ? 0.5f : 1.0f);
    // Where the item will be when the hook gets there: twice round is close enough.
    float tx = item.ScreenCentreX(), ty = item.ScreenCentreY();
    for (int i = 0; i < 2; ++i) {
        const float dist = std::hypot(tx - aim.mPivotX, ty - aim.mPivotY);
        const float t = std::max(0.0f, dist - crane.Length()) / speed;
        tx = item.ScreenCentreX() + SpeedOf(item) * t;
    }
    aim.mX = tx;
    aim.mY = ty;
    aim.mAngle = std::atan2(tx - aim.mPivotX, ty - aim.mPivotY);
    aim.mLength = std::hypot(tx - aim.mPivotX, ty - aim.mPivotY);
    const float margin = 0.03f;
    return ty > float(mBoard.GetLevel()->WaterLine()) + 20 && aim.mAngle > crane.MinAngle() + margin &&
           aim.mAngle < crane.MaxAngle() - margin && tx > 40 && tx < 984 && ty < 748;
}

PlayBot::Action PlayBot::Next() {
    Action a;
    a.mWait = 1;
    GameLevel* level = mBoard.GetLevel();
    Boat* boat = level ? level->GetBoat() : nullptr;
    if (!boat || mBoard.mWon || mBoard.mLost || mBoard.mPaused || boat->CraneCount() == 0) {
        a.mWait = 10;
        return a;
    }

    // The best shot now: a ready crane whose swing passes over a piece of garbage (or a
    // creature a goal asks for, when the net is aboard), the nearest first, with nothing to
    // hit on the way.
    const std::string& tag1 = mBoard.Primary().mTag;
    const std::string& tag2 = mBoard.Secondary().mTag;
    auto wanted = [&](const Dragable& d) {
        if (!d.mBlock || d.mCollected || d.mHeld || d.mIsGenerator) return false;
        if (d.mBlock->mType == ITEM_GARBAGE) return true;
        const std::string& tag = d.mBlock->mTag;
        return d.mBlock->mType == ITEM_LIVING && mBoard.GetEquipment().Has(SafeNet) && !tag.empty() &&
               (tag == tag1 || tag == tag2);
    };
    std::vector<Dragable*> garbage;
    for (Dragable* d : level->Items())
        if (wanted(*d)) garbage.push_back(d);
    if (garbage.empty()) {
        a.mWait = 20;
        return a;
    }
    const bool settled = !boat->IsMoving();
    bool aiming = false;
    for (const auto& cranePtr : boat->Cranes()) {
        const BoatWeapon& crane = *cranePtr;
        if (!crane.IsReady()) continue;
        const Aim* best = nullptr;
        Aim aim, bestAim;
        for (Dragable* d : garbage) {
            if (!AimAt(crane, *d, aim) || Blocked(aim, crane)) continue;
            if (!best || aim.mLength < bestAim.mLength) bestAim = aim, best = &bestAim;
        }
        if (!best || !settled) continue;
        aiming = true;
        // Fire when the swinging hook points at it (within the catching circle's reach).
        const float tolerance = std::max(0.01f, (crane.Radius() + 6) / std::max(best->mLength, 1.0f));
        if (std::fabs(crane.Angle() - best->mAngle) > tolerance) continue;
        a.mKind = Action::CLICK;
        a.mButton = crane.Index() == 0 ? 0 : 1;
        a.mX = std::clamp(int(best->mX), kLeft, kRight);
        a.mY = std::clamp(int(best->mY), level->WaterLine() + GameLevel::kBoatBand + 8, kLowest);
        a.mWait = 5;
        Say("bot: fire crane=" + std::to_string(crane.Index()) + " x=" + std::to_string(a.mX) +
            " y=" + std::to_string(a.mY));
        return a;
    }
    if (aiming || boat->mCranesOut > 0) return a;  // waiting for the swing or for the cranes

    // Nothing in reach: the boat goes over the nearest piece (clicks in the boat's band,
    // at most to the screen's edge; the camera follows).
    const float centre = boat->CentreX() - level->mScroll;
    Dragable* nearest = nullptr;
    for (Dragable* d : garbage)
        if (!nearest || std::fabs(d->ScreenCentreX() - centre) < std::fabs(nearest->ScreenCentreX() - centre))
            nearest = d;
    if (boat->IsMoving() && mMoveTarget == nearest) return a;
    mMoveTarget = nearest;
    a.mKind = Action::CLICK;
    a.mX = std::clamp(int(nearest->ScreenCentreX()), kLeft, kRight);
    a.mY = level->WaterLine() + GameLevel::kBoatBand / 3;
    a.mWait = 15;
    return a;
}

} // namespace Fen
