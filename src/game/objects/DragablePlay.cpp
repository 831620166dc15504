// Dragable in play: drifting, wrapping and escaping, sinking, generators, fleeing, the
// crane's transitions, the attached effects and the price label. The thief's steps are in
// DragableThief.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelListener.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/AnimInstance.h"
#include "src/ui/GameResources.h"

namespace Fen {

namespace {

EffectHandle* StartEffect(const std::string& name, float x, float y) {
    if (name.empty()) return nullptr;
    EffectHandle* handle = cGlobalParticles::Instance().SpawnEffect(name, false, true);
    if (!handle) return nullptr;
    handle->SetLoop(true);
    handle->StartAt(x, y);
    return handle;
}

void StopEffect(EffectHandle*& handle) {
    if (!handle) return;
    handle->Stop();
    cGlobalParticles::Instance().DestroyHandle(handle);
    handle = nullptr;
}

} // namespace

GameLevel* Dragable::PlayLevel() const { return dynamic_cast<GameLevel*>(GetLevel()); }

int Dragable::ItemType() const { return mBlock ? mBlock->mType : ITEM_GARBAGE; }

bool Dragable::IsGarbage() const { return mBlock && mBlock->mType == ITEM_GARBAGE; }

bool Dragable::IsCountableGarbage() const { return IsGarbage() && !mIsGenerator; }

int Dragable::Direction() const {
    if (mVelX == 0) return 0;
    return (mVelX > 0) != mReversed ? 1 : -1;
}

// --- effects -------------------------------------------------------------------------------

void Dragable::StartAttachedEffects() {
    StopAttachedEffects();
    if (mIsGenerator) return;
    if (!mPartsType.empty())
        mEffect = StartEffect(mPartsType, mScreenRect[0] + mPartsX, mScreenRect[1] + mPartsY);
    if (mBlock && !mBlock->mPartsType.empty())
        mKindEffect = StartEffect(mBlock->mPartsType, mScreenRect[0] + mBlock->mPartsX,
                                  mScreenRect[1] + mBlock->mPartsY);
}

void Dragable::StopAttachedEffects() {
    StopEffect(mEffect);
    StopEffect(mKindEffect);
}

void Dragable::MoveAttachedEffects() {
    if (mEffect) mEffect->MoveTo(mScreenRect[0] + mPartsX, mScreenRect[1] + mPartsY, true);
    if (mKindEffect && mBlock)
        mKindEffect->MoveTo(mScreenRect[0] + mBlock->mPartsX, mScreenRect[1] + mBlock->mPartsY, true);
}

void Dragable::OnLevelStart() {
    RecomputeScreenRect();
    // Effects start once the level's pictures are in and the item has its size.
    if (PlayLevel() && !mCollected) StartAttachedEffects();
}

// --- update --------------------------------------------------------------------------------

void Dragable::Update(float dt) {
    StoredObject::Update(dt);
    GameLevel* level = PlayLevel();
    if (!mIsGenerator || !level) MoveAttachedEffects();
    if (!level || mCollected) return;
    if (mIsGenerator) {
        UpdateGenerator(dt);
        return;
    }
    // A victim in a thief's grip goes where the thief takes it.
    if (IsCarried()) return;
    const bool thief = mBlock && mBlock->mIsTrashThief;
    if (!thief) {
        Move(dt, *level);
        return;
    }
    // Swimming up to its victim is the thief's whole move; otherwise it drifts as usual.
    if (!UpdateThief(dt, *level)) Move(dt, *level);
    CarryTarget();
}

void Dragable::Move(float dt, GameLevel& level) {
    if (mSinking) {
        mY += kSinkSpeed * dt;
        const float rest = float(level.ViewHeight()) - kRestAboveBottom;
        if (mY + mHeight >= rest) {
            mY = rest - mHeight;
            mSinking = false;
        }
        mBaseY = mY;
        RecomputeScreenRect();
        return;
    }
    if (mVelX == 0 || mHeld) return;
    Drift(dt, level);
}

void Dragable::Drift(float dt, GameLevel& level) {
    mPhase += dt;
    mX += dt * mVelX * (mFleeing ? 3.0f : 1.0f) * (mReversed ? -1.0f : 1.0f);
    mY = mAmplitude * std::sin(mPhase / 5.0f) + mBaseY;
    WrapAtEnds(level);
    RecomputeScreenRect();
}

void Dragable::WrapAtEnds(GameLevel& level) {
    // The way it actually swims decides which end it leaves by: a fish turned round by a
    // hook leaves by the end it swims to.
    const int direction = Direction();
    const float width = level.mWidth;
    const bool outRight = direction > 0 && mX > width;
    const bool outLeft = direction < 0 && mX < -mWidth;
    if (!outRight && !outLeft) return;
    if (mEscapes) {
        if (LevelListener* listener = level.GetListener()) listener->OnGeneratedEscaped(this);
        StopAttachedEffects();
        mCollected = true;  // out of play until the level lets it go
        level.QueueDelete(this);
        return;
    }
    mFleeing = false;
    if (mReversed) {
        // Back to its own way, coming in again at the end it left by.
        mReversed = false;
        mFlipped = mFlipped ? 0 : 1;
        mX = outRight ? width : -mWidth;
    } else {
        mX = outRight ? -mWidth : width;
    }
    if (mTarget) LeaveWithTarget(outRight, width);
    // Gone round to the other end, it is out of reach of the thief that swam after it.
    if (mTargetedBy) ReleaseFromThief();
}

void Dragable::UpdateGenerator(float dt) {
    mNextGen -= dt;
    if (mNextGen > 0) return;
    mNextGen = RandomFloat(mGenTimeMin, mGenTimeMax);
    Spawn();
}

Dragable* Dragable::Spawn() {
    auto* item = new Dragable(mHolder);
    item->mBlock = mBlock;
    item->mImage = mImage;
    item->mScroll = mScroll;
    item->mParallax = mParallax;
    item->mZOrder = mZOrder;
    item->mScale = mScale;
    for (int i = 0; i < 4; ++i) item->mColour[i] = mColour[i];
    item->mFlipped = mFlipped;
    item->mModDraw = mModDraw;
    item->mX = mX;
    item->mY = mY + RandomFloat(-mYGenRange, mYGenRange);
    item->mVelX = mVelX;
    item->mAmplitude = mAmplitude;
    item->mTagEx = mTagEx;
    item->mSpecialFact = mSpecialFact;
    item->mPartsType = mPartsType;
    if (!mPartsType.empty()) item->mPartsX = mPartsX, item->mPartsY = mPartsY;
    item->mDraggedBy2 = mDraggedBy2;
    item->mBaseY = item->mY;
    item->mEscapes = true;
    item->mGenerator = this;
    // In front of the scenery of its layer, where the generator's items are drawn.
    item->ResortByZOrder();
    item->CreateAnimation();
    item->UpdateSize();
    item->RecomputeScreenRect();
    if (PlayLevel()) {
        item->mShowPrice = mShowPrice || (PlayLevel()->HasEquipment(EcoAnalyzer) && item->IsGarbage());
        item->StartAttachedEffects();
    }
    return item;
}

// --- transitions ---------------------------------------------------------------------------

void Dragable::Hooked() {
    mHeld = true;
    ++mHolders;
    mSinking = false;
    ReleaseFromThief();
    // A thief in the net lets go of its victim.
    if (mTarget) DropTarget();
    if (mDraggedBy2 && mHolders == 2 && mAnim) mAnim->mPlaying = false;
}

void Dragable::Released() {
    mHolders = 0;
    mHeld = false;
    // It bobs about where the crane left it.
    mBaseY = mY;
}

void Dragable::Collected() {
    mCollected = true;
    mHeld = false;
    mHolders = 0;
    mSinking = false;
    StopAttachedEffects();
    ReleaseFromThief();
    if (mTarget) DropTarget();
}

void Dragable::TakenAway() {
    if (mCollected) return;
    if (GameLevel* level = PlayLevel())
        if (LevelListener* listener = level->GetListener()) listener->OnItemStolen(this);
    Collected();
}

void Dragable::Flee(float hookX) {
    if (mFleeing) return;
    mFleeing = true;
    DropTarget();
    const int direction = Direction();
    if (direction != 0 && (hookX - ScreenCentreX()) * float(direction) > 0) {
        mReversed = !mReversed;
        mFlipped = mFlipped ? 0 : 1;
    }
}

void Dragable::PlaceOnScreen(float x, float y) {
    const float scroll = mScroll ? *mScroll : 0.0f;
    mX = x + scroll * mParallax;
    mY = y;
    RecomputeScreenRect();
    MoveAttachedEffects();
}

std::string Dragable::PriceText() const { return "$" + std::to_string((mBlock ? mBlock->mScore : 0) * 10); }

// --- drawing -------------------------------------------------------------------------------

void Dragable::Draw(Graphics& g) {
    if (mCollected) return;
    GameObject::Draw(g);
    if (mKindEffect) mKindEffect->Draw(g);
    if (mEffect) mEffect->Draw(g);
    if (mShowPrice && !mHeld) DrawPrice(g);
    if (!PlayLevel() && mBlock && mBlock->mIsTrashThief) DrawThiefCircle(g);
}

void Dragable::DrawPrice(Graphics& g) {
    Font* font = FONT_DEFAULT ? FONT_DEFAULT : FONT_CORBEL;
    if (!font) return;
    const std::string narrow = PriceText();
    const std::wstring text(narrow.begin(), narrow.end());
    g.SaveState();
    g.UseFont(font);
    const int x = int(ScreenCentreX()) - g.StringWidth(text) / 2;
    const int y = int(mScreenRect[1]) - 15;
    g.UseColour(Colour(0, 0, 0, 255));
    g.Text(text, x + 1, y + 1);
    g.UseColour(Colour(255, 255, 255, 255));
    g.Text(text, x, y);
    g.RestoreState();
}

} // namespace Fen
