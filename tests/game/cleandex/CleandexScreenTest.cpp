// The Cleandex screen on a small generated layout: the groups and their pictures, the
// texts of a group, the facts and their dialog, the list's scrolling, back, the field
// tooltips, and the new-item marker cleared for good when the screen opens.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/HyperlinkWidget.h"
#include "platform/KeyCodes.h"
#include "src/cleandex/CleandexRow.h"
#include "src/cleandex/CleandexScreen.h"
#include "src/progress/Progress.h"
#include "src/ui/FactDialog.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/ListSlider.h"
#include "tests/game/cleandex/CleandexTestLayout.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

using Fen::CleandexScreen;
using Fen::CleanDexKind;

std::wstring LongFact() {
    std::wstring fact;
    for (int i = 0; fact.size() < 450; ++i) fact += (i % 3 ? L"river " : L"junk ");
    return fact;
}

class CleandexScreenTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        mLayoutDir = std::filesystem::path(mRoot) / "cleandex" / "";
        FenTest::WriteCleandexLayout(mLayoutDir);
        WriteProfile("profile0.prf", L"A",
                     "[Main]\r\nIsNewItemDiscovered=1\r\n"
                     "[Levels]\r\nCleanBucks=5000\r\n"
                     "[TagsMoney]\r\ncan=3,150\r\nkeepsake=1,3000\r\n"
                     "[CleanDexItems]\r\nsoda_can=Level02\r\nsoda_can_count=3\r\n"
                     "message_bottle=Level01\r\nmessage_bottle_count=1\r\n");
        WriteSettings(L"[Main]\r\nProfile=\"A\"\r\n");
        mProfiles = Open();
        mProgress = std::make_unique<Fen::Progress>(mProfiles.get());
        mProgress->Reload();
    }

    // Tags can and toy, thirteen more of one kind each (t01 ... t13: fifteen groups in
    // all), a unique keepsake and a creature.
    std::unique_ptr<CleandexScreen> Build() {
        auto screen = std::make_unique<CleandexScreen>([this] { ++mBacks; }, mProgress.get(), mProfiles.get(),
                                                       mLayoutDir.string());
        std::vector<CleanDexKind> kinds = {{"soda_can", "can", true, false},
                                           {"food_tin", "can", true, false},
                                           {"doll", "toy", true, false},
                                           {"message_bottle", "keepsake", true, true},
                                           {"perch", "fish", false, false}};
        for (int i = 1; i <= 13; ++i) {
            char tag[8];
            std::snprintf(tag, sizeof tag, "t%02d", i);
            kinds.push_back({std::string("kind_") + tag, tag, true, false});
        }
        screen->mKinds = kinds;
        screen->mTexts = [](const std::string& key, const std::string& section) -> std::wstring {
            static const std::map<std::string, std::wstring> texts = {
                {"Tags/can", L"Cans"},
                {"Tags/t01", L"Tag one"},
                {"Interface/cleandex_discovered", L"Kinds found"},
                {"Interface/cleandex_totalcollected", L"All junk"}};
            auto it = texts.find(section + "/" + key);
            return it == texts.end() ? L"???" : it->second;
        };
        const std::map<std::string, std::wstring> facts = {
            {"can", L"First can fact."}, {"can2", L"Second can fact."}, {"can3", L"Third can fact."},
            {"t01", LongFact()}};
        screen->mFactoids = Fen::Factoids([facts](const std::string& key, const std::string&, std::wstring& text) {
            auto it = facts.find(key);
            if (it == facts.end()) return false;
            text = it->second;
            return true;
        });
        screen->mPickFact = [this](int count) {
            mPickedFrom = count;
            return count - 1 < mPick ? count - 1 : mPick;
        };
        screen->LoadResources();
        screen->ResLoaded();
        return screen;
    }

    static std::vector<std::string> Visible(CleandexScreen& screen) {
        std::vector<std::string> names;
        for (const auto& layer : screen.GetLayout()->Layers())
            if (layer->mName.rfind("items/", 0) == 0 && layer->mVisible) names.push_back(layer->mName);
        return names;
    }

    std::filesystem::path mLayoutDir;
    std::unique_ptr<Fen::Profiles> mProfiles;
    std::unique_ptr<Fen::Progress> mProgress;
    int mBacks = 0;
    int mPick = 1;
    int mPickedFrom = 0;
};

TEST_F(CleandexScreenTest, OpeningClearsTheNewItemMarkerForGood) {
    ASSERT_TRUE(mProgress->Player().mNewItemDiscovered);
    auto screen = Build();
    EXPECT_FALSE(mProgress->Player().mNewItemDiscovered);
    const std::string file = FenTest::ReadBytes(mProfilesDir + "profile0.prf");
    EXPECT_NE(file.find("IsNewItemDiscovered=0"), std::string::npos) << file;
}

TEST_F(CleandexScreenTest, GroupsPicturesAndTexts) {
    auto screen = Build();
    // Garbage kinds that are not unique, grouped by tag in tag order.
    std::vector<std::string> tags;
    for (const auto& g : screen->Groups()) tags.push_back(g.mTag);
    ASSERT_EQ(tags.size(), 15u);
    EXPECT_EQ(tags.front(), "can");
    EXPECT_EQ(tags[1], "t01");
    EXPECT_EQ(tags.back(), "toy");

    // The first group is selected at once: the can's picture, the tin's silhouette.
    EXPECT_EQ(screen->Selected(), 0);
    EXPECT_TRUE(screen->Row(0)->IsSelected());
    EXPECT_EQ(Visible(*screen), (std::vector<std::string>{"items/can/soda_can", "items/can/food_tin_copy"}));
    const CleandexScreen::Texts& shown = screen->Shown();
    EXPECT_EQ(shown.mName, L"Cans");
    EXPECT_EQ(shown.mDiscovered, L"1/2");
    EXPECT_DOUBLE_EQ(shown.mProgress, 0.5);
    EXPECT_EQ(shown.mDiscoveredMoney, L"+$100");
    EXPECT_EQ(shown.mCollected, L"3");
    EXPECT_EQ(shown.mCollectedMoney, L"+$150");
    EXPECT_EQ(shown.mCleanbucks, L"$250");
    // Totals: the listed groups' counts (the keepsake's catch is not one of them), and the
    // player's money.
    EXPECT_EQ(shown.mTotal, L"3");
    EXPECT_EQ(shown.mGreenbucks, L"$5000");
    EXPECT_EQ(screen->Row(0)->mName, L"Cans");
    EXPECT_EQ(screen->Row(0)->mCount, L"3");

    // A row's click selects its group: a tag without a name and without facts.
    screen->OnButtonReleased(CleandexScreen::ID_FIRST_ROW + 14);
    EXPECT_EQ(screen->Selected(), 14);
    EXPECT_FALSE(screen->Row(0)->IsSelected());
    EXPECT_TRUE(screen->Row(14)->IsSelected());
    EXPECT_EQ(Visible(*screen), (std::vector<std::string>{"items/toy/Doll_copy"}));
    EXPECT_EQ(screen->Shown().mName, L"Placeholder text");
    EXPECT_EQ(screen->Shown().mDiscovered, L"0/1");
    EXPECT_DOUBLE_EQ(screen->Shown().mProgress, 0.0);
    EXPECT_EQ(screen->Shown().mCollected, L"0");
    EXPECT_EQ(screen->Shown().mCleanbucks, L"$0");
}

TEST_F(CleandexScreenTest, FactsTheirCutAndTheFactDialog) {
    auto screen = Build();
    // Three facts: fact 1 of 3 picked, shown whole (it is short), the dialog on that page.
    EXPECT_EQ(mPickedFrom, 3);
    EXPECT_EQ(screen->Shown().mFactsUnlocked, L"3 fact(s)");
    EXPECT_EQ(screen->Shown().mFact, L"Second can fact.");
    EXPECT_TRUE(screen->MoreInfo()->mVisible);
    Fen::FactDialog* dialog = screen->Facts();
    EXPECT_EQ(dialog->Facts().size(), 3u);
    EXPECT_EQ(dialog->Page(), 1);
    EXPECT_FALSE(dialog->IsOpen());
    screen->OnButtonReleased(CleandexScreen::ID_MORE_INFO);
    EXPECT_TRUE(dialog->IsOpen());
    dialog->OnButtonReleased(2);
    EXPECT_EQ(dialog->Page(), 2);
    dialog->OnButtonReleased(Fen::FactDialog::kCloseId);
    EXPECT_FALSE(dialog->IsOpen());

    // A single long fact: cut on the screen, whole in the dialog, no pages to choose.
    mPick = 0;
    screen->SelectGroup(1);
    EXPECT_EQ(screen->Shown().mFactsUnlocked, L"1 fact(s)");
    EXPECT_EQ(screen->Shown().mFact, Fen::ShortenFact(LongFact()));
    EXPECT_LE(screen->Shown().mFact.size(), 303u);
    EXPECT_EQ(dialog->Facts(), std::vector<std::wstring>{LongFact()});
    for (int k = 0; k < Fen::FactDialog::kPageButtons; ++k) EXPECT_TRUE(dialog->PageButton(k)->IsDisabled()) << k;

    // No facts: none counted, no link, and the link's id opens nothing.
    screen->SelectGroup(2);
    EXPECT_EQ(screen->Shown().mFactsUnlocked, L"0 fact(s)");
    EXPECT_EQ(screen->Shown().mFact, L"");
    EXPECT_FALSE(screen->MoreInfo()->mVisible);
    screen->OpenFacts();
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(CleandexScreenTest, TheListShowsThirteenRowsAndScrolls) {
    auto screen = Build();
    auto visibleRows = [&] {
        std::vector<int> rows;
        for (int i = 0; i < 15; ++i)
            if (screen->Row(i)->mVisible) rows.push_back(i);
        return rows;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    EXPECT_EQ(visibleRows(), range(0, 12));
    EXPECT_EQ(screen->Row(0)->Bounds().mY, FenTest::kRowTop);
    EXPECT_EQ(screen->Row(12)->Bounds().mY, FenTest::kRowTop + 12 * FenTest::kRowStep);

    // Down moves one row at a time, never past the last thirteen.
    for (int i = 0; i < 3; ++i) screen->OnButtonReleased(CleandexScreen::ID_DOWN);
    EXPECT_EQ(screen->FirstRow(), 2);
    EXPECT_EQ(visibleRows(), range(2, 14));
    EXPECT_EQ(screen->Row(14)->Bounds().mY, FenTest::kRowTop + 12 * FenTest::kRowStep);
    EXPECT_DOUBLE_EQ(screen->Slider()->GetValue(), 1.0);
    screen->OnButtonReleased(CleandexScreen::ID_UP);
    EXPECT_EQ(screen->FirstRow(), 1);
    EXPECT_DOUBLE_EQ(screen->Slider()->GetValue(), 0.5);
    for (int i = 0; i < 3; ++i) screen->OnButtonReleased(CleandexScreen::ID_UP);
    EXPECT_EQ(screen->FirstRow(), 0);

    // The slider is tall: a click at the bottom of its track scrolls to the end, a drag
    // back up to the top.
    Fen::ListSlider& slider = *screen->Slider();
    ASSERT_TRUE(slider.IsVertical());
    const Fen::Rect at = slider.Bounds();
    slider.OnMousePress(7, at.mHeight - 1, 0, 1);
    EXPECT_EQ(screen->FirstRow(), 2);
    slider.OnMouseDrag(7, 0);
    slider.OnMouseRelease(7, 0, 0, 1);
    EXPECT_EQ(screen->FirstRow(), 0);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.0);
}

TEST_F(CleandexScreenTest, BackAndEscapeRunTheReturnAction) {
    auto screen = Build();
    screen->OnButtonReleased(CleandexScreen::ID_BACK);
    EXPECT_EQ(mBacks, 1);
    screen->OnKeyPress(Fen::KEYCODE_ESCAPE);
    EXPECT_EQ(mBacks, 2);
}

TEST_F(CleandexScreenTest, FieldsTellWhatTheyShow) {
    auto screen = Build();
    screen->OnMouseMove(310, 150);  // discovered
    EXPECT_EQ(screen->TooltipText(), L"Kinds found");
    screen->OnMouseMove(810, 25);  // total
    EXPECT_EQ(screen->TooltipText(), L"All junk");
    screen->OnMouseMove(310, 110);  // the name: no tooltip
    EXPECT_EQ(screen->TooltipText(), L"");
    screen->OnMouseMove(310, 180);  // collected: its text is missing, so nothing shows
    EXPECT_EQ(screen->TooltipText(), L"");
    screen->OnMouseMove(310, 150);
    screen->OnMouseLeave();
    EXPECT_EQ(screen->TooltipText(), L"");
}

} // namespace
