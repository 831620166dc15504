// Tip pages: shown once per player or always, never without their text, and OK closing
// the page and handing its id to the close action.
#include <gtest/gtest.h>

#include "framework/widgets/Widget.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/TutorialDialog.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::TutorialDialog;

// Each test works in a profile folder with one profile, Anna, loaded as current, and a tutorial
// layout whose back layer sits at (171, 208).
class TutorialDialogTest : public ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        mLayout = mRoot + "/tutorial/";
        // Only text_map and text_07 exist as text layers, so pages that need text_shop or text_08
        // have nothing to show.
        WriteTestLayout(mLayout, {{"back", 171, 208, 300, 200},
                                  {"text_map", 249, 323, 100, 20},
                                  {"text_07", 233, 323, 100, 20},
                                  {"buttons/ok/ok_in", 430, 374, 40, 20},
                                  {"buttons/ok/ok_ac", 411, 354, 40, 20}});
        WriteProfile("profile0.prf", L"Anna");
        WriteSettings(L"[Main]\r\nProfile=\"Anna\"\r\n");
        mProfiles = Open();
        ASSERT_TRUE(mProfiles->LoadCurrentProfile());
    }
    // Builds a page on the fixture's layout and profiles; item names the text layer, and the tests
    // expect an empty item to be derived from a Level key.
    std::unique_ptr<TutorialDialog> Make(const std::string& key, bool once, const std::string& item = "",
                                         int id = 0, TutorialDialog::CloseAction action = nullptr) {
        return std::make_unique<TutorialDialog>(action, key, once, item, id, mLayout, mProfiles.get());
    }
    std::string mLayout;
    std::unique_ptr<Fen::Profiles> mProfiles;
};

TEST_F(TutorialDialogTest, APageShownOnceIsRecordedAndNotShownAgain) {
    // A once page records "1" under Tutorials for its key when shown, so a second page with the
    // same key stays hidden.
    EXPECT_TRUE(Make("Map", true, "text_map")->IsShown());
    EXPECT_EQ(mProfiles->GetProfileValue("Tutorials", "Map"), "1");
    EXPECT_FALSE(Make("Map", true, "text_map")->IsShown());
    // Without once (how to play) it shows every time.
    EXPECT_TRUE(Make("Map", false, "text_map")->IsShown());
    // With no item given, Level07 finds text_07 through TextItemFor, and with once false nothing
    // is recorded.
    EXPECT_TRUE(Make("Level07", false)->IsShown());
    EXPECT_FALSE(mProfiles->HasProfileValue("Tutorials", "Level07"));
}

TEST_F(TutorialDialogTest, APageWithoutItsTextIsNeverShownNorRecorded) {
    for (bool once : {true, false}) {
        EXPECT_FALSE(Make("Shop", once, "text_shop")->IsShown());
        EXPECT_FALSE(Make("Level08", once)->IsShown());
        EXPECT_FALSE(Make("Bonus", once)->IsShown());  // no level number, no text given
    }
    // A page that is never shown leaves no record, even with once set.
    EXPECT_FALSE(mProfiles->HasProfileValue("Tutorials", "Shop"));
}

TEST_F(TutorialDialogTest, OnlyTheChosenTextIsVisibleAndTheBackIsTheOrigin) {
    auto tip = Make("Level07", false);
    ASSERT_TRUE(tip->IsShown());
    Fen::LayerLayout* layout = tip->GetLayout();
    EXPECT_TRUE(layout->FindLayer("text_07")->mVisible);
    EXPECT_FALSE(layout->FindLayer("text_map")->mVisible);
    // Layers are moved so the back layer's corner is (0, 0): text_07, at x 233, ends up at 233 −
    // 171 = 62.
    EXPECT_EQ(layout->LayerRect("back"), Fen::Rect(0, 0, 300, 200));
    EXPECT_EQ(layout->FindLayer("text_07")->mX, 233 - 171);
    // The page is centred on a 1024 × 768 screen at (1024 − 300) / 2 = 362 and (768 − 200) / 2 =
    // 284.
    EXPECT_EQ(tip->Bounds(), Fen::Rect((1024 - 300) / 2, (768 - 200) / 2, 300, 200));
}

TEST_F(TutorialDialogTest, OkClosesThePageAndRunsTheActionWithItsId) {
    int closedWith = -1;
    auto tip = Make("Map", false, "text_map", 17, [&](int id) { closedWith = id; });
    Fen::Widget board;
    board.AddChild(tip.get());
    // OK takes the page out of its parent and hands the action the id given at construction, 17.
    tip->OnButtonReleased(TutorialDialog::kOkId);
    EXPECT_EQ(closedWith, 17);
    EXPECT_FALSE(board.HasChild(tip.get()));
    tip->OnButtonReleased(TutorialDialog::kOkId);  // closed once only
    EXPECT_EQ(closedWith, 17);
}

TEST(TutorialTextItemTest, LevelKeysNameTheirText) {
    struct Case {
        const char* key;
        const char* item;
    } cases[] = {{"Level01", "text_01"}, {"Level24", "text_24"}, {"Level06b", "text_06"},
                 {"Map", ""},            {"Level", ""},          {"LevelXY", ""}};
    // The two digits after "Level" name the text, and a suffix is ignored, so Level06b gives
    // text_06; keys without two digits give an empty name.
    for (const Case& c : cases) EXPECT_EQ(TutorialDialog::TextItemFor(c.key), c.item) << c.key;
}

} // namespace
} // namespace FenTest
