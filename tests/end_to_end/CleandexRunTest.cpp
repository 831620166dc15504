// The Cleandex in the real game, headless: a player with a discovery waiting opens the
// Cleandex from the main menu and from the map, each time back where it came from; the
// marker is cleared in the profile and the records stay, and after a restart the Cleandex
// shows the same. And the built data hold what the screen looks for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "src/cleandex/CleandexScreen.h"
#include "src/cleandex/Factoids.h"
#include "src/game/DataBlocks.h"
#include "src/game/RecordKinds.h"
#include "src/ui/LayerLayout.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::ReadAll;

namespace {

// Where the screen's fact panel begins.
constexpr int kFactTop = 460;

class CleandexRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("cleandex_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
        // A player who has seen the welcome mail and the map's tip, with one can found.
        FenTest::WritePlayer(mDir / "user", L"Ana", "[Main]\r\nMailShowed=1\r\nIsNewItemDiscovered=1\r\n"
                                                    "[Levels]\r\nCleanBucks=700\r\n"
                                                    "[TagsMoney]\r\ncan=2,600\r\n"
                                                    "[Tutorials]\r\nMap=1\r\n"
                                                    "[CleanDexItems]\r\nsoda_can=Level03\r\nsoda_can_count=2\r\n");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    std::string Shot(const char* name) const { return (mDir / name).string(); }
    FenTest::GameRun Run(const char* scriptName, const std::string& script) {
        std::ofstream(mDir / scriptName) << script;
        return FenTest::RunGame("FEN_FAST=1 FEN_USER_DIR='" + (mDir / "user").string() + "' FEN_INPUT='" +
                                (mDir / scriptName).string() + "'");
    }
    static void ExpectCleanRun(const FenTest::GameRun& run) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const char* bad : {"Can't load", "not found", "cannot do", "???", "doesn't exists"})
            EXPECT_EQ(run.output.find(bad), std::string::npos) << bad << " in the output:\n" << run.output;
    }
    fs::path mDir;
};

TEST_F(CleandexRunTest, ReachedFromTheMenuAndTheMapAndKeptOverARestart) {
    FenTest::GameRun run = Run("first.txt", "400 key SPACE\n"
                                            "1500 click-layer buttons/cleandex/cleandex_in\n"
                                            "4900 move 1010 5\n"  // the pointer on no row and no field
                                            "5000 shot " + Shot("from_menu.png") + "\n"
                                            "5100 click-layer buttons/back/back_in\n"
                                            "6000 shot " + Shot("menu.png") + "\n"
                                            "6100 click-layer buttons/play/play_in\n"
                                            "10000 click-layer buttons/clean-dex/clean-dex_in\n"
                                            "13900 move 1010 5\n"
                                            "14000 shot " + Shot("from_map.png") + "\n"
                                            "14100 click-layer buttons/back/back_in\n"
                                            "18000 shot " + Shot("map.png") + "\n"
                                            "18100 quit\n");
    ExpectCleanRun(run);

    // The same Cleandex both ways (above the fact panel: the fact shown is picked at
    // random); back leads to the main menu and to the map.
    EXPECT_LT(Differing(Shot("from_menu.png"), Shot("from_map.png"), 0, 0, 1024, kFactTop), 50);
    EXPECT_GT(Differing(Shot("from_menu.png"), Shot("menu.png")), 10000);
    EXPECT_GT(Differing(Shot("from_map.png"), Shot("map.png")), 10000);
    EXPECT_GT(Differing(Shot("menu.png"), Shot("map.png")), 10000);

    // Looked at: the marker is cleared in the file, the records are as they were.
    const std::string profile = ReadAll(mDir / "user" / "profiles" / "profile0.prf");
    EXPECT_NE(profile.find("IsNewItemDiscovered=0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("soda_can=Level03"), std::string::npos) << profile;
    EXPECT_NE(profile.find("soda_can_count=2"), std::string::npos) << profile;

    run = Run("second.txt", "400 key SPACE\n"
                            "1500 click-layer buttons/cleandex/cleandex_in\n"
                            "4900 move 1010 5\n"
                            "5000 shot " + Shot("again.png") + "\n"
                            "5100 quit\n");
    ExpectCleanRun(run);
    EXPECT_LT(Differing(Shot("from_menu.png"), Shot("again.png"), 0, 0, 1024, kFactTop), 50);
}

// The game's own data as the screen reads it: every listed kind has its picture and its
// silhouette, every tag of garbage a name (the discovery line shows it), every listed tag
// at least one fact. A missing picture would only leave a card empty.
TEST(CleandexDataTest, EveryListedKindHasItsPicturesAndEveryTagItsNameAndFacts) {
    FenTest::WorkingFolder bin(FEN_BIN_DIR);
    Fen::DataBlocks blocks;
    ASSERT_TRUE(Fen::LoadDataBlocks(blocks));
    const std::vector<Fen::CleanDexKind> kinds = Fen::CleandexKinds(&blocks);
    Fen::LayerLayout layout(Fen::CleandexScreen::kLayoutFolder, true);
    std::set<std::string> pictures;
    for (const auto& layer : layout.Layers()) {
        std::string name = layer->mName;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (layer->GetImage()) pictures.insert(name);
    }
    Fen::IniDocument lang;
    ASSERT_TRUE(lang.LoadFromPak("data\\lang.ini", true));
    const Fen::Factoids facts = Fen::Factoids::FromFile("data\\lang.ini");

    int listed = 0;
    std::set<std::string> listedTags;
    for (const Fen::CleanDexKind& kind : kinds) {
        if (!kind.mGarbage) continue;
        std::wstring name;
        EXPECT_TRUE(lang.TryGetValue(L"Tags", Fen::WidenBytes(kind.mTag), name) && !name.empty())
            << "no name for the tag " << kind.mTag;
        if (kind.mUnique) continue;
        ++listed;
        listedTags.insert(kind.mTag);
        const std::string base = "items/" + kind.mTag + "/" + kind.mName;
        EXPECT_TRUE(pictures.count(base)) << "no picture " << base;
        EXPECT_TRUE(pictures.count(base + "_copy")) << "no silhouette " << base << "_copy";
    }
    EXPECT_GT(listed, 0);
    for (const std::string& tag : listedTags) EXPECT_FALSE(facts.Of(tag).empty()) << "no facts for " << tag;
}

} // namespace
