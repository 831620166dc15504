// The fact box: as many page buttons usable as there are facts (none for one), a page
// button shows its fact, and close hides the box.
#include <gtest/gtest.h>

#include "src/ui/FactDialog.h"
#include "src/ui/LayerLayout.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::FactDialog;

class FactDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder under the test temp dir gets a layout with the facts items, eight page
        // buttons in in, ac and un states, a close button and one unrelated layer.
        mDir = fs::path(::testing::TempDir()) / "fact_dialog_layout" / "";
        fs::remove_all(mDir);
        std::vector<TestLayer> layers = {{"facts/_black", 181, 138, 100, 100},
                                         {"facts/_back", 210, 162, 80, 80},
                                         {"facts/text", 232, 240, 60, 40},
                                         {"items/other", 5, 5, 5, 5}};
        for (int k = 1; k <= 8; ++k) {
            std::string base = "facts/buttons/" + std::to_string(k) + "/" + std::to_string(k) + "_";
            for (const char* state : {"in", "ac", "un"}) layers.push_back({base + state, 300 + 40 * k, 555, 20, 20});
        }
        auto close = ButtonLayers("facts/buttons/close/close", 776, 152);
        layers.insert(layers.end(), close.begin(), close.end());
        WriteTestLayout(mDir, layers);
        mLayout = std::make_unique<Fen::LayerLayout>(mDir.string(), true);
    }
    void TearDown() override { fs::remove_all(mDir); }
    // For each page button, records whether it can be pressed.
    std::vector<bool> Usable(FactDialog& d) {
        std::vector<bool> out;
        for (int k = 0; k < FactDialog::kPageButtons; ++k) out.push_back(!d.PageButton(k)->IsDisabled());
        return out;
    }
    fs::path mDir;
    std::unique_ptr<Fen::LayerLayout> mLayout;
};

TEST_F(FactDialogTest, PageButtonsMatchTheFacts) {
    FactDialog dialog(*mLayout);
    EXPECT_FALSE(dialog.IsOpen());
    dialog.SetFacts({L"one"});
    // A single fact needs no page buttons, so all eight are disabled.
    EXPECT_EQ(Usable(dialog), std::vector<bool>(8, false));
    // With three facts and start page 1, the first three buttons open; releasing id 2 shows page
    // 2, and page 7 is past the facts, so it is ignored.
    dialog.SetFacts({L"a", L"b", L"c"}, 1);
    EXPECT_EQ(Usable(dialog), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_EQ(dialog.Page(), 1);
    dialog.OnButtonReleased(2);
    EXPECT_EQ(dialog.Page(), 2);
    dialog.ShowPage(7);  // beyond the facts: ignored
    EXPECT_EQ(dialog.Page(), 2);
    // The dialog draws its own items; the rest of the layout is the screen's business.
    EXPECT_FALSE(mLayout->FindLayer("facts/_back")->mVisible);
    EXPECT_TRUE(mLayout->FindLayer("items/other")->mVisible);
}

TEST_F(FactDialogTest, CloseHidesTheBox) {
    Fen::Widget screen;
    FactDialog dialog(*mLayout);
    // The dialog is placed under a plain widget before Open and taken off again before the test
    // ends, so the widget keeps no pointer to the dialog.
    screen.AddChild(&dialog);
    dialog.Open();
    EXPECT_TRUE(dialog.IsOpen());
    dialog.OnButtonReleased(FactDialog::kCloseId);
    EXPECT_FALSE(dialog.IsOpen());
    screen.RemoveChild(&dialog);
}

} // namespace
} // namespace FenTest
