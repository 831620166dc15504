#pragma once
// The play screen of one level: it runs the level's world and its clock, shows the money,
// the clock, both goals and the equipment brought, turns the mouse and the keys into boat
// moves and crane shots, pays for every catch, offers the in-game menu and decides when
// and how the level ends (won or lost, with the report and where it leads).
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "src/audio/AmbientSound.h"
#include "src/game/LevelListener.h"
#include "src/play/BonusSettings.h"
#include "src/play/GameDialogListener.h"
#include "src/play/GoalDisplay.h"
#include "src/play/ImageFade.h"
#include "src/play/LevelGoal.h"
#include "src/play/LevelSettings.h"
#include "src/play/ScoreKeeper.h"
#include "src/play/Spark.h"
#include "src/progress/Achievements.h"
#include "src/progress/CleanDex.h"
#include "src/progress/Equipment.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class BoardPopup;
class BoardWatcher;
class GameLevel;
class Image;
class LayerLayout;
class PlayBot;
struct LayoutLayer;

class GameBoard : public BaseBoard,
                  public GameButtonListener,
                  public GameDialogListener,
                  public LevelListener {
public:
    enum { ID_MENU = 1 };
    // The level's time per update of the application (100 updates a second).
    static constexpr float kStep = 0.01f;
    static constexpr const char* kInterfaceFolder = "data\\gui\\interface\\";
    static constexpr const char* kComboFolder = "data\\gui\\combo\\";
    static constexpr const char* kGameMenuFolder = "data\\gui\\game_menu\\";

    // `equipment`: what the player brought from the shop. EcoClock gives 60 s more.
    explicit GameBoard(const std::string& levelName, const Equipment& equipment = Equipment());
    ~GameBoard() override;

    // --- the board (GameBoard.cpp) ---
    // Loads and sets up the level, its settings, goals and display.
    void PrepareBoard() override;
    std::string MusicName() override;
    void ResLoaded() override;
    void OnFocusLostByApp() override { mInactive = true; }
    void OnFocusRegainedByApp() override { mInactive = false; }
    LayerLayout* GetLayout() override { return mInterface.get(); }
    void AttachToManager(WidgetManager* manager) override;
    void DetachFromManager(WidgetManager* manager) override;
    void UpdateSelf() override;
    // One step of the level by dt seconds.
    void UpdateF(float dt);

    // --- drawing (GameBoardDraw.cpp) ---
    void DrawSelf(Graphics& g) override;
    // "m:ss" of the clock, or the untimed text.
    std::wstring ClockText() const;

    // --- input (GameBoardInput.cpp) ---
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    using Widget::OnMousePress;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnKeyPress(int key) override;
    void OnChar(wchar_t ch) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;
    // Pauses the level and opens the in-game menu over it.
    void OpenMenu();

    // --- catches and mishaps (GameBoardCatch.cpp) ---
    void OnItemCollected(float x, float y, Dragable* item, float ropeLength, bool twoCranes, int crane) override;
    void OnCraneFired(bool moving, int crane) override;
    void OnCraneEmpty(int crane) override;
    void OnCreatureHit() override;
    void OnHookKnocked(int crane) override;
    void OnItemStolen(Dragable* item) override;
    void OnGeneratedEscaped(Dragable* item) override;
    void OnGoalsReset() override;
    bool CanMoveBoat() override { return true; }
    // The banner across the bottom for `seconds`, in place of what it showed.
    void ShowBanner(const std::wstring& text, float seconds);
    // The banner with `text` on a line of its own under what it still shows; the time
    // starts again.
    void AddBannerLine(const std::wstring& text, float seconds);

    // --- the player's records (GameBoardRecords.cpp) ---
    // What the achievement checks read of this level now.
    AchievementBoard AchievementState() const;
    // Every garbage kind the Cleandex lists has been discovered.
    bool CleandexComplete() const;
    // How long the Cleandex's and the achievements' news stay on the banner.
    static constexpr float kNewsSeconds = 5.0f;

    // --- the end (GameBoardEnd.cpp) ---
    // Ends the level as when the clock runs out: won when the primary goal is complete.
    void EndLevel();
    // Asks whether to finish when fewer than two pieces of garbage are left; `leaving` is
    // the item being taken out of the river right now (not marked collected yet).
    void CheckAllItems(const Dragable* leaving = nullptr);
    void OnGameDialog(int dialogId, int buttonId) override;
    // Garbage not yet taken out of the river (generators and `leaving` aside).
    int GarbageLeft(const Dragable* leaving = nullptr) const;
    bool HasGenerator() const;

    GameLevel* GetLevel() const { return mLevel; }
    const std::string& LevelName() const { return mLevelName; }
    LevelGoal& Primary() { return mPrimaryGoal; }
    LevelGoal& Secondary() { return mSecondaryGoal; }
    const std::list<std::unique_ptr<BoardPopup>>& Popups() const { return mPopups; }
    const Equipment& GetEquipment() const { return mEquipment; }
    ScoreKeeper& Score() { return mScore; }
    // The dialog over the board that reports the end, once shown.
    BaseBoard* EndDialog() const { return mEndDialog; }
    // What happened in the level, for a bot or a test to read.
    struct Counts {
        int mCatches = 0, mShots = 0, mMisses = 0, mCreatureHits = 0, mThefts = 0, mKnocks = 0;
    };
    const Counts& GetCounts() const { return mCounts; }

    // The state of the level as the board keeps it, read by the tests.
    std::string mLevelName;
    GameLevel* mLevel = nullptr;
    float mTimeLeft = 0;
    bool mNotTimed = false;
    std::wstring mNotTimedText;
    Equipment mEquipment;
    bool mPaused = false;
    bool mInactive = false;
    int mMoney = 0;
    int mLevelMoney = 0;
    LevelGoal mPrimaryGoal, mSecondaryGoal;
    BonusSettings mBonusSettings;
    std::string mScientistItem;
    float mBannerTime = 0, mBannerAlpha = 0;
    std::wstring mBannerText;
    float mPulseTime = 0, mPulseScale = 1;
    bool mHurry = false, mTickPlayed = false;
    float mHurryPhase = 0, mHurryAlpha = 0;
    Colour mHurryColour = Colour(255, 255, 255, 0);
    bool mWaveActive = false;
    int mWaveFrame = 0;
    float mWaveTime = 0;
    bool mLost = false, mWon = false;
    bool mHasEquipment = false;
    int mTotalItems = 0;
    // The clock at the last garbage catch (none yet: far above any clock).
    // Seconds played (paused time not counted), and its reading at the last garbage catch:
    // the first catch of a level is never a quick one.
    float mPlayTime = 0;
    float mLastCatchClock = -AchievementDelivery::kNoEarlierDelivery;
    float mLevelWeight = 0;
    bool mAllIron = true;
    bool mMissed = false, mCreatureHit = false;
    int mDelivered = 0;            // garbage brought aboard in this level
    bool mLevelHasLiving = false;  // the level holds a creature
    // When set, the board answers the end report itself (a bot run): the report shows,
    // and this is called instead of waiting for a click.
    std::function<void(bool won)> mOnEnded;
    // Told of catches, bonuses, thefts, knocks, discoveries and achievements (not owned).
    BoardWatcher* mWatcher = nullptr;

private:
    // GameBoard.cpp
    void ObtainLevel();
    void ApplySettings(const LevelSettings& settings);
    void SetUpGoals(const LevelSettings& settings);
    void SetUpDisplay();
    void ChooseScientistItem();
    std::vector<Dragable*> LevelItems() const;
    void UpdateHurry();

    // GameBoardDraw.cpp
    void DrawClock(Graphics& g);
    void DrawMoney(Graphics& g);
    void DrawCaptions(Graphics& g);
    void DrawEquipment(Graphics& g);
    void DrawBanner(Graphics& g);
    void DrawSparks(Graphics& g);

    // GameBoardInput.cpp
    void KeyboardSteer();

    // The level position of the boat's centre; false without a boat.
    bool BoatCentre(float& x) const;
    int WaterLine() const;

    // GameBoardCatch.cpp
    void PayCatch(float x, float y, Dragable* item, float ropeLength, int crane);
    void ShowCombo(const SkillBonus& bonus, float x, float y, int number);
    void OfferToGoals(Dragable* item, int money, int extra, float x, float y);
    void FlyToGoal(const std::string& text, float x, float y, const GoalDisplay& display);
    void ShowBonusTutorial();
    void Burst(float x, float y, int count);

    // GameBoardRecords.cpp
    // A catch in the player's records: a special item in the level's, a garbage item in
    // the Cleandex and the achievements; an untimed level whose goal is met ends here.
    void RecordCatch(Dragable* item, bool twoCranes);
    void ReportGarbageToRecords(Dragable* item, bool twoCranes);
    // The achievement check of the level's end, before a win is saved.
    void ReportLevelEndToRecords(bool won);
    // Each earned achievement on the banner, under what it shows.
    void Announce(const std::vector<std::string>& names);

    // GameBoardEnd.cpp
    void Won();
    void Lost();
    void ShowEndDialog();
    void FollowEndAnswer(int answer);

    LevelSettings mSettings;
    std::unique_ptr<LayerLayout> mInterface, mCombo, mGameMenuLayout;
    std::unique_ptr<TGameButton> mMenuButton;
    AmbientSounds mAmbient;
    ScoreKeeper mScore;
    GoalDisplay mPrimaryDisplay, mSecondaryDisplay;
    Image* mWaveImages[3] = {};
    Rect mWaveRect;
    Image* mTimerRed = nullptr;
    Rect mTimerRect, mScoreRect;
    LayoutLayer* mCaptionPrimary = nullptr;
    LayoutLayer* mCaptionSecondary = nullptr;
    LayoutLayer* mEquipmentFrame = nullptr;
    std::vector<LayoutLayer*> mEquipmentIcons;  // the brought ones, in number order
    std::list<std::unique_ptr<BoardPopup>> mPopups;
    std::list<ImageFade> mFades;
    std::vector<Spark> mSparks;
    BaseBoard* mMenu = nullptr;        // open overlays (the application owns them)
    BaseBoard* mAllComplete = nullptr;
    BaseBoard* mEndDialog = nullptr;
    bool mTutorialOpen = false;
    bool mAmbientStarted = false;
    Counts mCounts;
    std::vector<CleanDexKind> mDexKinds;  // every item kind, made once for the level
};

} // namespace Fen
