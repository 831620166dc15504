/*
 * Builds a scratch game setup for board tests: BoardTest writes a level, game.ini, a layout and a
 * player profile into the test folder, and swaps in fakes for the screen flow and the sound
 * manager. FakeScreens installs itself as the global screen flow for its lifetime, logs navigation
 * calls as short strings and keeps a stack of opened overlays. CountingSounds hands out sound ids
 * and counts plays per file, and Told records watcher events as text lines. Tests call Board() to
 * write Levels.ini and create a prepared GameBoard, then drive it with Run() and find items with
 * Items(). TearDown destroys the board before the shared singletons it uses are cleared.
 */
#pragma once
// A game board in a small program folder: two item kinds, a level file with two cans and
// a fish, its Levels.ini section, a player whose profile records what the level saves, a
// screen flow that records where the board leads and keeps the overlays it opens, and a
// sound manager that counts what plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/GameIni.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelHolder.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/play/BoardWatcher.h"
#include "src/play/GameBoard.h"
#include "src/play/ScoreKeeper.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"
#include "src/ui/ScreenFlow.h"
#include "tests/game/game/WorldTestSupport.h"
#include "tests/support/MainMenuTestFixture.h"
#include "tests/support/ProfileTestFolder.h"

namespace FenTest {

// Where the board sent the player, one line per call, and the overlays it opened.
class FakeScreens : public Fen::ScreenFlow {
public:
    // Takes over the global screen flow at construction and gives the previous one back in the
    // destructor. As the fixture's first data member it is destroyed after mBoard and mSounds, so
    // no board outlives it.
    FakeScreens() : mPrevious(Fen::theScreens) { Fen::theScreens = this; }
    ~FakeScreens() override {
        Fen::theScreens = mPrevious;
        // Overlays, open or closed, are owned here and deleted only now, so a closed overlay stays
        // valid for the test to inspect until the fixture ends.
        for (Fen::BaseBoard* b : mOpen) delete b;
        for (Fen::BaseBoard* b : mClosed) delete b;
    }
    // Takes ownership of a full-screen board and discards it at once; this call is not recorded in
    // mCalls.
    void ShowBoard(Fen::BaseBoard* board) override { delete board; }
    void ShowTitle() override { mCalls.push_back("title"); }
    void ShowIntroOrMenu() override {}
    void ShowMainMenu() override { mCalls.push_back("menu"); }
    void ShowMap() override { mCalls.push_back("map"); }
    void ShowProfiles() override {}
    void ShowExit() override {}
    // Records the level name only; the equipment is ignored.
    void ShowLevel(const std::string& level, const Fen::Equipment&) override { mCalls.push_back("level " + level); }
    void ShowShop(const std::string& level) override { mCalls.push_back("shop " + level); }
    void ShowCleandex(std::function<void()>) override {}
    void ShowAchievements() override {}
    void ShowMovie(const std::string& name) override { mCalls.push_back("movie " + name); }
    // Runs the overlay's three setup steps in the order PrepareBoard, LoadResources, ResLoaded
    // before it goes on top of the stack, so Top<T>() returns an overlay that is ready.
    void OpenOverlay(Fen::BaseBoard* overlay) override {
        overlay->PrepareBoard();
        overlay->LoadResources();
        overlay->ResLoaded();
        mOpen.push_back(overlay);
    }
    // Finds the overlay in the stack and moves it, together with every overlay opened after it,
    // from the top down into mClosed. An overlay that is not in the stack is ignored.
    void CloseOverlay(Fen::BaseBoard* overlay) override {
        for (auto it = mOpen.begin(); it != mOpen.end(); ++it) {
            if (*it != overlay) continue;
            while (mOpen.end() != it) {
                mClosed.push_back(mOpen.back());
                mOpen.pop_back();
                if (mClosed.back() == overlay) break;
            }
            return;
        }
    }
    void ShowOptions() override { mCalls.push_back("options"); }
    void CloseOptions() override {}
    void ShowAbout(bool, std::function<void()>) override {}
    void CloseAbout() override {}
    void AddLoadStep() override {}
    double LoadProgress() const override { return 1; }
    void LoadingScreenFinished(Fen::LoadingScreen*) override {}

    // The topmost open overlay of that kind, or null.
    template <class T>
    T* Top() const {
        // Looks only at the top of the stack: if a different kind of overlay is on top, the result
        // is null even when a T lies beneath it.
        return mOpen.empty() ? nullptr : dynamic_cast<T*>(mOpen.back());
    }

    // Navigation log with one entry per recorded call, e.g. "shop Level05". Overlays are kept in
    // mOpen instead.
    std::vector<std::string> mCalls;
    std::vector<Fen::BaseBoard*> mOpen, mClosed;

private:
    Fen::ScreenFlow* mPrevious;
};

// Counts the plays of every sound file (each tag has one file, named as the tag).
class CountingSounds : public Fen::SoundManager {
public:
    // One instance is made per GetSoundInstance call. Playing adds one to the owner's count for
    // the file name registered under its id and marks it playing until Stop.
    struct Instance : Fen::SoundInstance {
        explicit Instance(CountingSounds& owner, int id) : mOwner(owner), mId(id) {}
        void Release() override { mReleased = true; }
        void SetBaseVolume(double) override {}
        void SetBasePan(int) override {}
        void AdjustPitch(double) override {}
        void SetVolume(double) override {}
        void SetPan(int) override {}
        bool Play(bool, bool) override {
            ++mOwner.mPlays[mOwner.mNames[mId]];
            mPlaying = true;
            return true;
        }
        void Stop() override { mPlaying = false; }
        bool IsPlaying() override { return mPlaying; }
        bool IsReleased() override { return mReleased; }
        double GetVolume() override { return 1; }
        CountingSounds& mOwner;
        int mId;
        bool mPlaying = false, mReleased = false;
    };
    // Ids count down from 200 by the number of names already loaded: the first name gets 200 and
    // the second 199. Loading a name again returns its existing id.
    int LoadSound(const std::string& name) override {
        for (auto& [id, n] : mNames)
            if (n == name) return id;
        const int id = 200 - int(mNames.size());
        mNames[id] = name;
        return id;
    }
    // Every call makes a new instance, even for the same id; the manager keeps them all, so the
    // returned pointers stay valid for its lifetime.
    Fen::SoundInstance* GetSoundInstance(int id) override {
        mInstances.push_back(std::make_unique<Instance>(*this, id));
        return mInstances.back().get();
    }
    // Plays of the tag's file ("data\\sound\\" + tag).
    int Plays(const std::string& tag) const {
        // A tag that never played has no entry and yields 0.
        auto it = mPlays.find("data\\sound\\" + tag);
        return it == mPlays.end() ? 0 : it->second;
    }
    std::map<int, std::string> mNames;
    std::map<std::string, int> mPlays;
    std::vector<std::unique_ptr<Instance>> mInstances;
};

// What a board told its watcher, a line each: "catch soda_can 300", "bonus speed 500",
// "stolen soda_can", "knocked 1", "discovered soda_can", "achievement GoodStart".
class Told : public Fen::BoardWatcher {
public:
    void OnCatch(const Fen::Dragable& item, int paid) override {
        // The item's kind is the name of its data block.
        mLines.push_back("catch " + item.mBlock->mName + " " + std::to_string(paid));
    }
    void OnBonus(const Fen::SkillBonus& b) override { mLines.push_back("bonus " + b.mName + " " + std::to_string(b.mAmount)); }
    void OnStolen(const Fen::Dragable& item) override { mLines.push_back("stolen " + item.mBlock->mName); }
    void OnKnocked(int crane) override { mLines.push_back("knocked " + std::to_string(crane)); }
    void OnDiscovered(const std::string& kind) override { mLines.push_back("discovered " + kind); }
    void OnAchievement(const std::string& name) override { mLines.push_back("achievement " + name); }
    // The lines that start with `what`.
    std::vector<std::string> Of(const std::string& what) const {
        std::vector<std::string> out;
        for (const std::string& l : mLines)
            if (l.rfind(what, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> mLines;
};

class BoardTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Loads the two item kinds before any level is built from Level05.xml.
        LoadTwoBlocks();
        // The level is 2048 wide with its water line at 230. Its first two items share one data
        // block and the third has another; they sit at x 300, 600 and 900.
        WriteFile("data/levels/Level05.xml",
                  "<Level width=\"2048\" water_line=\"230\" is_night_vision=\"0\">" + Item(300, 400, "76A2E307-FC90-5E26-8BA6-1920F73B0759") +
                      Item(600, 420, "76A2E307-FC90-5E26-8BA6-1920F73B0759") +
                      Item(900, 500, "11027B49-7FE1-50BE-895B-AD92CBC959A3") + "</Level>");
        // These are the values the board tests compute with, e.g. SpeedBonusMoney 500,
        // SortingBonusMoney 75 and EfficiencyBonusMoney 200 in the combo test's sum, plus the
        // sound tags the end and hurry checks count.
        WriteFile("data/game.ini",
                  "[Game]\nSpeedBonusItems=3\nSpeedBonusTime=10\nSpeedBonusMoney=500\nSortingBonusMoney=75\n"
                  "AccuracyBonusConditionCount=0\nEfficiencyBonusMoney=200\n"
                  "[sounds]\nTick=Tick.ogg\nCombo=Combo.ogg\nEndLose=EndLose.ogg\nEndClean=EndClean.ogg\n"
                  "EndAlmostClean=EndAlmostClean.ogg\nEndPerfect=EndPerfect.ogg\n");
        // Binds the sound table to mSounds, so every sound the board plays is counted there;
        // TearDown unbinds it with a null manager.
        Fen::Sounds::Instance().Init(&mSounds, "data\\game.ini");
        Fen::GameIniTable().Load("data\\game.ini");
        // The three wave frames share one rectangle, the finish button's, so the button's place
        // does not depend on the frame shown.
        WriteTestLayout("data/gui/interface", {{"buttons/waves/wave1", 764, 700, 148, 68},
                                               {"buttons/waves/wave2", 764, 700, 148, 68},
                                               {"buttons/waves/wave3", 764, 700, 148, 68},
                                               {"timer", 518, 6, 170, 38},
                                               {"score", 336, 6, 170, 38}});
        // A player with a profile of its own.
        std::filesystem::create_directories("user/profiles");
        // Writes the profile and the settings file that names it as current. settings.ini is
        // UTF-16LE and starts with a byte order mark.
        WriteFile("user/profiles/profile0.prf", ProfileText(L"Ana"));
        WriteFile("user/settings.ini", "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"Ana\"\r\n"));
        Fen::Profiles::SaveAtExit();
        // Points profile loading at this test's folder, then Reload reads the player from it.
        // Money is set after the reload; boards built later start from these 1000 (see the catch
        // test's 1000 + 450).
        Fen::Profiles::SetFolders(mFolder + "/user", mFolder + "/user/profiles/");
        Fen::Progress::Instance().Reload();
        Fen::Progress::Instance().Player().mMoney = 1000;
    }
    void TearDown() override {
        // The board goes first, while the level holder, sounds and ini table it uses are still in
        // place.
        mBoard.reset();
        Fen::LevelHolder::Instance().Clear();  // its items refer to this test's item kinds
        // Unbinds mSounds before the fixture destroys it.
        Fen::Sounds::Instance().Init(nullptr, "data\\game.ini");
        Fen::GameIniTable().Clear();
        Fen::Profiles::SaveAtExit();
        // Resets the folders to their defaults so the next test does not read this test's profile.
        Fen::Profiles::SetFolders(".", "");
        WorldTest::TearDown();
    }

    // Every item carries the same id attribute; only its position and data_block differ, and its
    // velocity and amplitude are zero.
    static std::string Item(int x, int y, const std::string& block) {
        return "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" parallax=\"1\" z_order=\"1\" image=\"\" scale=\"1\" color=\"FFFFFFFF\" "
               "is_flip=\"0\" data_block=\"" + block + "\" vel_x=\"0\" vel_y=\"0\" amplitude=\"0\" type_ex=\"none\"/>";
    }

    // Boat kinds "one" and "two" with one and two cranes (no pictures: a boat of no size).
    static void WriteTestBoats() {
        // One crane type is shared by both boats: boat "one" places it at x 150, boat "two" at x
        // 100 and x 200.
        WriteFile("data/boat/crane_test.ini", "[crane]\nspeed=500\nBasePos=-20,-95\nRopePos=30,-88\n"
                                              "[hook]\nBasePos=16,3\nCollisionPos=16,30\nCollisionCircSize=13\n");
        WriteFile("data/boat/one.ini", "[boat]\nCraneCount=1\nCrane1=crane_test\nCrane1Pos=150,36\n");
        WriteFile("data/boat/two.ini", "[boat]\nCraneCount=2\nCrane1=crane_test\nCrane1Pos=100,36\n"
                                       "Crane2=crane_test\nCrane2Pos=200,36\n");
    }

    // Levels.ini with the level's section (the keys given as "Key=Value" lines).
    Fen::GameBoard& Board(const std::string& keys, const Fen::Equipment& equipment = {},
                          const std::string& level = "Level05", const std::string& boat = "skiff") {
        // Levels.ini is rewritten on each call and holds just this level's section, with Boat and
        // BoatSpeed written before the caller's keys.
        WriteFile("data/properties/Levels.ini", "[" + level + "]\nBoat=" + boat + "\nBoatSpeed=180\n" + keys);
        // Any other level is a copy of Level05.xml, so it has the same three items.
        if (level != "Level05") std::filesystem::copy_file("data/levels/Level05.xml", "data/levels/" + level + ".xml",
                                                           std::filesystem::copy_options::overwrite_existing);
        // Assigning here destroys the previous board, so a test may call Board several times but
        // only the latest returned reference stays valid.
        mBoard = std::make_unique<Fen::GameBoard>(level, equipment);
        mBoard->SetBounds(0, 0, 1024, 768);
        mBoard->PrepareBoard();
        mBoard->ResLoaded();
        return *mBoard;
    }
    // The level's items of a kind ("soda_can", "perch"), in file order.
    std::vector<Fen::Dragable*> Items(const std::string& kind) {
        std::vector<Fen::Dragable*> out;
        for (Fen::Dragable* d : Fen::GetList<Fen::Dragable>(mBoard->GetLevel()->Holder()))
            if (d->mBlock && d->mBlock->mName == kind) out.push_back(d);
        return out;
    }
    // Runs the board for `seconds` in steps of the application's update.
    void Run(float seconds) {
        // The step count is seconds times 100, rounded: Run(4.9f) makes 490 updates and Run(0.15f)
        // makes 15.
        for (int i = int(seconds * 100 + 0.5f); i > 0; --i) mBoard->UpdateF(Fen::GameBoard::kStep);
    }

    FakeScreens mScreens;
    CountingSounds mSounds;
    std::unique_ptr<Fen::GameBoard> mBoard;
};

} // namespace FenTest
