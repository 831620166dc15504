// The campaign map on a small generated layout: which levels open, which region is
// chosen, what clicks do, how dots look, and the log lines for malformed layer names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/progress/LevelInfo.h"
#include "src/map/MapBoard.h"
#include "src/progress/Progress.h"
#include "src/ui/LayerLayout.h"
#include "src/map/MailDialog.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// A w x h picture: a filled disc of `argb` on transparency, or a full rectangle.
void WritePicture(const fs::path& file, int w, int h, uint32_t argb, bool disc) {
    MemoryImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are taken from pixel centres, so for a 10-wide disc pixel 0 gives dx =
            // -4.5 and pixel 4 gives -0.5. The radius is w / 2 (5 here), so corner pixel (0,0)
            // with 4.5² + 4.5² = 40.5 > 25 stays unset while (4,4) with 0.5 is filled.
            double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
            if (!disc || dx * dx + dy * dy <= (w / 2.0) * (w / 2.0)) img.SetPixel(x, y, argb);
        }
    // Called once, after every SetPixel and before the picture is encoded.
    img.BitsChanged();
    // Layer names carry slashes, so a picture such as map/big_map/north/level_01/dot.png needs its
    // nested folders made first.
    fs::create_directories(file.parent_path());
    // ASSERT_TRUE in a void helper returns only from this helper, so a failed PNG write is
    // recorded as a failure but the test that called SetUp goes on.
    ASSERT_TRUE(WritePng(img, file.string()));
}

// Region "north" (small picture at 0,0) holds levels 01 and 24; region "south" (small
// picture at 50,0) holds 02, the bonus 02b and 03. Every dot is a 10 x 10 disc.
const std::map<std::string, Point> kDots = {
    {"north/level_01", {10, 110}}, {"north/level_24", {100, 110}},
    {"south/level_02", {10, 150}}, {"south/level_02b", {40, 150}}, {"south/level_03", {70, 150}}};

// Each test gets a fresh profile root (mRoot) holding a generated layers.ini with PNG pictures,
// and keeps the Profiles and Progress objects alive for as long as the board it builds.
class MapBoardTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        // The empty last part leaves a trailing separator, so LayoutFolder() ends in a slash, as
        // the board's folder argument does in every test.
        mLayoutDir = fs::path(mRoot) / "navigation_map" / "";
        fs::create_directories(mLayoutDir);
        // The stream is closed when SetUp returns, so layers.ini is complete before any test
        // builds a board.
        std::ofstream ini(mLayoutDir / "layers.ini");
        // Writes one layers.ini line per call and, only when w > 0, a picture of the same name.
        // Calls with w = 0 (titles, missions, mails, legend texts) give a layer with a position
        // but no picture.
        auto layer = [&](const std::string& name, int x, int y, int w = 0, int h = 0,
                         bool disc = false, uint32_t argb = 0xFF808080) {
            // Each line reads "name = x y" followed by five zeros, e.g. "map/open = 220 160 0 0 0
            // 0 0".
            ini << name << " = " << x << " " << y << " 0 0 0 0 0\n";
            if (w > 0) WritePicture(mLayoutDir / (name + ".png"), w, h, argb, disc);
        };
        // The 300 x 200 background covers the whole board. Points such as (250, 150) fall on it
        // alone, outside every small picture and dot.
        layer("background", 0, 0, 300, 200);
        // The four legend dots differ only in colour and place: x 200, 212, 224 and 236, all at y
        // 10.
        layer("dot_closed", 200, 10, 10, 10, true, 0xFF555555);
        layer("dot_orange", 212, 10, 10, 10, true, 0xFFFF8000);
        layer("dot_green", 224, 10, 10, 10, true, 0xFF00C000);
        layer("dot_green_full", 236, 10, 10, 10, true, 0xFF00FF00);
        // line_clip and line share one rectangle. The first test expects line to be hidden.
        layer("line_clip", 0, 60, 100, 4);
        layer("line", 0, 60, 100, 4);
        for (const char* region : {"north", "south"}) {
            // North's small picture spans x 0..40 and south's x 50..90, both y 0..20. A click at
            // (70, 10) therefore hits south only.
            const int x = std::string(region) == "north" ? 0 : 50;
            const std::string small = std::string("map/small_map/") + region + "/" + region;
            // The _in variant is written before the plain picture, at the same place and size.
            layer(small + "_in", x, 0, 40, 20);
            layer(small, x, 0, 40, 20);
            // Both big maps cover x 0..200, y 100..200, where every dot of kDots lies.
            layer(std::string("map/big_map/") + region + "/" + region, 0, 100, 200, 100);
        }
        // kDots is a std::map, so its entries come in key order. This puts north/level_01 and
        // north/level_24 before south/level_02, south/level_02b and south/level_03 in layers.ini,
        // and that is the order the first test expects.
        for (const auto& [folder, at] : kDots) {
            const std::string base = "map/big_map/" + folder + "/";
            // find returns the start of "level_" and its six letters are skipped:
            // "south/level_02b" yields the token "02b".
            const std::string token = folder.substr(folder.find("level_") + 6);
            // A 10 x 10 disc at the position listed in kDots; ClickDot aims at its centre, 5
            // pixels in on each side.
            layer(base + "dot", at.mX, at.mY, 10, 10, true, 0xFF2080FF);
            layer(base + "title", 220, 100);
            layer(base + "mission_" + token, 220, 130);
            // For token 02b this gives map/big_map/south/level_02b/level_02b_email, the path
            // EmailItem() must return.
            layer(base + "level_" + token + "_email", 20, 40);
        }
        layer("map/open", 220, 160);
        layer("map/closed", 220, 160);
        layer("map/bucks", 230, 170);
        layer("map/special", 230, 185);
        // At (300, 300) the mail back lies wholly outside the 300 x 200 background. The first test
        // expects it hidden.
        layer("mail/back", 300, 300, 100, 80);
    }

    std::string LayoutFolder() const { return mLayoutDir.string(); }

    // The first `won` levels are won; everything else as on a new profile.
    void Win(int won, bool secondary = false, int specials = 0) {
        // Needs a loaded scenario, as Build provides. Every level is reset, so an earlier Win
        // leaves no trace. Wins, the secondary goal and special items go only to levels whose
        // number is at most won. With specials = 3, each won level gets the three distinct items
        // item0..item2.
        Scenario& s = mProgress->GetScenario();
        for (const auto& info : s.Levels()) {
            int n = Scenario::LevelNumber(info->Name());
            info->mCompleted = n <= won;
            info->mSecondaryMet = n <= won && secondary;
            info->mSpecialItems.clear();
            for (int i = 0; n <= won && i < specials; ++i)
                info->mSpecialItems.insert("item" + std::to_string(i));
        }
    }

    // Progress is kept in the fixture because the board is given only its pointer.
    // mAllLevelsEnabled is set before LoadResources and ResLoaded, after which the tests read the
    // open states. An empty folder means the generated layout.
    std::unique_ptr<MapBoard> Build(int won, bool allLevels = false, const std::string& folder = "") {
        mProfiles = Open();
        mProgress = std::make_unique<Progress>(mProfiles.get());
        mProgress->GetScenario().Load();
        Win(won);
        auto board = std::make_unique<MapBoard>(mProgress.get(), folder.empty() ? LayoutFolder() : folder);
        board->mAllLevelsEnabled = allLevels;
        board->LoadResources();
        board->ResLoaded();
        return board;
    }

    // Region order first, then level order within each region. With everything open this gives 01,
    // 24, 02, 02b, 03.
    std::vector<std::string> OpenTokens(const MapBoard& board) const {
        std::vector<std::string> open;
        for (const auto& r : board.Regions())
            for (const auto& l : r->mLevels)
                if (l->mOpen) open.push_back(l->Token());
        return open;
    }

    // A comma-joined list, so a board that selected two regions at once would show as
    // "north,south" and fail the single-name expectations. The list is empty when nothing is
    // selected.
    static std::string Selected(const MapBoard& board) {
        std::string names;
        for (const auto& r : board.Regions())
            if (r->mSelected) names += (names.empty() ? "" : ",") + r->Name();
        return names;
    }

    // The move comes first so the board sees the pointer hovering where it presses, as with a real
    // mouse.
    static void Click(MapBoard& board, int x, int y) {
        board.OnMouseMove(x, y);
        board.OnMousePress(x, y, 0, 1);
    }
    static void ClickDot(MapBoard& board, const std::string& folder) {
        // at() throws for a folder missing from kDots, so a misspelt folder fails the test at
        // once.
        Point at = kDots.at(folder);
        Click(board, at.mX + 5, at.mY + 5);
    }

    fs::path mLayoutDir;
    std::unique_ptr<Profiles> mProfiles;
    std::unique_ptr<Progress> mProgress;
};

TEST_F(MapBoardTest, RegionsAndLevelsComeFromTheLayerNamesInLayoutOrder) {
    auto board = Build(0);
    ASSERT_EQ(board->Regions().size(), 2u);
    EXPECT_EQ(board->Regions()[0]->Name(), "north");
    EXPECT_EQ(board->Regions()[1]->Name(), "south");
    std::vector<std::string> south;
    // Tokens are collected in region order, to be compared against the layout order of south's
    // levels.
    for (const auto& l : board->FindRegion("south")->mLevels) south.push_back(l->Token());
    EXPECT_EQ(south, (std::vector<std::string>{"02", "02b", "03"}));
    MapLevel* bonus = board->FindLevel("02b");
    ASSERT_TRUE(bonus);
    // Token 02b gives number 2 with the bonus flag set.
    EXPECT_EQ(bonus->mNumber, 2);
    EXPECT_TRUE(bonus->mBonus);
    EXPECT_EQ(bonus->EmailItem(), "map/big_map/south/level_02b/level_02b_email");
    EXPECT_TRUE(bonus->mTitle && bonus->mMission && bonus->mDot);
    // The map draws its own pictures; the layout keeps only the background and legend.
    EXPECT_FALSE(board->GetLayout()->FindLayer("map/small_map/north/north")->mVisible);
    EXPECT_FALSE(board->GetLayout()->FindLayer("mail/back")->mVisible);
    EXPECT_FALSE(board->GetLayout()->FindLayer("line")->mVisible);
    EXPECT_TRUE(board->GetLayout()->FindLayer("dot_closed")->mVisible);
}

TEST_F(MapBoardTest, LevelsOpenAsLevelsAreWon) {
    struct Case {
        int won;
        bool allLevels;
        std::vector<std::string> open;
        std::string selected;
    };
    // Traced cases: with one win NextLevel is 2, 02 opens and its region south is selected. With
    // 23 wins 24 opens as well, and north, which holds 24, is selected.
    const Case cases[] = {
        {0, false, {"01"}, "north"},                             // a new player: Level01 only
        {1, false, {"01", "02"}, "south"},                       // winning n opens n + 1
        {2, false, {"01", "02", "02b", "03"}, "south"},          // bonus n opens after n wins
        {23, false, {"01", "24", "02", "02b", "03"}, "north"},
        {24, false, {"01", "24", "02", "02b", "03"}, "north"},   // all won: the region of 24
        {0, true, {"01", "24", "02", "02b", "03"}, "north"},     // AllLevelsEnabled
    };
    // Each pass builds anew. The previous board is destroyed at the end of its pass, before Build
    // replaces the Progress that board pointed to.
    for (const Case& c : cases) {
        auto board = Build(c.won, c.allLevels);
        EXPECT_EQ(board->NextLevel(), c.won + 1);
        EXPECT_EQ(OpenTokens(*board), c.open) << c.won << " won";
        EXPECT_EQ(Selected(*board), c.selected) << c.won << " won";
    }
}

// Built by hand because the secondary goal, three specials and best money must be in place before
// ResLoaded, while Build passes only a win count.
TEST_F(MapBoardTest, AnOpenLevelShowsItsRecordAndALockedOneNothing) {
    mProfiles = Open();
    mProgress = std::make_unique<Progress>(mProfiles.get());
    mProgress->GetScenario().Load();
    // One win opens 01 and 02 only, so 03 stays locked.
    Win(1, true, 3);
    mProgress->GetScenario().Find("Level01")->mBestMoney = 1250;
    // A record of a level that is still locked must not show.
    mProgress->GetScenario().Find("Level03")->mBestMoney = 99;
    MapBoard board(mProgress.get(), LayoutFolder());
    board.LoadResources();
    board.ResLoaded();

    MapLevel* first = board.FindLevel("01");
    EXPECT_TRUE(first->mWon && first->mSecondaryMet && first->mFull);
    EXPECT_EQ(first->mBestMoneyText, "1250");
    EXPECT_EQ(first->mSpecialCountText, "3");
    EXPECT_EQ(first->DotState(), MapLevel::DOT_WON_FULL);
    MapLevel* second = board.FindLevel("02");
    EXPECT_EQ(second->DotState(), MapLevel::DOT_OPEN);
    // An open level without a best result still shows "0", unlike the empty text of a locked one.
    EXPECT_EQ(second->mBestMoneyText, "0");
    MapLevel* third = board.FindLevel("03");
    EXPECT_EQ(third->DotState(), MapLevel::DOT_CLOSED);
    EXPECT_EQ(third->mBestMoneyText, "");
}

// DotImage either returns one of the four pictures it is given or the dot layer's own picture. The
// latter covers levels that are open but not yet won.
TEST(MapLevelTest, TheDotPictureFollowsTheLevelsState) {
    LayoutLayer dot;
    dot.mImage = std::make_unique<MemoryImage>(4, 4);
    // Taken after mImage is set, so it is the pointer DotImage must return in the open-but-not-won
    // cases.
    Image* own = dot.GetImage();
    MemoryImage closed(4, 4), orange(4, 4), green(4, 4), full(4, 4);
    struct Case {
        bool open;
        bool hasRecord;
        bool won, secondary;
        int specials;
        Image* expected;
    };
    // Traced: a won level without the secondary goal gets orange whatever its specials. Won with
    // the goal gets full only at exactly three specials and green at two or four. A level that is
    // not open gets closed even with a won record.
    const Case cases[] = {
        {false, true, true, true, 3, &closed},   // locked wins over any record
        {true, false, false, false, 0, own},     // no record: open, not won
        {true, true, false, true, 3, own},       // not won yet
        {true, true, true, false, 0, &orange},
        {true, true, true, false, 3, &orange},   // all finds without the extra goal
        {true, true, true, true, 2, &green},
        {true, true, true, true, 4, &green},     // full means exactly three
        {true, true, true, true, 3, &full},
    };
    for (const Case& c : cases) {
        LevelInfo info("Level05");
        info.mCompleted = c.won;
        info.mSecondaryMet = c.secondary;
        for (int i = 0; i < c.specials; ++i) info.mSpecialItems.insert("s" + std::to_string(i));
        MapLevel level("map/big_map/r/level_05/", "05");
        level.mDot = &dot;
        // A null record stands for a level never played.
        level.ApplyProgress(c.open, c.hasRecord ? &info : nullptr);
        EXPECT_EQ(level.DotImage(&closed, &orange, &green, &full), c.expected)
            << c.open << c.won << c.secondary << c.specials;
    }
}

TEST(MapLevelTest, TokensAreDigitsWithAnOptionalB) {
    struct Case {
        const char* token;
        bool ok;
        int number;
        bool bonus;
    };
    // "7" shows a single digit is enough. "" and "b" fail for lack of digits, "05bb" for a second
    // b, and "05x" and "x05" for any other letter.
    const Case cases[] = {{"05", true, 5, false}, {"12b", true, 12, true}, {"7", true, 7, false},
                          {"", false, 0, false},  {"b", false, 0, false},  {"05x", false, 0, false},
                          {"05bb", false, 0, false}, {"x05", false, 0, false}};
    for (const Case& c : cases) {
        int number = 0;
        bool bonus = false;
        EXPECT_EQ(MapLevel::ParseToken(c.token, number, bonus), c.ok) << c.token;
        // Number and bonus are checked only on success; their values after a failed parse are not
        // part of the expectation.
        if (c.ok) {
            EXPECT_EQ(number, c.number) << c.token;
            EXPECT_EQ(bonus, c.bonus) << c.token;
        }
    }
}

TEST_F(MapBoardTest, ClicksOpenRegionsAndTheMailOfOpenLevelsOnly) {
    auto board = Build(0);
    // One second is enough to open the selected north region fully.
    board->Animate(1.0f);
    EXPECT_FLOAT_EQ(board->FindRegion("north")->mOpenAmount, 1.0f);

    // Empty water keeps the open region.
    Click(*board, 250, 150);
    EXPECT_EQ(Selected(*board), "north");
    EXPECT_EQ(board->GetMail(), nullptr);

    // A locked dot does nothing.
    ClickDot(*board, "north/level_24");
    EXPECT_TRUE(board->FindLevel("24")->mHovered);
    EXPECT_EQ(board->GetMail(), nullptr);

    // An open dot brings its mail; closing the mail brings the map back.
    ClickDot(*board, "north/level_01");
    ASSERT_NE(board->GetMail(), nullptr);
    EXPECT_EQ(board->GetMail()->GetLevelName(), "Level01");
    EXPECT_FALSE(board->FindLevel("01")->mHovered);
    board->CloseMail(board->GetMail());
    EXPECT_EQ(board->GetMail(), nullptr);

    // Another region: the open one closes first, then the new one opens.
    Click(*board, 70, 10);
    EXPECT_EQ(Selected(*board), "south");
    // Both figures fit 3 per second. In 0.1 s north drops from 1.0 to 0.7 while south waits at 0.
    // In the next 0.25 s north reaches 0 and south rises by 0.75.
    board->Animate(0.1f);
    EXPECT_NEAR(board->FindRegion("north")->mOpenAmount, 0.7f, 1e-5);
    EXPECT_FLOAT_EQ(board->FindRegion("south")->mOpenAmount, 0.0f);
    board->Animate(0.25f);
    EXPECT_FLOAT_EQ(board->FindRegion("north")->mOpenAmount, 0.0f);
    EXPECT_NEAR(board->FindRegion("south")->mOpenAmount, 0.75f, 1e-5);

    // Dots of a closed region are not there to be clicked.
    ClickDot(*board, "north/level_01");
    EXPECT_EQ(board->GetMail(), nullptr);
}

TEST_F(MapBoardTest, TheMailOfABonusLevelNamesTheBonusLevel) {
    // Two wins open bonus 02b, the condition for its dot to answer a click.
    auto board = Build(2);
    board->Animate(1.0f);
    ClickDot(*board, "south/level_02b");
    ASSERT_NE(board->GetMail(), nullptr);
    EXPECT_EQ(board->GetMail()->GetLevelName(), "Level02b");
}

TEST_F(MapBoardTest, TheZoomedSmallPictureIsHitWhereItIsDrawn) {
    auto board = Build(0);
    MapRegion* south = board->FindRegion("south");
    // Hovering the small picture is what makes it zoom.
    board->OnMouseMove(70, 10);
    ASSERT_TRUE(south->mHovered);
    board->Animate(1.0f);
    EXPECT_FLOAT_EQ(south->mZoom, 1.0f);
    // Grown by a tenth about its centre (70, 10): 48..92 wide, -1..21 high.
    EXPECT_TRUE(south->HitsSmallPicture(49, 20));
    // x 47 lies just left of the zoomed picture's left edge at 48.
    EXPECT_FALSE(south->HitsSmallPicture(47, 10));
    board->OnMouseMove(250, 150);
    EXPECT_FALSE(south->mHovered);
    board->Animate(0.1f);
    // Once the pointer leaves, the zoom falls from 1.0 to 0.3 in the first tenth of a second.
    EXPECT_NEAR(south->mZoom, 0.3f, 1e-5);
}

TEST_F(MapBoardTest, MalformedLayerNamesAreLoggedAndSkipped) {
    // No pictures are written here, only names. Of the five layers, the test expects only region
    // east with its single level 05 to remain; level_04 and level_x yield no level.
    fs::path dir = fs::path(mRoot) / "broken" / "";
    fs::create_directories(dir);
    std::ofstream(dir / "layers.ini") << "map/small_map/lonely = 0 0 0 0 0 0 0\n"
                                         "map/small_map/east/east = 0 0 0 0 0 0 0\n"
                                         "map/big_map/east/level_04 = 0 0 0 0 0 0 0\n"
                                         "map/big_map/east/level_x/dot = 0 0 0 0 0 0 0\n"
                                         "map/big_map/east/level_05/dot = 0 0 0 0 0 0 0\n";
    // Capture surrounds Build alone, so the log holds only messages from loading this layout.
    testing::internal::CaptureStderr();
    auto board = Build(0, false, dir.string());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("bad psd file format (small_map)"), std::string::npos) << log;
    EXPECT_NE(log.find("bad psd file format (\"map/big_map/east/level_\")"), std::string::npos) << log;
    ASSERT_EQ(board->Regions().size(), 1u);
    ASSERT_EQ(board->Regions()[0]->mLevels.size(), 1u);
    EXPECT_EQ(board->Regions()[0]->mLevels[0]->Token(), "05");
}

TEST_F(MapBoardTest, AMissingLayoutGivesAnEmptyMapThatStillDraws) {
    testing::internal::CaptureStderr();
    // The folder does not exist, so no layers.ini can be read.
    auto board = Build(0, false, (fs::path(mRoot) / "nowhere" / "").string());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Can't load file"), std::string::npos) << log;
    EXPECT_TRUE(board->Regions().empty());
    // No expectations follow: animating, drawing and clicking an empty map must simply run
    // through.
    MemoryImage screen(64, 64);
    Graphics g(&screen);
    board->Animate(0.5f);
    board->DrawSelf(g);
    Click(*board, 10, 10);
}

} // namespace
} // namespace Fen
