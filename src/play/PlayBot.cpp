#include "src/play/PlayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/graphics/MemoryImage.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/play/GameBoard.h"
#include "src/play/LevelGoal.h"
#include "src/play/ScoreKeeper.h"
#include "src/resources/AnimInstance.h"

namespace Fen {

namespace {

// Clicks stay clear of the display's corners and the screen's edges.
constexpr int kLeft = 24, kRight = 1000, kLowest = 690;
// How far ahead the bot looks for a shot, and in what steps (seconds).
constexpr float kHorizon = 6.5f, kStep = 0.05f;
// The hook's catching circle sits this far beyond the rope's end.
constexpr float kHookBelow = 30.0f;
// Kept off the ends of the swing.
constexpr float kSwingMargin = 0.03f;

float SpeedOf(const Dragable& d) {
    const float v = std::fabs(d.mVelX) * (d.mFleeing ? 3.0f : 1.0f);
    return d.mHeld || d.mCollected || d.IsCarried() ? 0.0f : v * float(d.Direction());
}

// The kind's name, or "-" for an item without one.
std::string KindOf(const Dragable& item) { return item.mBlock ? item.mBlock->mName : std::string("-"); }

std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(s));
    return buf;
}

// The swing's angle `t` seconds after the phase `phase`.
float SwingAt(const BoatWeapon& crane, float phase, float t) {
    const float p = phase + crane.SwingSpeed() * t;
    return crane.MinAngle() + (std::sin(p) + 1) / 2 * (crane.MaxAngle() - crane.MinAngle());
}

// Seconds until a crane coming back is ready again (with the boost the bot gives it).
float ReadyIn(const BoatWeapon& crane) {
    if (crane.IsReady()) return 0;
    if (crane.IsGoingDown()) return 1.5f;
    const float speed = std::max(crane.Speed(), 50.0f) * std::max(crane.WeightFactor(), 0.3f) * 2.0f;
    return std::max(0.0f, crane.Length() - BoatWeapon::kMinLength) / speed + 0.05f;
}

} // namespace

PlayBot::PlayBot(GameBoard& board) : mBoard(board) { mBoard.mWatcher = this; }

PlayBot::~PlayBot() {
    if (!mBoardGone && mBoard.mWatcher == this) mBoard.mWatcher = nullptr;
}

void PlayBot::OnBoardGone() { mBoardGone = true; }

void PlayBot::OnCatch(const Dragable& item, int paid) {
    Say("bot: catch " + KindOf(item) + " money=" + std::to_string(paid) + " at=" + Seconds(mBoard.mPlayTime));
    NoteGoals();
}

void PlayBot::OnBonus(const SkillBonus& bonus) {
    Say("bot: bonus " + bonus.mName + " money=" + std::to_string(bonus.mAmount));
    NoteGoals();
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

void PlayBot::NoteGoals() {
    if (!mBoard.mNotTimed) mClock = std::max(mClock, mBoard.mTimeLeft + mBoard.mPlayTime);
    if (mGoalDone || !mBoard.Primary().IsComplete()) return;
    mGoalDone = true;
    mGoalDoneLeft = mBoard.mNotTimed ? 0.0f : mBoard.mTimeLeft;
    Say("bot: main goal met time_left=" + Seconds(mGoalDoneLeft) + " played=" + Seconds(mBoard.mPlayTime));
}

bool PlayBot::FinishNow() const {
    // Once the main goal is met, the last piece may still meet the other goal.
    const LevelGoal& other = mBoard.Secondary();
    const bool more = !other.IsComplete() && other.mLivingLimit == 0 && !other.mNoEscape && !other.mNoThief;
    return mBoard.Primary().IsComplete() && (!more || mBoard.GarbageLeft() == 0);
}

void PlayBot::SayEnd(bool won) {
    NoteGoals();
    auto state = [](const LevelGoal& g) { return g.IsComplete() ? std::string("met") : std::string("missed"); };
    std::string line = std::string("bot: goals ") + (won ? "won" : "lost") + " primary=" + state(mBoard.Primary()) +
                       " secondary=" + state(mBoard.Secondary()) + " clock=" + Seconds(mBoard.mNotTimed ? 0 : mClock) +
                       " goal_time_left=" + Seconds(mGoalDone ? mGoalDoneLeft : -1) +
                       " played=" + Seconds(mBoard.mPlayTime) + " money=" + std::to_string(mBoard.mLevelMoney);
    const LevelGoal& p = mBoard.Primary();
    char buf[96];
    if (p.mMoneyTarget > 0) std::snprintf(buf, sizeof buf, " goal=bucks,%d,%d", p.mMoney, p.mMoneyTarget);
    else if (p.mWeightTarget > 0) std::snprintf(buf, sizeof buf, " goal=weight,%.0f,%.0f", double(p.mWeight), double(p.mWeightTarget));
    else if (p.mCountTarget > 0) std::snprintf(buf, sizeof buf, " goal=count,%d,%d", p.mCount, p.mCountTarget);
    else std::snprintf(buf, sizeof buf, " goal=other,%.2f,1", double(p.mProgress));
    Say(line + buf);
}

// --- what a catch is worth ------------------------------------------------------------------

float PlayBot::GoalShare(const LevelGoal& goal, const Dragable& item) const {
    if (goal.IsComplete() || goal.mLivingLimit > 0 || goal.mNoEscape || goal.mNoThief) return 0;
    const DragableDataBlock* block = item.mBlock;
    if (!block) return 0;
    if (!goal.mTag.empty() && goal.mTag != block->mTag) return 0;
    if (!goal.mTagEx.empty() && goal.mTagEx != item.mTagEx) return 0;
    if (goal.mMoneyTarget > 0) {
        int eco = 0;
        const float pay = ScoreKeeper::ItemMoney(*block, mBoard.GetEquipment(), 400.0f, "", &eco);
        const float counted = goal.mEcoFilter ? float(eco) : pay;
        const float left = float(std::max(1, goal.mMoneyTarget - goal.mMoney));
        return std::min(counted, left) / left;
    }
    if (goal.mWeightTarget > 0) {
        float w = block->Weight();
        if (!goal.mMaterial.empty()) {
            auto it = block->mMaterials.find(goal.mMaterial);
            w = it == block->mMaterials.end() ? 0.0f : it->second;
        }
        const float left = std::max(0.1f, goal.mWeightTarget - goal.mWeight);
        return std::min(w, left) / left;
    }
    if (goal.mCountTarget > 0) return 1.0f / float(std::max(1, goal.mCountTarget - goal.mCount));
    return 0;
}

float PlayBot::Value(const Dragable& item) const {
    const LevelGoal& primary = mBoard.Primary();
    const LevelGoal& secondary = mBoard.Secondary();
    const bool garbage = item.mBlock && item.mBlock->mType == ITEM_GARBAGE;
    const float pay = item.mBlock ? float(item.mBlock->mScore) * 10.0f : 0.0f;
    float v = 0;
    if (!primary.IsComplete()) {
        v += 4.0f * GoalShare(primary, item) + 0.4f * GoalShare(secondary, item);
    } else {
        v += GoalShare(secondary, item) + pay / 20000.0f;
    }
    if (garbage) v += 0.02f + pay / 100000.0f;  // every piece counts for something
    // A thief's victim or a generated piece about to get away costs a goal when it goes.
    const bool guardThief = (primary.mNoThief && !primary.mStolen) || (secondary.mNoThief && !secondary.mStolen);
    if (guardThief && item.mTargetedBy) v += 1.5f;
    for (const LevelGoal* g : {&primary, &secondary}) {
        if (!g->mNoEscape || g->mEscaped || !item.mEscapes || !item.mBlock) continue;
        if (!g->mTag.empty() && g->mTag != item.mBlock->mTag) continue;
        GameLevel& level = *mBoard.GetLevel();
        const float x = item.mX + item.mWidth / 2;
        const float toEnd = item.Direction() > 0 ? level.mWidth - x : x;
        v += toEnd < 900 ? 1.5f : 0.5f;
    }
    return v;
}

bool PlayBot::Wanted(const Dragable& d) const {
    if (!d.mBlock || d.mCollected || d.mHeld || d.mIsGenerator) return false;
    if (d.mBlock->mType == ITEM_GARBAGE) return true;
    if (d.mBlock->mType != ITEM_LIVING || !mBoard.GetEquipment().Has(SafeNet)) return false;
    // A creature in the net counts for goals asking for its tag, or for everything.
    for (const LevelGoal* g : {&mBoard.Primary(), &mBoard.Secondary()}) {
        if (g->IsComplete() || g->mLivingLimit > 0) continue;
        if (g->mCountAll || (!g->mTag.empty() && g->mTag == d.mBlock->mTag)) return true;
    }
    return false;
}

// --- aiming ---------------------------------------------------------------------------------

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
        // A two-crane load met on the way would hold the hook until the other crane comes.
        const bool load = type == ITEM_GARBAGE && d->mDraggedBy2 && !(aim.mItem && aim.mItem->mDraggedBy2);
        const bool harmless = (type == ITEM_GARBAGE && !load) || type == ITEM_EFFECT || (type == ITEM_LIVING && eq.Has(SafeNet)) ||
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
        const float t = std::max(0.0f, dist - kHookBelow - crane.Length()) / speed;
        tx = item.ScreenCentreX() + SpeedOf(item) * t;
        if (item.mSinking) ty = item.ScreenCentreY() + Dragable::kSinkSpeed * t;
    }
    aim.mX = tx;
    aim.mY = ty;
    aim.mAngle = std::atan2(tx - aim.mPivotX, ty - aim.mPivotY);
    aim.mLength = std::hypot(tx - aim.mPivotX, ty - aim.mPivotY);
    return ty > float(mBoard.GetLevel()->WaterLine()) + 20 && aim.mAngle > crane.MinAngle() + kSwingMargin &&
           aim.mAngle < crane.MaxAngle() - kSwingMargin && tx > 40 && tx < 984 && ty < 748;
}

// --- planning -------------------------------------------------------------------------------

bool PlayBot::Reach(const Dragable& item, int craneIndex, float& boatX, float& seconds) const {
    GameLevel& level = *mBoard.GetLevel();
    const Boat& boat = *level.GetBoat();
    const float half = boat.mScreenRect[2] / 2;
    const float lowest = half + Boat::kEndMargin, highest = std::max(lowest, level.mWidth - half - Boat::kEndMargin);
    const bool fixed = boat.mFixed || boat.mSpeed <= 0;
    const float here = boat.CentreX();
    // The boat stays put while a hook goes down (it would drag the hook off its line).
    float locked = 0;
    for (const auto& c : boat.Cranes())
        if (c->IsGoingDown()) locked = std::max(locked, 0.6f);
    const float pivotY = boat.ScreenY() + boat.Crane(0)->PivotY();
    const float w = item.mScreenRect[2], h = item.mScreenRect[3];
    const float p = item.mParallax;
    const float rest = float(level.ViewHeight()) - Dragable::kRestAboveBottom;
    // The item's centre on the screen `t` seconds from now, with the camera at `camera`.
    auto itemAt = [&](float t, float camera, float& x, float& y) {
        x = item.mX + SpeedOf(item) * t - camera * p + w / 2;
        y = item.mY + h / 2;
        if (item.mSinking) y = std::min(y + Dragable::kSinkSpeed * t, rest - h / 2);
    };
    auto canGo = [&](float bx, float t) {
        if (std::fabs(std::clamp(bx, lowest, highest) - bx) > 2) return false;
        const float dist = std::fabs(bx - here);
        if (fixed) return dist < 6;
        return dist <= boat.mSpeed * std::max(0.0f, t - locked) + 1;
    };
    const float water = float(level.WaterLine()) + 30;

    if (craneIndex >= 0) {
        const BoatWeapon& crane = *boat.Crane(craneIndex);
        const float ready = ReadyIn(crane);
        const float speed = std::max(crane.Speed(), 50.0f) * (boat.IsScared() ? 0.5f : 1.0f);
        const float offset = crane.PivotX() - half;
        const float lo = crane.MinAngle() + kSwingMargin, hi = crane.MaxAngle() - kSwingMargin;
        for (float t = ready; t <= kHorizon; t += kStep) {
            const float angle = SwingAt(crane, crane.SwingPhase(), t - ready);
            if (angle < lo || angle > hi) continue;
            const float tan = std::tan(angle);
            // Solve for the boat's place: the item's screen place depends on the camera,
            // which follows the boat.
            float bx = here, ix = 0, iy = 0, down = 0;
            for (int k = 0; k < 3; ++k) {
                const float camera = level.CameraFor(bx);
                itemAt(t + down, camera, ix, iy);
                const float depth = iy - pivotY;
                const float pivotScreen = ix - depth * tan;
                bx = pivotScreen + camera - offset;
                const float len = depth / std::max(std::cos(angle), 0.3f);
                down = std::max(0.0f, len - kHookBelow - BoatWeapon::kMinLength) / speed;
            }
            if (iy < water || iy > float(level.ViewHeight()) - 30) continue;
            if (ix < 40 || ix > float(level.ViewWidth()) - 40) continue;
            if (!canGo(bx, t)) continue;
            // From about here, a shot through a rock, a creature or an enemy is no shot.
            if (std::fabs(bx - here) < 40) {
                Aim aim;
                aim.mItem = const_cast<Dragable*>(&item);
                aim.mPivotX = boat.ScreenX() + crane.PivotX();
                aim.mPivotY = pivotY;
                aim.mAngle = angle;
                aim.mLength = (iy - pivotY) / std::cos(angle);
                if (Blocked(aim, crane)) continue;
            }
            const float len = (iy - pivotY) / std::cos(angle);
            const float weight = item.mBlock ? item.mBlock->Weight() : 0.0f;
            const float up = std::max(0.0f, len - kHookBelow - BoatWeapon::kMinLength) /
                             (std::max(crane.Speed(), 50.0f) * BoatWeapon::WeightFactorOf(weight) * 2.0f);
            boatX = bx;
            seconds = t + down + up + 0.2f;
            return true;
        }
        return false;
    }

    // A two-crane load: the boat over it, between its cranes, and both swings to meet it.
    if (boat.CraneCount() < 2) return false;
    const BoatWeapon& a = *boat.Crane(0);
    const BoatWeapon& b = *boat.Crane(1);
    const float middle = (a.PivotX() + b.PivotX()) / 2 - half;
    const float start = std::max(ReadyIn(a), ReadyIn(b));
    float bx = here, ix = 0, iy = 0;
    for (int k = 0; k < 3; ++k) {
        const float camera = level.CameraFor(bx);
        const float t = std::fabs(bx - here) / std::max(boat.mSpeed, 1.0f) + 1.0f;
        itemAt(t, camera, ix, iy);
        bx = ix + camera - middle;
    }
    if (iy < water + 20 || iy > float(level.ViewHeight()) - 30) return false;
    if (!canGo(bx, std::max(start, std::fabs(bx - here) / std::max(boat.mSpeed, 1.0f)))) {
        if (!fixed) return false;
        bx = here;
    }
    const float camera = level.CameraFor(bx);
    const float travel = fixed ? 0.0f : std::fabs(bx - here) / boat.mSpeed;
    float waitFor = std::max(start, travel), len = 0;
    for (const BoatWeapon* c : {&a, &b}) {
        const float px = bx - camera + c->PivotX() - half;
        const float want = std::atan2(ix - px, iy - pivotY);
        if (want < c->MinAngle() + kSwingMargin || want > c->MaxAngle() - kSwingMargin) return false;
        len = std::max(len, std::hypot(ix - px, iy - pivotY));
        // The first time from now the swing passes that angle.
        float t = std::max(ReadyIn(*c), travel);
        const float tol = (c->Radius() + 0.25f * std::min(w, h)) / std::max(len, 1.0f);
        while (t < kHorizon + 6 && std::fabs(SwingAt(*c, c->SwingPhase(), t - ReadyIn(*c)) - want) > tol) t += kStep;
        if (t >= kHorizon + 6) return false;
        waitFor = std::max(waitFor, t);
    }
    const float weight = item.mBlock ? item.mBlock->Weight() : 0.0f;
    const float speed = std::max(a.Speed(), 50.0f);
    const float down = std::max(0.0f, len - kHookBelow - BoatWeapon::kMinLength) / speed;
    const float up = std::max(0.0f, len - kHookBelow - BoatWeapon::kMinLength) /
                     (speed * BoatWeapon::WeightFactorOf(weight) * 2.0f);
    boatX = bx;
    seconds = waitFor + down + up + 0.5f;
    return true;
}

bool PlayBot::PlanValid() const {
    const Dragable* d = mPlan.mItem;
    if (!d || mBoard.mPlayTime > mPlan.mUntil) return false;
    if (d->mCollected || !d->mBlock) return false;
    if (d->mHeld) return mPlan.mCrane < 0 && d->mDraggedBy2 && d->mHolders == 1;
    return Wanted(*d);
}

bool PlayBot::MakePlan() {
    mPlan = Plan();
    GameLevel& level = *mBoard.GetLevel();
    const Boat& boat = *level.GetBoat();
    float best = 0;
    for (Dragable* d : level.Items()) {
        if (!Wanted(*d)) continue;
        const float value = Value(*d);
        if (value <= 0) continue;
        float bx = 0, seconds = 0;
        if (d->mDraggedBy2) {
            if (!Reach(*d, -1, bx, seconds)) continue;
            const float score = value / (seconds + 0.5f);
            if (score > best) best = score, mPlan = {d, -1, bx, mBoard.mPlayTime + seconds + 4.0f, score};
            continue;
        }
        for (int c = 0; c < boat.CraneCount(); ++c) {
            if (boat.Crane(c)->IsGoingDown()) continue;
            if (!Reach(*d, c, bx, seconds)) continue;
            const float score = value / (seconds + 0.5f);
            if (score > best) best = score, mPlan = {d, c, bx, mBoard.mPlayTime + std::min(seconds + 1.5f, 9.0f), score};
        }
    }
    return mPlan.mItem != nullptr;
}

bool PlayBot::Boost(Action& a) {
    GameLevel& level = *mBoard.GetLevel();
    Boat& boat = *level.GetBoat();
    for (const auto& cranePtr : boat.Cranes()) {
        const BoatWeapon& crane = *cranePtr;
        if (crane.GetState() != BoatWeapon::STATE_COMING_BACK || crane.Boost() != 1.0f) continue;
        if (crane.Length() < BoatWeapon::kMinLength + 60) continue;
        if (crane.Item() && crane.IsSecondHolder()) continue;
        // A two-crane load still waiting for its second crane is not reeling.
        if (crane.Item() && crane.Item()->mDraggedBy2 && crane.Item()->mHolders < 2) continue;
        AnimInstance* arm = crane.ArmAnimation();
        MemoryImage* image = arm ? arm->CurrentImage() : nullptr;
        if (!image) continue;
        // A solid point of the arm, with solid neighbours (the hover test allows a few
        // pixels of slack, so this one is surely taken).
        const int iw = image->GetWidth(), ih = image->GetHeight();
        auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < iw && y < ih && (image->GetPixel(x, y) >> 24) > 200;
        };
        for (int y = ih / 3; y < ih; ++y)
            for (int x = 0; x < iw; ++x) {
                if (!solid(x, y) || !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1))
                    continue;
                const int sx = int(std::floor(boat.ScreenX() + crane.ArmX())) + x;
                const int sy = int(std::floor(boat.ScreenY() + crane.ArmY())) + y;
                if (sx < 2 || sx > level.ViewWidth() - 2 || sy < 2) continue;
                a.mKind = Action::CLICK;
                a.mButton = 0;
                a.mX = sx;
                a.mY = sy;
                a.mWait = 2;
                return true;
            }
    }
    return false;
}

// --- the next input -------------------------------------------------------------------------

PlayBot::Action PlayBot::Next() {
    Action a;
    a.mWait = 1;
    GameLevel* level = mBoard.GetLevel();
    Boat* boat = level ? level->GetBoat() : nullptr;
    if (!boat || mBoard.mWon || mBoard.mLost || mBoard.mPaused || boat->CraneCount() == 0) {
        a.mWait = 10;
        return a;
    }
    NoteGoals();
    const bool settled = !boat->IsMoving();

    auto fire = [&](const BoatWeapon& crane, const Aim& aim) {
        a.mKind = Action::CLICK;
        a.mButton = crane.Index() == 0 ? 0 : 1;
        a.mX = std::clamp(int(aim.mX), kLeft, kRight);
        a.mY = std::clamp(int(aim.mY), level->WaterLine() + GameLevel::kBoatBand + 8, kLowest);
        a.mWait = 2;
        Say("bot: fire crane=" + std::to_string(crane.Index()) + " x=" + std::to_string(a.mX) +
            " y=" + std::to_string(a.mY));
        if (mPlan.mItem == aim.mItem && mPlan.mCrane == crane.Index()) mPlan = Plan();
    };
    // Fire when the swinging hook points at it (within the catching circle's reach).
    auto aligned = [&](const BoatWeapon& crane, const Aim& aim) {
        const Dragable& d = *aim.mItem;
        const float size = std::min(d.mScreenRect[2], d.mScreenRect[3]);
        const float tolerance = std::max(0.01f, (crane.Radius() + 0.3f * size) / std::max(aim.mLength, 1.0f));
        return std::fabs(crane.Angle() - aim.mAngle) <= tolerance;
    };

    // A two-crane load held by one crane: the other one fires at it as soon as it can.
    for (const auto& holder : boat->Cranes()) {
        Dragable* held = holder->Item();
        if (!held || !held->mDraggedBy2 || held->mHolders != 1 || holder->IsSecondHolder()) continue;
        for (const auto& other : boat->Cranes()) {
            if (other.get() == holder.get() || !other->IsReady()) continue;
            Aim aim;
            if (AimAt(*other, *held, aim) && aligned(*other, aim) && !Blocked(aim, *other)) {
                fire(*other, aim);
                return a;
            }
        }
        if (Boost(a)) return a;
        // Out of the other crane's swing: the boat moves over the load, between its cranes
        // (should the holding crane lose it on the way, it is free again).
        if (boat->mCranesDown > 0 || boat->mFixed || boat->IsMoving()) return a;
        const float middle = (boat->Crane(0)->PivotX() + boat->Crane(1)->PivotX()) / 2 - boat->mScreenRect[2] / 2;
        // Something in the other crane's way a while: the boat shifts to one side, then the
        // other, and back.
        if (mHoldSince < 0 || mHoldItem != held) mHoldSince = mBoard.mPlayTime, mHoldItem = held;
        const int shift = int((mBoard.mPlayTime - mHoldSince) / 4.0f) % 3;
        const float want = held->ScreenCentreX() - middle + level->mScroll + (shift == 1 ? 70.0f : shift == 2 ? -70.0f : 0.0f);
        if (std::fabs(boat->CentreX() - want) < 12) return a;
        a.mKind = Action::CLICK;
        a.mX = std::clamp(int(std::lround(want - level->mScroll)), kLeft, kRight);
        a.mY = level->WaterLine() + GameLevel::kBoatBand / 3;
        a.mWait = 20;
        return a;
    }

    mHoldSince = -1;
    mHoldItem = nullptr;
    if (!PlanValid()) MakePlan();

    // Shots: the planned crane at its item; a crane the plan does not need at any item
    // worth having that its swing passes over.
    if (settled) {
        for (const auto& cranePtr : boat->Cranes()) {
            const BoatWeapon& crane = *cranePtr;
            if (!crane.IsReady()) continue;
            Aim aim;
            // The planned crane takes another item on its way only when it is worth as much.
            float least = 0;
            if (mPlan.mItem && (mPlan.mCrane == crane.Index() || mPlan.mCrane < 0)) {
                if (AimAt(crane, *mPlan.mItem, aim) && aligned(crane, aim) && !Blocked(aim, crane)) {
                    fire(crane, aim);
                    return a;
                }
                least = mPlan.mCrane < 0 ? 1e9f : 0.8f * Value(*mPlan.mItem);
            }
            for (Dragable* d : level->Items()) {
                if (d == mPlan.mItem || !Wanted(*d) || d->mDraggedBy2) continue;
                const float value = Value(*d);
                if (value <= 0 || value < least) continue;
                if (AimAt(crane, *d, aim) && aligned(crane, aim) && !Blocked(aim, crane)) {
                    fire(crane, aim);
                    return a;
                }
            }
        }
    }

    if (Boost(a)) return a;

    // The boat goes where the plan wants it (clicks in the boat's band, at most to the
    // screen's edge; the camera follows). It stays while a hook goes down.
    if (!mPlan.mItem || boat->mFixed || boat->mCranesDown > 0) return a;
    const float target = boat->mTargetX + boat->mScreenRect[2] / 2;
    if (std::fabs(target - mPlan.mBoatX) < 2) return a;
    const int x = int(std::lround(mPlan.mBoatX - level->mScroll));
    a.mKind = Action::CLICK;
    a.mX = std::clamp(x, kLeft, kRight);
    a.mY = level->WaterLine() + GameLevel::kBoatBand / 3;
    a.mWait = 2;
    // Beyond the screen's edge: one more click as the boat nears the place clicked before.
    if (a.mX != x && boat->IsMoving() && std::fabs(boat->mTargetX - boat->mX) > 120) a.mKind = Action::NONE;
    return a;
}

} // namespace Fen
