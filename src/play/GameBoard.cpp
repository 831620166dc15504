// GameBoard: setting a level up and the per-frame step.
#include "src/play/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/app/AppBase.h"
#include "framework/files/GameIni.h"
#include "framework/files/ProcessLog.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelHolder.h"
#include "src/game/RecordKinds.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/play/BoardPopup.h"
#include "src/play/BoardWatcher.h"
#include "src/play/LevelSettings.h"
#include "src/progress/Progress.h"
#include "src/resources/AnimResRegistry.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
// Moves `value` towards `target` by `step`, landing on it when closer.
void MoveTowards(float& value, float target, float step) {
    // With value 0.3, target 1 and step 0.01 the value becomes 0.31; within one step it lands
    // exactly on the target, so it never overshoots.
    if (std::fabs(target - value) >= step) value += target > value ? step : -step;
    else value = target;
}
} // namespace

GameBoard::GameBoard(const std::string& levelName, const Equipment& equipment)
    : mLevelName(levelName), mEquipment(equipment) {
    mWantsFocus = true;
    mInterface = std::make_unique<LayerLayout>(kInterfaceFolder, true);
    mCombo = std::make_unique<LayerLayout>(kComboFolder, true);
    mGameMenuLayout = std::make_unique<LayerLayout>(kGameMenuFolder, true);
    // The clock starts at the level's time, and a minute more with the EcoClock.
    mTimeLeft = mEquipment.Has(EcoClock) ? 60.0f : 0.0f;
    FEN_LOG_MESSAGE("Start level: %s", mLevelName.c_str());
}

GameBoard::~GameBoard() {
    // The watcher is told first, while the board is still whole; then the sounds stop and the
    // level goes back to the holder.
    if (mWatcher) mWatcher->OnBoardGone();
    StopAll(mAmbient);
    Sounds::Instance().StopPlay("Tick");
    if (mMenuButton) RemoveChild(mMenuButton.get());
    if (mLevel) LevelHolder::Instance().Release(mLevel);
    mPopups.clear();
}

void GameBoard::ObtainLevel() {
    // A fresh random seed for each start; while the board has no size yet, the level is made at
    // 1024 by 768.
    const uint32_t seed = uint32_t(Rand());
    mLevel = LevelHolder::Instance().GetLevel(mLevelName, mWidth > 0 ? mWidth : 1024, mHeight > 0 ? mHeight : 768,
                                              seed);
    mLevel->SetListener(this);
    mLevel->SetEquipment(mEquipment);
}

void GameBoard::PrepareBoard() {
    ObtainLevel();
    mBonusSettings = BonusSettings::Load(GameIniTable());

    LevelSettings settings = LevelSettings::Load(mLevelName);
    ApplySettings(settings);
    // Settings reach the level before its file is loaded; a failed load is only logged, and
    // setting up goes on.
    if (!mLevel->XMLLoadFromFile(mLevelName))
        FEN_LOG_ERROR("Level \"%s\" could not be loaded", mLevelName.c_str());
    mTimeLeft += settings.mTime;
    // The level's time is added to the EcoClock's minute, so only a total of exactly 0 makes a
    // level untimed; with the EcoClock, a level of time 0 runs for 60 s.
    if (mTimeLeft == 0.0f) {
        mNotTimed = true;
        mNotTimedText = Lang::Instance()("NotTimed", "Interface");
    }
    // Goals are parsed here, before SetUpDisplay attaches the goal displays to them.
    SetUpGoals(settings);

    mMoney = Progress::Instance().Player().mMoney;
    SetUpDisplay();
    mTotalItems = mLevel->CountableTotal();
    for (Dragable* d : LevelItems())
        if (d->ItemType() == ITEM_LIVING) mLevelHasLiving = true;
    mDexKinds = CleandexKinds();

    LoadAmbientSounds(mLevelName, mAmbient);
    PreloadAll(mAmbient);

    // The Scientist's item must be chosen before the score keeper is built, because the keeper is
    // given it.
    if (mEquipment.Has(Scientist)) ChooseScientistItem();
    mScore = ScoreKeeper(mBonusSettings, mEquipment, mScientistItem);

    // Every picture the level asked for, in one batch, then the level starts.
    ResetCursor();
    while (LoadNextMarked()) {
    }
    mLevel->UpdateSizes();
    mLevel->StartObjects();
}

void GameBoard::ApplySettings(const LevelSettings& s) {
    mSettings = s;
    mLevel->SetBoatSettings(s.mBoat, s.mBoatSpeed, s.mHookSpeed);
    if (s.mHasBoatPos) mLevel->SetBoatPos(s.mBoatX, s.mBoatY);
    mLevel->SetDirtyKind(s.mDirty);
}

void GameBoard::SetUpGoals(const LevelSettings& s) {
    mPrimaryGoal.mFailedText = mSecondaryGoal.mFailedText = Lang::Instance()("Failed", "Interface");
    mPrimaryGoal.Parse(s.mPrimary);
    mSecondaryGoal.Parse(s.mSecondary);
    const std::vector<Dragable*> items = LevelItems();
    std::set<std::string> hiddenKinds;  // what the SonarArm's pings look for
    // Both goals take the level's items and report a failure with a 3 s banner; the set gathers
    // their hidden kinds without duplicates.
    for (LevelGoal* goal : {&mPrimaryGoal, &mSecondaryGoal}) {
        goal->TakeLevelItems(items);
        goal->mOnFailed = [this, goal] { ShowBanner(goal->mFailedText, 3.0f); };
        for (const LevelGoal::HiddenKind& kind : goal->Hidden()) hiddenKinds.insert(kind.mKind);
    }
    mLevel->SetSonarKinds(hiddenKinds);
}

void GameBoard::SetUpDisplay() {
    LayerLayout& ui = *mInterface;
    // The board draws every piece of the display itself, where and when it is needed.
    for (const auto& layer : ui.Layers()) layer->mVisible = false;
    mPrimaryDisplay.Attach(ui, "primary/", mPrimaryGoal);
    mSecondaryDisplay.Attach(ui, "secondary/", mSecondaryGoal);
    if (!mLevelName.empty()) {
        mCaptionPrimary = ui.FindLayer("levels/" + mLevelName + "/primary");
        mCaptionSecondary = ui.FindLayer("levels/" + mLevelName + "/second");
        if (!mCaptionPrimary || !mCaptionSecondary)
            FEN_LOG_MESSAGE("No goal captions for level \"%s\" in the interface", mLevelName.c_str());
    }
    mTimerRect = ui.LayerRect("timer");
    mScoreRect = ui.LayerRect("score");
    if (LayoutLayer* red = ui.FindLayer("timer_red")) mTimerRed = red->GetImage();
    for (int i = 0; i < 3; ++i) {
        LayoutLayer* wave = ui.FindLayer("buttons/waves/wave" + std::to_string(i + 1));
        mWaveImages[i] = wave ? wave->GetImage() : nullptr;
        if (i == 0 && wave) mWaveRect = wave->GetRect();
    }
    mEquipmentFrame = ui.FindLayer("bonuses/ramka");
    mEquipmentIcons.clear();
    // An equipment icon is shown only when the item is owned and the layout has a layer for it.
    for (int n = 1; n <= kEquipmentCount; ++n)
        if (mEquipment.Has(n))
            if (LayoutLayer* icon = ui.FindLayer("bonuses/" + std::to_string(n))) mEquipmentIcons.push_back(icon);
    mHasEquipment = mEquipment.Any();
}

void GameBoard::ChooseScientistItem() {
    const std::vector<std::string> kinds = mLevel->GarbageKinds();
    // A random garbage kind of the level, or empty when it has none; the modulo keeps the index
    // within the list.
    mScientistItem = kinds.empty() ? "" : kinds[size_t(Rand()) % kinds.size()];
}

std::vector<Dragable*> GameBoard::LevelItems() const { return mLevel ? mLevel->Items() : std::vector<Dragable*>(); }

std::string GameBoard::MusicName() { return mLevel && mLevel->IsNightVision() ? "level_night" : "level"; }

void GameBoard::ResLoaded() {
    mMenuButton.reset(MakeGameButton(this, *mInterface, ID_MENU, "buttons/menu/menu_in", "buttons/menu/menu_ac"));
    AddChild(mMenuButton.get());
    // A board that gets its resources while the app lacks focus starts inactive, which holds the
    // level still in UpdateF.
    if (gAppBase && !gAppBase->HasFocus()) mInactive = true;
}

void GameBoard::AttachToManager(WidgetManager* manager) {
    BaseBoard::AttachToManager(manager);
    // Ambient sounds start on attaching to a manager. mAmbientStarted keeps a second attach from
    // starting them again and lets a detach stop them.
    if (manager && !mAmbientStarted) {
        StartAll(mAmbient);
        mAmbientStarted = true;
    }
}

void GameBoard::DetachFromManager(WidgetManager* manager) {
    if (mAmbientStarted) {
        StopAll(mAmbient);
        mAmbientStarted = false;
    }
    BaseBoard::DetachFromManager(manager);
}

void GameBoard::UpdateSelf() {
    BaseBoard::UpdateSelf();
    UpdateF(kStep);
    Invalidate();
}

void GameBoard::UpdateF(float dt) {
    // Ambient sounds go on after the level is won or lost; everything below this stops then.
    UpdateAll(mAmbient, dt);
    if (mLost || mWon) return;
    // A pause holds the river still: nothing drifts off, is stolen or escapes while the
    // player cannot act. The overlays over it keep moving.
    const bool running = !mPaused && !mInactive;
    if (mLevel && running) mLevel->Update(dt);
    // Sparks move even during a pause; each is dropped once Advance returns false.
    mSparks.erase(std::remove_if(mSparks.begin(), mSparks.end(), [dt](Spark& s) { return !s.Advance(dt); }),
                  mSparks.end());

    if (running) {
        mPlayTime += dt;
        for (LevelGoal* goal : {&mPrimaryGoal, &mSecondaryGoal}) goal->Animate(dt);
        if (mWaveActive) {
            mWaveTime += dt;
            // Four frames of 0.15 s each: a step of 0.35 s from 0 advances two frames and keeps
            // 0.05 s for the next step.
            while (mWaveTime > 0.15f) {
                mWaveTime -= 0.15f;
                mWaveFrame = (mWaveFrame + 1) % 4;
            }
        }
        if (!mNotTimed) {
            mTimeLeft -= dt;
            // When time runs out, the clock is held at 0, the level ends and the rest of this step
            // is skipped.
            if (mTimeLeft <= 0) {
                mTimeLeft = 0;
                Sounds::Instance().StopPlay("Tick");
                EndLevel();
                return;
            }
        }
        // Over the first 3 s of play the scale eases from 1 up to 1.4, holds, then eases back. At
        // t 0.5 the cosine term gives 1 + 0.4 * 0.5 = 1.2.
        if (mPulseTime < 3) {
            mPulseTime += dt;
            const float t = mPulseTime;
            const float pi = 3.14159265f;
            if (t <= 1) mPulseScale = 1 + 0.4f * (0.5f - 0.5f * std::cos(pi * t));
            else if (t <= 2) mPulseScale = 1.4f;
            else if (t <= 3) mPulseScale = 1 + 0.4f * (0.5f + 0.5f * std::cos(pi * (t - 2)));
            else mPulseScale = 1;
        }
        KeyboardSteer();
    }

    UpdateHurry();
    if (mBannerTime > 0) {
        mBannerTime -= dt;
        // The banner stays opaque until its last half second, then fades: with 0.25 s left, its
        // alpha is 0.5.
        mBannerAlpha = std::min(1.0f, mBannerTime * 2.0f);
        if (mBannerTime <= 0) {
            mBannerTime = mBannerAlpha = 0;
            mBannerText.clear();
        }
    }
    for (auto it = mPopups.begin(); it != mPopups.end();) {
        (*it)->Update(dt);
        // erase returns the next popup, so finished ones are removed without skipping any.
        if ((*it)->Finished()) it = mPopups.erase(it);
        else ++it;
    }
    mFades.remove_if([dt](ImageFade& f) { return !f.Advance(dt); });

    // The developer's shortcut: Ctrl+Q wins the level at once.
    WidgetManager* wm = mWidgetManager;
    // The primary goal is completed and the clock emptied. A timed level then ends on its next
    // running step through the time check, and an untimed one ends here.
    if (wm && wm->IsKeyDown(KEYCODE_CONTROL) && wm->IsKeyDown('Q') && !mPaused) {
        mPrimaryGoal.Complete();
        mTimeLeft = 0;
        if (mNotTimed) EndLevel();
    }
}

void GameBoard::UpdateHurry() {
    // Hurry begins with 20 s left on a timed level; mTickPlayed keeps the tick from being started
    // again on every step.
    mHurry = !mNotTimed && mTimeLeft <= 20;
    if (mHurry && !mTickPlayed) {
        mTickPlayed = true;
        Sounds::Instance().StartPlay("Tick");
    }
    // The flash fades in or out by 0.01 per call, so from 0 it takes 100 calls to reach full
    // strength.
    MoveTowards(mHurryAlpha, mHurry ? 1.0f : 0.0f, 0.01f);
    if (mHurry) {
        mHurryPhase += 0.01f;
        // The phase grows by 0.01 per call and cos(pi * phase) repeats every 2, so one flash cycle
        // takes 200 calls, scaled by the fade-in.
        const float a = mHurryAlpha * (0.5f + 0.5f * std::cos(3.14159265f * mHurryPhase));
        mHurryColour = Colour(255, 255, 255, int(std::clamp(a, 0.0f, 1.0f) * 255));
    }
}

} // namespace Fen
