// The Cleandex record: what a delivered item writes to the profile, the new-item marker,
// and the announcement the board shows for it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/progress/CleanDex.h"
#include "src/progress/PlayerInfo.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

using Fen::CleanDex;
using Fen::CleanDexDelivery;
using Fen::CleanDexKind;

// The texts as the game's table answers: "???" for anything missing.
class FakeTexts {
public:
    explicit FakeTexts(std::map<std::pair<std::string, std::string>, std::wstring> texts) : mTexts(std::move(texts)) {}
    std::wstring operator()(const std::string& key, const std::string& section) const {
        auto it = mTexts.find({section, key});
        return it == mTexts.end() ? L"???" : it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, std::wstring> mTexts;
};

const FakeTexts kTexts({{{"Interface", "type_added"}, L"New in the Cleandex: %s."},
                        {{"Tags", "can"}, L"Cans"},
                        {{"Tags", "keepsake"}, L"Keepsakes"},
                        {{"Tags", "toy"}, L"Toys"},
                        {{"SpecialFacts", "prefix"}, L"Special find!"},
                        {{"SpecialFacts", "sf_01b"}, L"An old pull tab."}});

// Two cans, a toy with a creature of the same tag, and two unique keepsakes.
const std::vector<CleanDexKind> kKinds = {{"soda_can", "can", true, false},
                                          {"food_tin", "can", true, false},
                                          {"doll", "toy", true, false},
                                          {"toy_fish", "toy", false, false},
                                          {"message_bottle", "keepsake", true, true},
                                          {"time_capsule", "keepsake", true, true}};

class CleanDexTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        // A record in the defaults file is nobody's discovery.
        FenTest::WriteBytes(mDefaultsFile, "[CleanDexItems]\r\nfood_tin=Level01\r\nfood_tin_count=9\r\n");
        WriteProfile("profile0.prf", L"A");
        WriteSettings(L"[Main]\r\nProfile=\"A\"\r\n");
        mProfiles = Open();
        ASSERT_TRUE(mProfiles->LoadCurrentProfile());
        mPlayer = std::make_unique<Fen::PlayerInfo>(mProfiles.get());
    }
    std::wstring Deliver(const std::string& kind, const std::string& tag, const std::string& level,
                         const std::string& fact = "") {
        CleanDex dex(*mProfiles, *mPlayer);
        return dex.Deliver(CleanDexDelivery{kind, tag, level, fact}, kKinds, std::cref(kTexts));
    }
    std::unique_ptr<Fen::Profiles> mProfiles;
    // Bound to this test's profiles: a record without them would write into the process-wide
    // profiles, which are saved into the working folder at exit.
    std::unique_ptr<Fen::PlayerInfo> mPlayer;
};

TEST_F(CleanDexTest, TheFirstCatchDiscoversTheKindAndLaterOnesOnlyCount) {
    EXPECT_EQ(Deliver("soda_can", "can", "Level03"), L"New in the Cleandex: Cans. 1 of 2.");
    EXPECT_EQ(mProfiles->GetProfileValue("CleanDexItems", "soda_can"), "Level03");
    EXPECT_EQ(mProfiles->GetProfileValue("CleanDexItems", "soda_can_count"), "1");
    EXPECT_TRUE(mPlayer->mNewItemDiscovered);
    EXPECT_EQ(mProfiles->GetProfileValue("Main", "IsNewItemDiscovered"), "1");

    mPlayer->mNewItemDiscovered = false;
    mProfiles->SetProfileValue("Main", "IsNewItemDiscovered", "0");
    EXPECT_EQ(Deliver("soda_can", "can", "Level05"), L"");
    CleanDex dex(*mProfiles, *mPlayer);
    EXPECT_EQ(dex.DiscoveredIn("soda_can"), "Level03");
    EXPECT_EQ(dex.DeliveredCount("soda_can"), 2);
    EXPECT_FALSE(mPlayer->mNewItemDiscovered);  // nothing new: the buttons stay as they are
    EXPECT_EQ(mProfiles->GetProfileValue("Main", "IsNewItemDiscovered"), "0");

    // The defaults file's entry made nothing known: the tin is a discovery of its own,
    // counted from 1.
    EXPECT_FALSE(dex.IsDiscovered("food_tin"));
    EXPECT_EQ(Deliver("food_tin", "can", "Level07"), L"New in the Cleandex: Cans. 2 of 2.");
    EXPECT_EQ(dex.DeliveredCount("food_tin"), 1);
}

TEST_F(CleanDexTest, Announcements) {
    struct Case {
        const char* what;
        std::string kind, tag, fact;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        // Only garbage kinds count for the " x of y": the toy tag has one.
        {"single kind", "doll", "toy", "", L"New in the Cleandex: Toys."},
        // Unique kinds are never listed but count here.
        {"unique kinds", "time_capsule", "keepsake", "", L"New in the Cleandex: Keepsakes. 1 of 2."},
        {"second unique", "message_bottle", "keepsake", "", L"New in the Cleandex: Keepsakes. 2 of 2."},
        // A special fact wins over the discovery and shows on known kinds too.
        {"special on new kind", "soda_can", "can", "sf_01b", L"Special find! An old pull tab."},
        {"special on known kind", "soda_can", "can", "sf_01b", L"Special find! An old pull tab."},
        {"known kind", "soda_can", "can", "", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(Deliver(c.kind, c.tag, "Level01", c.fact), c.expected) << c.what;
}

TEST_F(CleanDexTest, MissingTextsFallBack) {
    CleanDex dex(*mProfiles, *mPlayer);
    const FakeTexts none({});
    // No type_added: the built-in sentence; the tag's name is what the table answers.
    EXPECT_EQ(dex.Announcement({"doll", "toy", "Level01", ""}, true, kKinds, std::cref(none)),
              L"??? unlocked in Cleandex.");
    // No prefix: the fact alone, without a leading space.
    const FakeTexts factOnly({{{"SpecialFacts", "sf"}, L"A fact."}});
    EXPECT_EQ(dex.Announcement({"doll", "toy", "Level01", "sf"}, false, kKinds, std::cref(factOnly)), L"A fact.");
    // Directives other than the first %s are text, not formats.
    const FakeTexts odd({{{"Interface", "type_added"}, L"%d%% %s %s"}, {{"Tags", "toy"}, L"Toys"}});
    EXPECT_EQ(dex.Announcement({"doll", "toy", "Level01", ""}, true, kKinds, std::cref(odd)), L"%d%% Toys %s");
}

TEST_F(CleanDexTest, RecordsAndTheMarkerSurviveASaveAndReload) {
    Deliver("soda_can", "can", "Level03");
    Deliver("soda_can", "can", "Level04");
    Deliver("doll", "toy", "Level04");
    mPlayer->Save();
    ASSERT_TRUE(mProfiles->SaveCurrentProfile());

    auto reopened = Open();
    ASSERT_TRUE(reopened->LoadCurrentProfile());
    Fen::PlayerInfo player(reopened.get());
    player.Load();
    EXPECT_TRUE(player.mNewItemDiscovered);
    CleanDex dex(*reopened, player);
    EXPECT_EQ(dex.DiscoveredIn("soda_can"), "Level03");
    EXPECT_EQ(dex.DeliveredCount("soda_can"), 2);
    EXPECT_EQ(dex.DiscoveredIn("doll"), "Level04");
    EXPECT_EQ(dex.DeliveredCount("doll"), 1);

    // Looking at the Cleandex clears the marker in memory and in the profile.
    dex.ClearNewItemMarker();
    EXPECT_FALSE(player.mNewItemDiscovered);
    ASSERT_TRUE(reopened->SaveCurrentProfile());
    auto third = Open();
    ASSERT_TRUE(third->LoadCurrentProfile());
    Fen::PlayerInfo again(third.get());
    again.Load();
    EXPECT_FALSE(again.mNewItemDiscovered);
    EXPECT_TRUE(CleanDex(*third, again).IsDiscovered("soda_can"));
}

} // namespace
