// The dialogs over a level on small generated layouts: the end report (which panel,
// stamp, sound and buttons each outcome shows, and where it sits), the all-items question
// and the in-game menu, each answering the board through its listener.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "src/play/AllCompleteDialog.h"
#include "src/play/GameDialogListener.h"
#include "src/play/GameMenu.h"
#include "src/play/LevelEndDialog.h"
#include "src/ui/LayerLayout.h"
#include "tests/support/MainMenuTestFixture.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

using FenTest::ButtonLayers;
using FenTest::TestLayer;

// Records each (dialog, button) answer in order, so a test can check that a dialog answered
// exactly once.
struct Answers : GameDialogListener {
    void OnGameDialog(int dialog, int button) override { mGot.push_back({dialog, button}); }
    std::vector<std::pair<int, int>> mGot;
};

class PlayDialogsTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, cleared before and after, so layouts from
    // another test or an earlier run cannot mix in.
    void SetUp() override {
        mRoot = fs::path(::testing::TempDir()) /
                ("play_dialogs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mRoot);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    // Both end panels share one rectangle at 100,150, 600x400, with the tick and cross of each
    // objective stacked on one spot and the four stamps on another. The won panel adds try, play
    // and return buttons, and the lost panel adds map and try, all on row y=500.
    std::string EndLayout() {
        std::vector<TestLayer> layers = {
            {"completed/completed/", 100, 150, 600, 400}, {"completed/uncompleted/", 100, 150, 600, 400},
            {"completed/to", 150, 200, 200, 20},          {"completed/hi", 150, 230, 200, 20},
            {"completed/PO", 150, 260, 200, 20},          {"completed/PO_v", 500, 260, 20, 20},
            {"completed/PO_x", 500, 260, 20, 20},         {"completed/SO", 150, 290, 200, 20},
            {"completed/SO_v", 500, 290, 20, 20},         {"completed/SO_x", 500, 290, 20, 20},
            {"completed/TW", 150, 320, 200, 20},          {"completed/CBe", 150, 350, 200, 20},
            {"completed/need_work", 400, 400, 80, 30},    {"completed/almost_clean", 400, 400, 80, 30},
            {"completed/clean", 400, 400, 80, 30},        {"completed/perfect", 400, 400, 80, 30}};
        for (auto [name, x] : {std::pair{"completed/completed/try/try", 120},
                               {"completed/completed/play/play", 400},
                               {"completed/completed/return/return", 420},
                               {"completed/uncompleted/map/map", 130},
                               {"completed/uncompleted/try/try", 410}})
            for (const TestLayer& l : ButtonLayers(name, x, 500)) layers.push_back(l);
        // The empty last element leaves a trailing separator, so the dialog gets the folder as a
        // path ending in one.
        const fs::path folder = mRoot / "completed_level" / "";
        FenTest::WriteTestLayout(folder, layers);
        return folder.string();
    }

    fs::path mRoot;
    Answers mAnswers;
};

// A layer missing from the layout counts as hidden.
bool Visible(LayerLayout& layout, const std::string& name) {
    LayoutLayer* l = layout.FindLayer(name);
    return l && l->mVisible;
}

// A lost level shows need_work and EndLose, whatever else was done. A won level shows almost_clean
// without the secondary goal, clean with it but without all specials, and perfect with both on the
// last level, where return takes the place of play.
TEST_F(PlayDialogsTest, TheEndReportShowsTheOutcomeAndAnswersWithItsButtons) {
    const std::string folder = EndLayout();
    struct Case {
        bool won, secondary, specials, last;
        const char* label;
        const char* sound;
        const char* continueLayer;  // the button answering 1000
        const char* otherLayer;     // the button answering 1001
    };
    const Case cases[] = {
        {false, true, true, false, "completed/need_work", "EndLose", "completed/uncompleted/try/try_in",
         "completed/uncompleted/map/map_in"},
        {true, false, true, false, "completed/almost_clean", "EndAlmostClean", "completed/completed/play/play_in",
         "completed/completed/try/try_in"},
        {true, true, false, false, "completed/clean", "EndClean", "completed/completed/play/play_in",
         "completed/completed/try/try_in"},
        {true, true, true, true, "completed/perfect", "EndPerfect", "completed/completed/return/return_in",
         "completed/completed/try/try_in"},
    };
    for (const Case& c : cases) {
        LevelResult r;
        r.mWon = c.won;
        r.mSecondary = c.secondary;
        r.mAllSpecials = c.specials;
        r.mLastLevel = c.last;
        EXPECT_STREQ(LevelEndDialog::ResultLabel(r), c.label);
        EXPECT_STREQ(LevelEndDialog::ResultSound(r), c.sound);

        LevelEndDialog dialog(r, &mAnswers, folder);
        LayerLayout& layout = *dialog.GetLayout();
        // Exactly one stamp shows, the one chosen by ResultLabel.
        for (const char* label : {"completed/need_work", "completed/almost_clean", "completed/clean", "completed/perfect"})
            EXPECT_EQ(Visible(layout, label), std::string(label) == c.label) << label;
        EXPECT_EQ(Visible(layout, "completed/completed/"), c.won);
        EXPECT_EQ(Visible(layout, "completed/uncompleted/"), !c.won);
        EXPECT_EQ(Visible(layout, "completed/PO_v"), c.won);
        EXPECT_EQ(Visible(layout, "completed/PO_x"), !c.won);
        EXPECT_EQ(Visible(layout, "completed/SO_v"), c.secondary);
        EXPECT_EQ(Visible(layout, "completed/SO_x"), !c.secondary);
        // Placed across the middle, 200 pixels from the top, by its panel; the buttons
        // come from the layers of the outcome, and no other button shows.
        Rect panel = layout.LayerRect(c.won ? "completed/completed/" : "completed/uncompleted/");
        // The panel moves from 100,150 to x = (1024 - 600)/2 = 212, y = 200, and the other layers
        // follow it.
        EXPECT_EQ(panel.mX, (1024 - 600) / 2);
        EXPECT_EQ(panel.mY, 200);
        EXPECT_EQ(dialog.GetButton(1000)->Bounds(), layout.LayerRect(c.continueLayer)) << c.label;
        EXPECT_EQ(dialog.GetButton(1001)->Bounds(), layout.LayerRect(c.otherLayer)) << c.label;
        // In every outcome, each layer whose name holds "_in" or "_ac" stays hidden.
        for (const auto& layer : layout.Layers()) {
            if (layer->mName.find("_in") != std::string::npos || layer->mName.find("_ac") != std::string::npos) {
                EXPECT_FALSE(layer->mVisible) << layer->mName << " stays hidden in " << c.label;
            }
        }
    }

    LevelResult won;
    won.mWon = true;
    LevelEndDialog dialog(won, &mAnswers, folder);
    // Return gives the continue answer, 1000. The release of the other button afterwards adds
    // nothing, since the dialog answers only once.
    dialog.OnKeyPress(KEYCODE_RETURN);
    dialog.OnButtonReleased(LevelEndDialog::ANSWER_OTHER);
    EXPECT_EQ(mAnswers.mGot, (std::vector<std::pair<int, int>>{{GameDialogListener::LEVEL_END, 1000}}))
        << "one answer only";
}

// The back layer, 400x200 at 300,100, is centred on a 1024x768 screen at (1024 - 400)/2 = 312 and
// (768 - 200)/2 = 284. Every layer moves by the same 12,184, so yes goes from 350,250 to 362,434.
// Escape answers 1 (no), and the Return after it is ignored. A fresh dialog answers 0 for yes.
TEST_F(PlayDialogsTest, TheAllItemsQuestionIsCentredAndAnswersOnce) {
    std::vector<TestLayer> layers = {{"back", 300, 100, 400, 200}};
    for (const TestLayer& l : ButtonLayers("buttons/yes/yes", 350, 250)) layers.push_back(l);
    for (const TestLayer& l : ButtonLayers("buttons/no/no", 550, 250)) layers.push_back(l);
    FenTest::WriteTestLayout(mRoot / "all_items", layers);

    AllCompleteDialog dialog(&mAnswers, (mRoot / "all_items" / "").string());
    EXPECT_EQ(dialog.GetLayout()->LayerRect("back"), Rect(312, 284, 400, 200));
    EXPECT_EQ(dialog.GetButton(AllCompleteDialog::ID_YES)->Bounds(), Rect(362, 434, 40, 20));
    dialog.OnKeyPress(KEYCODE_ESCAPE);
    dialog.OnKeyPress(KEYCODE_RETURN);
    EXPECT_EQ(mAnswers.mGot, (std::vector<std::pair<int, int>>{{GameDialogListener::ALL_COMPLETE, 1}}));

    AllCompleteDialog yes(&mAnswers, (mRoot / "all_items" / "").string());
    yes.OnButtonReleased(AllCompleteDialog::ID_YES);
    EXPECT_EQ(mAnswers.mGot.back(), std::make_pair(int(GameDialogListener::ALL_COMPLETE), 0));
}

TEST_F(PlayDialogsTest, TheGameMenuOffersItsFourButtonsAndEscapeOrPResumes) {
    std::vector<TestLayer> layers = {{"_back", 0, 0, 300, 400}};
    const char* names[] = {"buttons/resume_game/resume_game", "buttons/options/options", "buttons/restart/restart",
                           "buttons/map_menu/map_menu"};
    for (int i = 0; i < 4; ++i)
        for (const TestLayer& l : ButtonLayers(names[i], 50, 50 + 60 * i)) layers.push_back(l);
    FenTest::WriteTestLayout(mRoot / "game_menu", layers);
    // This layout is loaded once and handed to both menus.
    LayerLayout layout((mRoot / "game_menu" / "").string(), true);

    GameMenu menu(layout, &mAnswers);
    // The back panel, 300x400 at 0,0, moves to (1024 - 300)/2 = 362 and (768 - 400)/2 = 184. Each
    // button moves by the same amount, from 50,50+60i to 412,234+60i.
    EXPECT_EQ(layout.LayerRect("_back"), Rect(362, 184, 300, 400)) << "the panel is centred";
    for (int id = 0; id < 4; ++id) EXPECT_EQ(menu.GetButton(id)->Bounds(), Rect(412, 234 + 60 * id, 40, 20));
    menu.OnKeyPress(KEYCODE_ESCAPE);
    menu.OnKeyPress('P');
    menu.OnButtonReleased(GameMenu::ID_RESTART);
    // Escape and P each answer button 0 (resume), and the restart release answers 2.
    EXPECT_EQ(mAnswers.mGot, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {1, 2}}));

    // The second menu reuses the layout that is already centred, and the check shows that the
    // panel stays where it is.
    GameMenu again(layout, &mAnswers);
    EXPECT_EQ(layout.LayerRect("_back"), Rect(362, 184, 300, 400)) << "opening it again moves nothing";
}

} // namespace
} // namespace Fen
