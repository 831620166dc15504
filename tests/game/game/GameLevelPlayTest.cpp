// What the play screen asks the level (garbage left, the countable total, the garbage kinds,
// items by tag), loading a level again, and the holder that keeps the last level.
#include <gtest/gtest.h>

#include "src/game/LevelHolder.h"
#include "src/game/objects/Dirty.h"
#include "src/resources/AnimInstance.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

// Item kind numbers passed to the Item helper.
constexpr int kCan = 1, kAnvil = 2, kDrum = 3, kPerch = 4;

class GameLevelPlayTest : public FenTest::PlayWorldTest {
protected:
    // The holder is a singleton that keeps the last level, so it is cleared before the next test
    // starts.
    void TearDown() override {
        LevelHolder::Instance().Clear();
        PlayWorldTest::TearDown();
    }
};

TEST_F(GameLevelPlayTest, TheCountsThePlayScreenAsksFor) {
    Play(Item(kCan, 100, 400, R"(tag_ex="hidden")") + Item(kAnvil, 200, 400) + Item(kCan, 300, 400) +
         Item(kDrum, 400, 400, R"(tag_ex="hidden")") + Item(kPerch, 500, 400, R"(tag_ex="hidden")") +
         Item(kDrum, -80, 300, R"(is_generator="1" gen_time_min="99" gen_time_max="99")"));
    // Six items, but only the two cans, the anvil and the drum count. The perch and the generator
    // are left out.
    EXPECT_EQ(mLevel->CountableTotal(), 4);
    EXPECT_EQ(mLevel->GarbageRemaining(), 4);
    // Kinds are listed once each, in first-seen order, with no perch.
    EXPECT_EQ(mLevel->GarbageKinds(), (std::vector<std::string>{"can", "anvil", "drum"}));
    EXPECT_EQ(mLevel->ItemsMatching("metal", "").size(), 2u) << "not the generator";
    EXPECT_EQ(mLevel->ItemsMatching("", "hidden").size(), 3u);
    EXPECT_EQ(mLevel->ItemsMatching("metal", "hidden").size(), 1u);
    EXPECT_TRUE(mLevel->HasGenerator());
    // Collecting lowers the remaining count but not the total.
    ItemAt(0)->Collected();
    EXPECT_EQ(mLevel->GarbageRemaining(), 3);
    EXPECT_EQ(mLevel->CountableTotal(), 4);
}

TEST_F(GameLevelPlayTest, LoadingALevelAgainStartsItAfresh) {
    Play(Item(kCan, 100, 400) + Item(kCan, 200, 400));
    ItemAt(0)->Collected();
    // A fired crane and a collected can are state that the reload has to undo.
    Crane(0).Fire();
    Run(0.2f);
    ASSERT_TRUE(mLevel->XMLLoadFromFile("Test"));
    mLevel->StartObjects();
    EXPECT_EQ(mLevel->Items().size(), 2u);
    EXPECT_EQ(mLevel->GarbageRemaining(), 2);
    ASSERT_NE(mLevel->GetBoat(), nullptr);
    EXPECT_TRUE(Crane(0).IsReady());
    // The reload must not leave a second boat or a second Dirty object behind.
    EXPECT_EQ(GetList<Boat>(mLevel->Holder()).size(), 1u);
    EXPECT_EQ(GetList<Dirty>(mLevel->Holder()).size(), 1u);
}

TEST_F(GameLevelPlayTest, TheHolderKeepsTheLastLevelAndItsPictures) {
    WriteFile("data/levels/Test.xml", "<Level width=\"2048\" water_line=\"230\">" + Item(kCan, 100, 400) + "</Level>");
    LevelHolder& holder = LevelHolder::Instance();
    GameLevel* first = holder.GetLevel("Test");
    first->SetListener(&mListener);
    first->SetBoatSettings("testboat", 200, 1);
    ASSERT_TRUE(first->XMLLoadFromFile("Test"));
    ResetCursor();
    // Loads every resource the level marked as wanted.
    while (LoadNextMarked()) {
    }
    first->StartObjects();
    Dragable* can = first->Items().front();
    ASSERT_NE(can->CurrentImage(), nullptr);

    // The screen goes away: the level stays, and so do the pictures it shows.
    holder.Release(first);
    // Releasing the level drops its listener but keeps the level itself.
    EXPECT_EQ(first->GetListener(), nullptr);
    ReleaseUnmarked();
    EXPECT_NE(can->CurrentImage(), nullptr);
    EXPECT_EQ(holder.GetLevel("Test"), first);
    // The kept level's pictures stay marked, so ReleaseUnmarked spares them.
    EXPECT_TRUE(can->Animation()->Resource()->IsMarked()) << "wanted again";

    // Another level: the kept one goes, and its pictures with the next release.
    GameLevel* second = holder.GetLevel("Other");
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(holder.KeptName(), "Other");
    // Two releases pass before the dropped level's picture is unloaded.
    ReleaseUnmarked();
    ReleaseUnmarked();
    EXPECT_FALSE(GetAnimRes("data\\images\\t\\square", false)->IsLoaded());
}

} // namespace
} // namespace Fen
