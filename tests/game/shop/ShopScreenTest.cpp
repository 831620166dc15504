// The shop: which buy buttons the money and the six-piece limit leave open, what a
// purchase costs and what back pays back, play refused while a required piece is missing,
// and what the level is handed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files/GameIni.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/shop/NeddedBonusesDialog.h"
#include "src/ui/TutorialDialog.h"
#include "tests/game/shop/ShopTestFixture.h"

namespace FenTest {
namespace {

using Fen::ShopScreen;

// Short names for the piece numbers used below; from the layer names in these tests, EcoClock is
// 7, Scientist 8 and EcoFilter 10.
constexpr int kSafeNet = Fen::SafeNet, kTitanClaw = Fen::TitanClaw, kEcoClock = Fen::EcoClock,
              kScientist = Fen::Scientist, kEcoAnalyzer = Fen::EcoAnalyzer, kEcoFilter = Fen::EcoFilter;

// Every piece costs 1000 but where Level05 says otherwise.
const char* const kPrices =
    "[default]\nCleanLight=1000\nSafeNet=1000\nHQRecycler=1000\nSonarArm=1000\nIntelliClaw=1000\n"
    "TitanClaw=1000\nEcoClock=1000\nScientist=1000\nEcoAnalyzer=1000\nEcoFilter=1000\n"
    "[Level05]\nSafeNet=150\nScientist=50\nEcoAnalyzer=60\n";

// Turns a brace list into a vector, so it compares directly with what ForSale returns; an empty
// list gives an empty vector.
std::vector<int> Numbers(std::initializer_list<int> n) { return n; }

TEST_F(ShopTest, ButtonsOpenOnlyForWhatTheMoneyPaysAndAPurchaseIsPaidFromThePlayersMoney) {
    WriteData("price.ini", kPrices);
    // With 100 money and Level05's prices (SafeNet 150, Scientist 50, EcoAnalyzer 60, every other
    // piece 1000), only Scientist and EcoAnalyzer can be paid for.
    Start(100);
    ShopScreen* shop = Open("Level05");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->LevelName(), "Level05");
    EXPECT_EQ(shop->MusicName(), "do_not_change_music");
    EXPECT_EQ(shop->Money(), 100);
    // 150 for SafeNet is more than 100.
    EXPECT_EQ(ForSale(*shop), Numbers({kScientist, kEcoAnalyzer}));
    // eq_08 is slot 8's bought picture, which stays hidden until Scientist is bought.
    EXPECT_FALSE(Shows(*shop, "lock/eq_08"));
    // A button that cannot be pressed does not look like one that can.
    Fen::LayerLayout& layout = *shop->GetLayout();
    // A disabled buy button does not take the layout's buy_in picture as its normal image, while
    // an open one does.
    EXPECT_NE(shop->GetButton(ShopScreen::BuyId(kSafeNet))->mNormalImage,
              layout.FindLayer("buttons/buy_2/buy_in")->GetImage());
    EXPECT_EQ(shop->GetButton(ShopScreen::BuyId(kScientist))->mNormalImage,
              layout.FindLayer("buttons/buy_8/buy_in")->GetImage());

    // A click on a button the money does not reach does nothing.
    Fen::WidgetManager& wm = *mApp->GetWidgetManager();
    // x is 10 pixels into the slot and y 110 is inside the 40 by 20 button at y 100; the click is
    // a move, a press and a release.
    const int safeNetX = SlotX(kSafeNet) + 10;
    wm.OnMouseMove(safeNetX, 110);
    wm.OnMousePress(safeNetX, 110, 1);
    wm.OnMouseRelease(safeNetX, 110, 1);
    EXPECT_FALSE(shop->IsBought(kSafeNet));
    EXPECT_EQ(shop->Money(), 100);

    // Scientist for 50, clicked: 50 are left, too little for EcoAnalyzer at 60.
    const int scientistX = SlotX(kScientist) + 10;
    wm.OnMouseMove(scientistX, 110);
    wm.OnMousePress(scientistX, 110, 1);
    wm.OnMouseRelease(scientistX, 110, 1);
    EXPECT_TRUE(shop->IsBought(kScientist));
    EXPECT_EQ(shop->Money(), 50);
    EXPECT_EQ(Player().mMoney, 50);
    // Once Scientist is bought, its bought picture shows.
    EXPECT_TRUE(Shows(*shop, "lock/eq_08"));
    // 100 - 50 leaves 50, below EcoAnalyzer's 60, so no buy button is left open.
    EXPECT_EQ(ForSale(*shop), Numbers({}));
    // Calling Buy directly is refused as well, so the check is not only in the button click.
    shop->Buy(kEcoAnalyzer);  // refused: the button is off
    EXPECT_FALSE(shop->IsBought(kEcoAnalyzer));
    EXPECT_EQ(Player().mMoney, 50);

    // The spent money reaches the profile with the next save of progress.
    Fen::Progress::Instance().Save();
    // The profile's CleanBucks holds the new balance only after Progress saves.
    EXPECT_EQ(Fen::Profiles::Instance().GetProfileValue("Levels", "CleanBucks"), "50");
}

TEST_F(ShopTest, SixPiecesLockTheOtherFourAndFiveDoNot) {
    // Without a price list every piece costs 0, so only the six-piece limit can close a button.
    Start(0);  // no price list: everything is free
    ShopScreen* shop = Open("Level05");
    ASSERT_TRUE(shop);
    for (int n = 1; n <= 5; ++n) shop->Buy(n);
    EXPECT_EQ(ForSale(*shop), Numbers({6, 7, 8, 9, 10}));
    for (int n = 6; n <= 10; ++n) {
        EXPECT_FALSE(shop->IsLocked(n)) << n;
        // Lock layer names pad the slot number to two digits: 7 gives lock_07 and 10 gives
        // lock_10.
        EXPECT_FALSE(Shows(*shop, "lock/lock_" + std::string(n < 10 ? "0" : "") + std::to_string(n))) << n;
    }

    // The sixth purchase reaches the limit: pieces 6, 8, 9 and 10 become locked, EcoClock stays
    // shown as bought, and a seventh Buy is refused.
    shop->Buy(kEcoClock);
    EXPECT_EQ(shop->BoughtCount(), 6);
    EXPECT_EQ(ForSale(*shop), Numbers({}));
    for (int n : {6, 8, 9, 10}) {
        EXPECT_TRUE(shop->IsLocked(n)) << n;
        EXPECT_TRUE(Shows(*shop, "lock/lock_" + std::string(n < 10 ? "0" : "") + std::to_string(n))) << n;
    }
    EXPECT_FALSE(shop->IsLocked(kEcoClock));
    EXPECT_FALSE(Shows(*shop, "lock/lock_07"));
    shop->Buy(kEcoFilter);
    EXPECT_EQ(shop->BoughtCount(), 6);
}

TEST_F(ShopTest, BackPaysTheWholeVisitBackAndLeadsToTheMap) {
    WriteData("price.ini", kPrices);
    Start(1500);
    ShopScreen* shop = Open("Level05");
    ASSERT_TRUE(shop);
    shop->Buy(kSafeNet);
    shop->Buy(kTitanClaw);
    // The visit has spent 150 + 1000, so 350 is left.
    EXPECT_EQ(Player().mMoney, 1500 - 150 - 1000);
    // Back restores the money held at entry (1500), shows the map once and starts no level.
    shop->OnButtonReleased(ShopScreen::ID_BACK, 1);
    EXPECT_EQ(mShopApp->mMaps, 1);
    EXPECT_TRUE(mShopApp->mLevels.empty());
    EXPECT_EQ(Player().mMoney, 1500);

    // The next visit starts from the money before the first; Escape leaves like back.
    shop = Open("Level05");
    // MoneyAtEntry on the new visit is the refunded 1500; Escape refunds Scientist and leads to
    // the map, as Back does.
    EXPECT_EQ(shop->MoneyAtEntry(), 1500);
    shop->Buy(kScientist);
    shop->OnKeyPress(Fen::KEYCODE_ESCAPE);
    EXPECT_EQ(mShopApp->mMaps, 2);
    EXPECT_EQ(Player().mMoney, 1500);
}

TEST_F(ShopTest, WithAllBonusEnabledEverythingIsFreeAndForSaleUpToSixPieces) {
    const char gameIni[] = "[Game]\nAllBonusEnabled=1\n";
    // AllBonusEnabled in the game ini is read when ShopScreen is constructed; once the table is
    // cleared, a new screen has the flag off. OpenAllEnabled sets the flag directly.
    Fen::GameIniTable().LoadFromBytes(gameIni, sizeof gameIni - 1);
    EXPECT_TRUE(ShopScreen("Level05").mAllEnabled);
    Fen::GameIniTable().Clear();
    EXPECT_FALSE(ShopScreen("Level05").mAllEnabled);

    WriteData("price.ini", kPrices);
    WriteData("DisabledBonuses.ini", "[Level05]\nCleanLight=1\n");
    Start(0);
    ShopScreen* shop = OpenAllEnabled("Level05");
    ASSERT_TRUE(shop);
    // CleanLight is locked by DisabledBonuses, yet its button is open too.
    EXPECT_EQ(ForSale(*shop), Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // the lock too
    for (int n = 1; n <= 5; ++n) shop->Buy(n);
    EXPECT_EQ(Player().mMoney, 0);
    // Pieces already bought keep their buttons open, and the 1000 prices take no money.
    EXPECT_EQ(ForSale(*shop).size(), 10u);  // bought ones stay open
    shop->Buy(kEcoFilter);
    // The sixth piece still closes every button, even with the flag on.
    EXPECT_EQ(ForSale(*shop), Numbers({}));
    EXPECT_EQ(shop->BoughtCount(), 6);
    EXPECT_EQ(Player().mMoney, 0);
}

TEST_F(ShopTest, PlayIsRefusedWhileARequiredPieceIsMissingAndTheNoteCountsWhatIs) {
    WriteData("price.ini", kPrices);
    // Spaces around the equals sign are accepted; the level needs EcoFilter and TitanClaw.
    WriteData("Levels.ini", "[Level17]\nNeededBonuses = EcoFilter,TitanClaw\n");
    Start(5000);
    ShopScreen* shop = Open("Level17");
    ASSERT_TRUE(shop);
    Fen::NeddedBonusesDialog* note = shop->NeededDialog();
    ASSERT_TRUE(note);
    // The tip was read before: the note shows as the shop opens.
    EXPECT_TRUE(note->IsOpen());
    // Missing pieces are listed in piece order, so TitanClaw comes before EcoFilter (10).
    EXPECT_EQ(note->Missing(), Numbers({kTitanClaw, kEcoFilter}));
    note->OnButtonReleased(Fen::NeddedBonusesDialog::kOkId);
    EXPECT_FALSE(note->IsOpen());

    shop->Buy(kTitanClaw);
    // With EcoFilter still missing, Play starts no level and opens the note again with only that
    // piece.
    shop->OnButtonReleased(ShopScreen::ID_PLAY, 1);
    EXPECT_TRUE(mShopApp->mLevels.empty());
    EXPECT_TRUE(note->IsOpen());
    EXPECT_EQ(note->MissingCount(), 1);
    EXPECT_EQ(note->Missing(), Numbers({kEcoFilter}));
    note->Close();

    shop->Buy(kEcoFilter);
    // With both pieces bought, Play starts Level17 with them, and 5000 - 1000 - 1000 = 3000 stays
    // spent.
    EXPECT_TRUE(shop->Play());
    ASSERT_EQ(mShopApp->mLevels.size(), 1u);
    EXPECT_EQ(mShopApp->mLevels[0].first, "Level17");
    EXPECT_TRUE(mShopApp->mLevels[0].second.Has(kEcoFilter) && mShopApp->mLevels[0].second.Has(kTitanClaw));
    EXPECT_EQ(Player().mMoney, 3000);  // the money stays spent
}

TEST_F(ShopTest, ALevelRequiringALockedPieceCanNeverStart) {
    WriteData("Levels.ini", "[Level17]\nNeededBonuses=EcoFilter\n");
    WriteData("DisabledBonuses.ini", "[Level17]\nEcoFilter=1\n");
    Start(100000);
    ShopScreen* shop = Open("Level17");
    ASSERT_TRUE(shop);
    // The lock table wins over the requirement: the lock picture shows, Buy is refused, and Play
    // fails however much money or other equipment the player has.
    EXPECT_TRUE(shop->IsLocked(kEcoFilter));
    EXPECT_TRUE(Shows(*shop, "lock/lock_10"));
    shop->Buy(kEcoFilter);
    EXPECT_FALSE(shop->IsBought(kEcoFilter));
    for (int n = 1; n <= 5; ++n) shop->Buy(n);
    EXPECT_FALSE(shop->Play());
    EXPECT_TRUE(mShopApp->mLevels.empty());
    EXPECT_EQ(shop->NeededDialog()->Missing(), Numbers({kEcoFilter}));
}

TEST_F(ShopTest, TheLevelGetsWhatWasBoughtAndLevel06bGetsSafeNetForFree) {
    struct Case {
        const char* level;
        std::vector<int> bought;
        std::vector<int> brought;
        bool anyBought;
        bool safeNetGiven;
    };
    // Level06b gets SafeNet marked as given without a purchase, so AnyBought stays false when
    // nothing is bought; Level05 gives nothing.
    const Case cases[] = {
        {"Level06b", {}, {kSafeNet}, false, true},
        {"Level06b", {kEcoClock}, {kSafeNet, kEcoClock}, true, true},
        {"Level05", {kSafeNet, kEcoClock}, {kSafeNet, kEcoClock}, true, false},
        {"Level05", {}, {}, false, false},
    };
    Start(0);
    for (const Case& c : cases) {
        ShopScreen* shop = Open(c.level);
        ASSERT_TRUE(shop);
        for (int n : c.bought) shop->Buy(n);
        // The list is cleared before each play, so entry 0 is always this case's level.
        mShopApp->mLevels.clear();
        shop->OnButtonReleased(ShopScreen::ID_PLAY, 1);
        ASSERT_EQ(mShopApp->mLevels.size(), 1u) << c.level;
        const Fen::Equipment& e = mShopApp->mLevels[0].second;
        std::vector<int> brought;
        for (int n = 1; n <= Fen::kEquipmentCount; ++n)
            if (e.Has(n)) brought.push_back(n);
        EXPECT_EQ(brought, c.brought) << c.level;
        EXPECT_EQ(e.AnyBought(), c.anyBought) << c.level;
        EXPECT_EQ(e.IsGiven(kSafeNet), c.safeNetGiven) << c.level;
    }
}

TEST_F(ShopTest, TheFirstVisitShowsTheTipAndChecksTheRequirementsWhenItCloses) {
    WriteData("Levels.ini", "[Level17]\nNeededBonuses=EcoFilter\n");
    // The tip is left unread this time.
    Start(0, false);
    ShopScreen* shop = Open("Level17");
    ASSERT_TRUE(shop && shop->Tutorial());
    EXPECT_EQ(shop->Tutorial()->Key(), "Shop");
    EXPECT_EQ(shop->Tutorial()->TextItem(), "text_shop");
    // The needed note waits while the tip is open and opens only when the tip's OK closes it;
    // closing also records Tutorials/Shop = 1.
    EXPECT_FALSE(shop->NeededDialog()->IsOpen());
    shop->Tutorial()->OnButtonReleased(Fen::TutorialDialog::kOkId);
    EXPECT_FALSE(shop->Tutorial());
    EXPECT_TRUE(shop->NeededDialog()->IsOpen());
    EXPECT_EQ(Fen::Profiles::Instance().GetProfileValue("Tutorials", "Shop"), "1");

    shop = Open("Level17");
    // The recorded value skips the tip on the next visit, and the note opens at once.
    EXPECT_FALSE(shop->Tutorial());
    EXPECT_TRUE(shop->NeededDialog()->IsOpen());
}

TEST_F(ShopTest, TooltipsNameWhatAButtonDoesAndShowOnlyWithATooltipBox) {
    WriteData("Levels.ini", "[Level17]\nNeededBonuses=EcoFilter\n");
    Start(0);
    ShopScreen* shop = Open("Level17");
    ASSERT_TRUE(shop);
    // The play tooltip key depends on whether a needed piece is missing; buy ids 1 to 10 share
    // shop_buy, and id 11 has no key.
    EXPECT_EQ(shop->TooltipKey(ShopScreen::ID_PLAY), "shop_needed");  // EcoFilter is missing
    shop->Buy(kEcoFilter);
    EXPECT_EQ(shop->TooltipKey(ShopScreen::ID_PLAY), "shop_play");
    EXPECT_EQ(shop->TooltipKey(ShopScreen::ID_BACK), "shop_back");
    EXPECT_EQ(shop->TooltipKey(ShopScreen::BuyId(1)), "shop_buy");
    EXPECT_EQ(shop->TooltipKey(ShopScreen::BuyId(10)), "shop_buy");
    EXPECT_EQ(shop->TooltipKey(ShopScreen::BuyId(11)), "");
    // This layout has no tooltip box.
    shop->OnGameButtonHover(ShopScreen::ID_BACK, true);
    EXPECT_EQ(shop->TooltipText(), L"");
}

TEST_F(ShopTest, AShopWithoutItsLayoutStillSellsPlaysAndGoesBack) {
    // Without the shop and note layouts there are no buttons, but Buy, Play and Back still work,
    // and Return closes the note.
    fs::remove_all(Gui("Shop"));
    fs::remove_all(Gui("needed_bonuses"));
    WriteData("price.ini", kPrices);
    WriteData("Levels.ini", "[Level05]\nNeededBonuses=Scientist\n");
    Start(100);
    ShopScreen* shop = Open("Level05");
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->GetButton(ShopScreen::BuyId(kScientist)));
    EXPECT_FALSE(shop->Play());
    shop->NeededDialog()->OnKeyPress(Fen::KEYCODE_RETURN);
    EXPECT_FALSE(shop->NeededDialog()->IsOpen());
    // SafeNet's 150 is more than 100, so it is refused; Scientist's 50 leaves 50 and meets the
    // requirement, and Back refunds to 100 even after a successful Play.
    shop->Buy(kSafeNet);  // 150: too dear
    shop->Buy(kScientist);
    EXPECT_EQ(Player().mMoney, 50);
    EXPECT_TRUE(shop->Play());
    shop->Back();
    EXPECT_EQ(Player().mMoney, 100);
}

} // namespace
} // namespace FenTest
