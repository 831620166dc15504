/*
 * Loads a boat kind and its cranes from "data\\boat\\<kind>.ini", places the boat at level start,
 * and moves it along the water line towards a target x at a fixed speed. Cranes report firing,
 * turning and returning through the OnCrane callbacks, which keep mCranesOut and mCranesDown.
 * Update uses those counts to run the motor sound, to turn off the moving state and to check
 * screen edges. Start must run after Load, because it sizes the boat from the loaded picture and
 * spawns the exhaust effect named there. Draw layers the hull, the crane arms, the ropes, the rail
 * and the flags in that order.
 */
#include "src/game/objects/Boat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/util/Random.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelListener.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"

namespace Fen {

namespace {

// Multiplying by this turns degrees into radians, so 90 becomes about 1.5708.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Only spaces and tabs are stripped, and an all-blank string gives "".
std::string Trim(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
    return a == std::string::npos ? "" : text.substr(a, b - a + 1);
}

// Each part is trimmed. An empty text gives no parts, and a trailing comma adds no empty last
// part, so "a,,b," gives "a", "", "b".
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(Trim(part));
    return parts;
}

// The whole text must be a number: "12x" and "" both fail, so a malformed angle disables the
// limits.
bool ParseNumber(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// A picture of the boat's kind, loaded at once (the boat is placed by its size).
std::unique_ptr<AnimInstance> BoatPicture(const std::string& file, bool play) {
    // An empty file name means the kind has no such picture, and callers test for null.
    if (file.empty()) return nullptr;
    auto anim = std::make_unique<AnimInstance>(GetAnimRes("data\\boat\\" + file, true));
    anim->mPlaying = play;
    return anim;
}

// Draws at whole pixels by flooring, so -0.5 goes to -1. A null image or one without width is
// skipped.
void Blit(Graphics& g, MemoryImage* image, float x, float y) {
    if (image && image->GetWidth() > 0) g.Blit(image, int(std::floor(x)), int(std::floor(y)));
}

} // namespace

// A parallax of 1 makes the boat scroll together with the level.
Boat::Boat(MultiTypeHolder* holder) : GameObjectDer<GameObject, Boat>(holder) {
    mParallax = 1.0f;
    // The hull, its cranes and ropes are drawn plainly: waves would tear them apart.
    mModDraw = 0;
}

// Turns the motor sound off and frees the exhaust effect, so neither outlives the boat.
Boat::~Boat() {
    SetMotor(false);
    if (mParts) {
        mParts->Stop();
        cGlobalParticles::Instance().DestroyHandle(mParts);
    }
    mCranes.clear();
}

// Returns null when the object's level is not a GameLevel. Every caller then falls back to fixed
// sizes.
GameLevel* Boat::PlayLevel() const { return dynamic_cast<GameLevel*>(GetLevel()); }

// Null when there is no play level; callers skip the notification then.
LevelListener* Boat::Listener() const {
    GameLevel* level = PlayLevel();
    return level ? level->GetListener() : nullptr;
}

// An out-of-range index gives null, which Fire reports as false.
BoatWeapon* Boat::Crane(int index) const {
    return index >= 0 && index < CraneCount() ? mCranes[size_t(index)].get() : nullptr;
}

// The kind is set from the first part even when parsing fails. For "hook,60,-15" the limits become
// -15° and 60° in radians whichever order they are given in. Fewer than three parts returns false,
// and the cranes then keep their own limits.
bool Boat::ParseAngles(const std::string& text, std::string& kind, float& minAngle, float& maxAngle) {
    const std::vector<std::string> parts = SplitCommas(text);
    kind = parts.empty() ? "" : parts[0];
    float a, b;
    if (parts.size() < 3 || !ParseNumber(parts[1], a) || !ParseNumber(parts[2], b)) return false;
    minAngle = std::min(a, b) * kDegrees;
    maxAngle = std::max(a, b) * kDegrees;
    return true;
}

// The slot is 0 or 1. The position is "x,y" relative to the boat's top-left; missing parts are 0,
// and atof gives 0 for text that is not a number.
void Boat::LoadFlag(const std::string& file, const std::string& pos, int slot) {
    if (file.empty()) return;
    Flag& flag = mFlags[slot];
    flag.mAnim = BoatPicture(file, true);
    const std::vector<std::string> xy = SplitCommas(pos);
    flag.mX = xy.size() > 0 ? float(std::atof(xy[0].c_str())) : 0.0f;
    flag.mY = xy.size() > 1 ? float(std::atof(xy[1].c_str())) : 0.0f;
}

// The cranes are cleared before the file is read, so a failed load leaves a boat with no cranes.
bool Boat::Load(const std::string& kindText, float boatSpeed, float hookSpeed) {
    float minAngle = 0, maxAngle = 0;
    const bool limits = ParseAngles(kindText, mKind, minAngle, maxAngle);
    mSpeed = boatSpeed;
    // A hook speed of 0 would stop every crane, so it is treated as 1.
    mHookSpeed = hookSpeed == 0 ? 1.0f : hookSpeed;
    mCranes.clear();

    // An empty kind is rejected here too, so "data\\boat\\.ini" is never loaded.
    const std::string path = "data\\boat\\" + mKind + ".ini";
    IniDocument ini;
    if (mKind.empty() || !ini.LoadFromPak(path)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", path.c_str());
        return false;
    }
    const std::string image = ini.GetValue("boat", "Image");
    if (image.empty()) FEN_LOG_ERROR("Boat kind \"%s\" has no \"Image\"", mKind.c_str());
    // Keeps the full path; an empty "Image" leaves both the path and mAnim empty.
    mImage = image.empty() ? "" : "data\\boat\\" + image;
    mAnim = BoatPicture(image, true);
    mPatch = BoatPicture(ini.GetValue("boat", "Patch"), true);
    LoadFlag(ini.GetValue("boat", "Flag1"), ini.GetValue("boat", "Flag1Pos"), 0);
    LoadFlag(ini.GetValue("boat", "Flag2"), ini.GetValue("boat", "Flag2Pos"), 1);
    const std::string light = ini.GetValue("boat", "LightPos");
    // The light exists only when the key has some text; its pair is read only then.
    mHasLight = !light.empty();
    if (mHasLight) {
        const auto xy = ini.GetFloatPair("boat", "LightPos");
        mLightPos[0] = xy.first, mLightPos[1] = xy.second;
    }
    const std::string baseY = ini.GetValue("boat", "BaseY");
    mHasBaseY = !baseY.empty();
    // BaseY is an offset below the level's water line, used by Start.
    mBaseY = mHasBaseY ? float(std::atof(baseY.c_str())) : 0.0f;
    mMoveSound = ini.GetValue("boat", "SoundMove");

    // Cranes are keyed from 1, as "Crane1" and "Crane1Pos", while their indices run from 0. The
    // mount pair is where the crane sits on the boat.
    const int count = ini.GetInt("boat", "CraneCount");
    for (int i = 1; i <= count; ++i) {
        const std::string key = "Crane" + std::to_string(i);
        const std::string kind = ini.GetValue("boat", key);
        const auto mount = ini.GetFloatPair("boat", key + "Pos");
        auto crane = std::make_unique<BoatWeapon>(this, i - 1);
        crane->Load(kind, mount.first, mount.second);
        // Limits from the kind text override each crane's own limits only when both angles parsed.
        if (limits) crane->SetLimits(minAngle, maxAngle);
        crane->MultiplySpeed(mHookSpeed);
        mCranes.push_back(std::move(crane));
    }

    // "Parts" is "effect,x,y": a particle effect with its offset from the boat's top-left, spawned
    // by Start.
    const std::vector<std::string> parts = SplitCommas(ini.GetValue("boat", "Parts"));
    mPartsName = parts.empty() ? "" : parts[0];
    mPartsPos[0] = parts.size() > 1 ? float(std::atof(parts[1].c_str())) : 0.0f;
    mPartsPos[1] = parts.size() > 2 ? float(std::atof(parts[2].c_str())) : 0.0f;
    return true;
}

// Takes effect at the next Start; MoveTo ignores fixed boats.
void Boat::SetFixed(float x, float y) {
    mFixed = true;
    mFixedX = x, mFixedY = y;
}

// Sizes the boat from its current picture, so Load must have run first; without a picture the old
// size stays.
void Boat::Start() {
    if (MemoryImage* image = CurrentImage()) {
        mWidth = float(image->GetWidth());
        mHeight = float(image->GetHeight());
    }
    GameLevel* level = PlayLevel();
    // Without a play level the water line is taken as 126.
    const int waterLine = level ? level->mWaterLine : 126;
    if (mFixed) {
        mX = mTargetX = mFixedX;
        mY = mFixedY;
    } else {
        // Centred on x 512: a boat 200 wide starts at x 412.
        mX = mTargetX = 512 - mWidth / 2;
        mY = mHasBaseY ? float(waterLine) + mBaseY : 126 - mHeight / 2;
    }
    // Counters are reset directly, since cranes are reset below with ResetToReady, which does not
    // call back.
    mCranesOut = mCranesDown = 0;
    mScareTime = 0;
    mMoving = false;
    SetMotor(false);
    // Advancing only flag 0 by 2 to 4 seconds keeps the two flags out of step.
    if (mFlags[0].mAnim) mFlags[0].mAnim->Update(RandomFloat(2.0f, 4.0f));
    // This must come before the crane reset, because each crane computes its hook from the boat's
    // screen position.
    RecomputeScreenRect();
    for (const auto& crane : mCranes) {
        crane->SetWaterLine(waterLine);
        crane->ResetToReady();
    }
    // A restart replaces any exhaust effect left from before.
    if (mParts) {
        mParts->Stop();
        cGlobalParticles::Instance().DestroyHandle(mParts);
        mParts = nullptr;
    }
    // The effect loops and is moved each frame by Update; it is not spawned without a play level.
    if (!mPartsName.empty() && level) {
        mParts = cGlobalParticles::Instance().SpawnEffect(mPartsName, false, true);
        if (mParts) {
            mParts->SetLoop(true);
            mParts->StartAt(ScreenX() + mPartsPos[0], ScreenY() + mPartsPos[1]);
        }
    }
}

// Fixed boats and boats of speed 0 ignore the request.
void Boat::MoveTo(float centreX) {
    if (mFixed || mSpeed == 0) return;
    GameLevel* level = PlayLevel();
    const float width = level ? level->mWidth : 1024.0f;
    // Keeps the target 30 pixels inside both ends. Level 1024 and boat 200 allow x 30 to 794, so
    // centreX 100 gives 0, which becomes 30. If the boat is wider than the level, only 30 remains.
    const float most = std::max(kEndMargin, width - mWidth - kEndMargin);
    mTargetX = std::clamp(centreX - mWidth / 2, kEndMargin, most);
    // The motor starts only when every crane is in; otherwise Update decides.
    if (mTargetX != mX && mCranesOut == 0) {
        mMoving = true;
        SetMotor(true);
    }
}

// Repeated calls with the same state do nothing, so the sound is never started twice.
void Boat::SetMotor(bool on) {
    if (on == mMotorOn) return;
    mMotorOn = on;
    if (mMoveSound.empty()) return;
    if (on) Sounds::Instance().StartPlay(mMoveSound);
    else Sounds::Instance().StopPlay(mMoveSound);
}

// A crane that is not ready logs the attempt and ignores it, but this still returns true.
bool Boat::Fire(int index) {
    BoatWeapon* crane = Crane(index);
    if (!crane) return false;
    crane->Fire();
    return true;
}

// The listener learns whether the boat was still travelling when the crane fired.
void Boat::OnCraneFired(BoatWeapon& crane) {
    ++mCranesOut;
    ++mCranesDown;
    if (LevelListener* listener = Listener()) listener->OnCraneFired(IsMoving(), crane.Index());
}

// Both counters stop at 0, so an unmatched callback cannot make them negative.
void Boat::OnCraneTurned() { mCranesDown = std::max(0, mCranesDown - 1); }

void Boat::OnCraneReady() { mCranesOut = std::max(0, mCranesOut - 1); }

// Speed 100 and dt 0.02 give a step of 2; when the boat is within 2 pixels of the target it lands
// on it exactly.
void Boat::Update(float dt) {
    GameObject::Update(dt);
    const float step = mSpeed * dt;
    // A speed of 0 or less leaves mX where it is, even when it differs from the target.
    if (std::fabs(mTargetX - mX) < step || mSpeed <= 0) {
        if (mSpeed > 0) mX = mTargetX;
    } else {
        mX += mTargetX > mX ? step : -step;
    }
    // The cranes hang from where the boat is now.
    RecomputeScreenRect();

    // The moving flag and the motor follow the boat only while all cranes are in. The position
    // above still steps towards the target while any crane is out.
    if (mCranesOut == 0) {
        const bool moving = mX != mTargetX;
        if (moving != mMoving) {
            mMoving = moving;
            SetMotor(moving);
        }
    } else {
        // While any crane is out the boat counts as not moving and the motor stays off.
        mMoving = false;
        SetMotor(false);
    }
    for (Flag& flag : mFlags)
        if (flag.mAnim) flag.mAnim->Update(dt);
    for (const auto& crane : mCranes) crane->Update(dt);
    // Edge checks run only while some crane descends, against the level's view or 1024 x 768.
    if (mCranesDown > 0) {
        GameLevel* level = PlayLevel();
        const int w = level ? level->ViewWidth() : 1024, h = level ? level->ViewHeight() : 768;
        for (const auto& crane : mCranes)
            if (crane->IsGoingDown()) crane->CheckEdges(w, h);
    }
    // The exhaust follows the boat's new screen position.
    if (mParts) mParts->MoveTo(ScreenX() + mPartsPos[0], ScreenY() + mPartsPos[1], false);
    // After Scare, the cranes' half-speed descent lasts 5 seconds, then the timer rests at 0.
    mScareTime = std::max(0.0f, mScareTime - dt);
}

// The state is saved so that the white tint does not leak into later drawing.
void Boat::Draw(Graphics& g) {
    const float x = ScreenX(), y = ScreenY();
    g.SaveState();
    g.UseColour(Colour(255, 255, 255, 255));
    Blit(g, CurrentImage(), x, y);
    // The arms stand behind their ropes, which hang in front of them from the pulleys, and
    // the rail and flags stand in front of both.
    for (const auto& crane : mCranes) crane->DrawBody(g);
    // Ropes are drawn after all arms, so no arm covers another crane's rope.
    for (const auto& crane : mCranes) crane->DrawRope(g);
    if (mPatch) Blit(g, mPatch->CurrentImage(), x, y);
    for (Flag& flag : mFlags)
        if (flag.mAnim) Blit(g, flag.mAnim->CurrentImage(), x + flag.mX, y + flag.mY);
    // The exhaust is drawn over the hull.
    if (mParts) mParts->Draw(g);
    if (mShowHookBoxes)
        for (const auto& crane : mCranes) crane->DrawDesignAid(g);
    // The light is the night view's searchlight, drawn by the level at LightScreenX/Y.
    g.RestoreState();
}

// Marks the boat's, patch's and flags' animations, and each crane's arm and hook, so they stay
// loaded.
void Boat::MarkResources() {
    auto mark = [](AnimInstance* anim) {
        if (anim && anim->Resource()) anim->Resource()->Mark();
    };
    mark(mAnim.get());
    mark(mPatch.get());
    for (Flag& flag : mFlags) mark(flag.mAnim.get());
    for (const auto& crane : mCranes) {
        mark(crane->ArmAnimation());
        mark(crane->HookAnimation());
    }
}

} // namespace Fen
