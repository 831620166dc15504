// The note of required equipment: centred by its background, the missing pieces' pictures
// in a centred row, modal while open, and put away by OK, Enter or Escape; a broken layout
// still lets the player put it away.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/shop/NeddedBonusesDialog.h"
#include "src/ui/LayerLayout.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::NeddedBonusesDialog;
using Fen::Point;

class NeddedBonusesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / "needed_bonuses_test" / "";
        fs::remove_all(mDir);
        // The background at (312, 284), 400 x 200; pictures 50 wide at y 330 (46 below
        // the background's top), piece 4 narrower.
        std::vector<TestLayer> layers = {{"back", 312, 284, 400, 200},
                                         {"buttons/ok/ok_in", 492, 444, 40, 20},
                                         {"buttons/ok/ok_ac", 492, 444, 40, 20}};
        for (int n = 1; n <= 10; ++n) layers.push_back({std::to_string(n), 320, n == 9 ? 340 : 330, n == 4 ? 30 : 50, 40});
        WriteTestLayout(mDir, layers);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(NeddedBonusesDialogTest, TheMissingPiecesStandInACentredRow) {
    NeddedBonusesDialog note({2, 7, 9}, mDir.string());
    EXPECT_FALSE(note.IsOpen());
    EXPECT_EQ(note.Bounds(), Fen::Rect((1024 - 400) / 2, (768 - 200) / 2, 400, 200));
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(note.GetLayout()->FindLayer(std::to_string(n))->mVisible) << n;
    EXPECT_TRUE(note.GetLayout()->FindLayer("back")->mVisible);

    using Places = std::vector<std::pair<int, Point>>;
    struct Case {
        std::vector<int> missing;
        Places places;
    };
    // Step 50 + 15; the row starts at (400 - 65 m + 15) / 2.
    const Case cases[] = {
        {{7}, {{7, Point(175, 46)}}},
        {{7, 9}, {{7, Point(142, 46)}, {9, Point(207, 56)}}},
        {{2, 7, 9}, {{2, Point(110, 46)}, {7, Point(175, 46)}, {9, Point(240, 56)}}},
        {{4, 7}, {{7, Point(175, 46)}}},  // 4 is not required: not shown
    };
    for (const Case& c : cases) {
        note.Open(c.missing);
        EXPECT_TRUE(note.IsOpen());
        EXPECT_EQ(note.PicturePlaces(), c.places) << c.missing.size();
        EXPECT_EQ(note.MissingCount(), int(c.places.size()));
    }
}

TEST_F(NeddedBonusesDialogTest, OpenItIsModalAndOkEnterOrEscapePutItAway) {
    Fen::WidgetManager wm(nullptr, 1024, 768);
    Fen::Widget shop;
    shop.SetBounds(0, 0, 1024, 768);
    wm.AddChild(&shop);
    NeddedBonusesDialog note({10}, mDir.string());
    shop.AddChild(&note);

    note.Open({10});
    EXPECT_EQ(wm.mBaseModalWidget, &note);
    // OK where the player sees it: the background is drawn centred, which is where the
    // layout put it, so the button keeps its screen place (492, 444).
    wm.OnMouseMove(500, 450);
    wm.OnMousePress(500, 450, 1);
    wm.OnMouseRelease(500, 450, 1);
    EXPECT_FALSE(note.IsOpen());
    EXPECT_NE(wm.mBaseModalWidget, &note);

    for (int key : {Fen::KEYCODE_RETURN, Fen::KEYCODE_ESCAPE}) {
        note.Open({10});
        EXPECT_TRUE(note.IsOpen());
        note.OnKeyPress(key);
        EXPECT_FALSE(note.IsOpen()) << key;
        EXPECT_NE(wm.mBaseModalWidget, &note);
    }

    // Opened before its shop is on screen, it becomes modal when the shop is.
    shop.RemoveChild(&note);
    note.Open({10});
    shop.AddChild(&note);
    EXPECT_EQ(wm.mBaseModalWidget, &note);
    note.Close();
    shop.RemoveChild(&note);
    wm.RemoveChild(&shop);
}

TEST_F(NeddedBonusesDialogTest, WithoutBackgroundAndOkTheNoteCoversTheScreenAndAClickPutsItAway) {
    fs::remove(mDir / "layers.ini");
    std::ofstream(mDir / "layers.ini") << "3 = 320 330 0 0 0 0 0\n";
    ::testing::internal::CaptureStderr();
    NeddedBonusesDialog note({3, 5}, mDir.string());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("has no item \"back\""), std::string::npos) << log;
    EXPECT_NE(log.find("has no item \"5\""), std::string::npos) << log;
    EXPECT_EQ(note.Bounds(), Fen::Rect(0, 0, 1024, 768));

    Fen::WidgetManager wm(nullptr, 1024, 768);
    wm.AddChild(&note);
    note.Open({3, 5});
    EXPECT_EQ(note.MissingCount(), 1);
    wm.OnMouseMove(10, 10);
    wm.OnMousePress(10, 10, 1);
    wm.OnMouseRelease(10, 10, 1);
    EXPECT_FALSE(note.IsOpen());
    wm.RemoveChild(&note);
}

} // namespace
} // namespace FenTest
