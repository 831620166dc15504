// What the shop offers for a level: prices (the level's own before the default, a missing
// one free), locks and the required pieces, read from the data files or from text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "src/shop/ShopOffer.h"
#include "tests/game/shop/ShopTestFixture.h"

namespace FenTest {
namespace {

using Fen::ShopOffer;

// Doc widens the narrow text to wide characters before loading it, so a test can feed From price,
// lock and level tables directly instead of writing data files.
std::unique_ptr<Fen::IniDocument> Doc(const std::string& text) {
    auto doc = std::make_unique<Fen::IniDocument>();
    doc->LoadFromText(Fen::WidenBytes(text));
    return doc;
}

TEST(ShopOfferTest, ALevelsOwnPriceComesBeforeTheDefaultAndAMissingOneIsFree) {
    // Level01 overrides four of the five defaults: one with a normal price, one with 0, one with a
    // non-number and one with a negative value.
    auto prices = Doc(
        "[default]\nCleanLight=5000\nSafeNet=4000\nEcoClock=8000\nScientist=6000\nEcoFilter=12000\n"
        "[Level01]\nSafeNet=1500\nEcoClock=0\nScientist=cheap\nEcoFilter=-20\n");
    struct Case {
        const char* level;
        int number;
        int price;
    };
    // Traced: Level01 SafeNet is 1500 from its own section; Level01 CleanLight has no entry there
    // and falls to the default 5000; "level01" does not match "Level01", so SafeNet falls to 4000;
    // 0 and 11 lie outside pieces 1 to 10 and cost nothing.
    const Case cases[] = {
        {"Level01", Fen::SafeNet, 1500},     // the level's own
        {"Level01", Fen::CleanLight, 5000},  // the default
        {"Level01", Fen::EcoClock, 0},       // the level's own, even when 0
        {"Level01", Fen::HQRecycler, 0},     // nowhere: free
        {"Level01", Fen::Scientist, 0},      // not a number: free
        {"Level01", Fen::EcoFilter, 0},      // below nothing: free, never a gain
        {"level01", Fen::SafeNet, 4000},     // section names keep their letter case
        {"Level02", Fen::SafeNet, 4000},
        {"Level02", 0, 0},
        {"Level02", 11, 0},
    };
    for (const Case& c : cases) {
        // Only the price table is passed; the lock and level tables are null and From still builds
        // an offer.
        ShopOffer offer = ShopOffer::From(c.level, prices.get(), nullptr, nullptr);
        EXPECT_EQ(offer.Price(c.number), c.price) << c.level << " " << c.number;
    }
}

TEST(ShopOfferTest, OnlyAOneLocksAPieceForItsLevel) {
    // Level02 sets values 1, 0, "yes" and 2; only the exact 1 locks its piece, and Level03's
    // SafeNet lock does not reach Level02.
    auto locks = Doc("[Level02]\nCleanLight=1\nSafeNet=0\nIntelliClaw=yes\nEcoClock=2\n[Level03]\nSafeNet=1\n");
    ShopOffer offer = ShopOffer::From("Level02", nullptr, locks.get(), nullptr);
    std::set<int> locked;
    // Every piece number from 1 to kEquipmentCount is tried, so a lock on any other piece would
    // show up in the set.
    for (int n = 1; n <= Fen::kEquipmentCount; ++n)
        if (offer.IsLocked(n)) locked.insert(n);
    EXPECT_EQ(locked, std::set<int>{Fen::CleanLight});
}

TEST(ShopOfferTest, RequiredPiecesAreTheEquipmentNamesOfTheList) {
    struct Case {
        const char* value;
        std::set<int> needed;
    };
    // ParseNeeded splits on commas and trims blanks and tabs around each name; a name counts only
    // if it matches exactly, so wrong case, inner spaces, empty and unknown entries are dropped,
    // and the set keeps a repeated name once.
    const Case cases[] = {
        {"EcoFilter", {Fen::EcoFilter}},
        {" \tEcoFilter,TitanClaw \t", {Fen::EcoFilter, Fen::TitanClaw}},
        {"EcoFilter, TitanClaw", {Fen::EcoFilter, Fen::TitanClaw}},  // blanks after a comma too
        {"ecofilter,Titan Claw,,Nothing", {}},                       // exact names only
        {"SafeNet,SafeNet", {Fen::SafeNet}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopOffer::ParseNeeded(c.value), c.needed) << c.value;

    // The two sections differ only in NeededBonuses, so the level table alone decides Needed.
    auto levels = Doc("[Level17]\nBoatKind=barge\nNeededBonuses=EcoFilter\n[Level18]\nBoatKind=barge\n");
    EXPECT_EQ(ShopOffer::From("Level17", nullptr, nullptr, levels.get()).Needed(), std::set<int>{Fen::EcoFilter});
    EXPECT_TRUE(ShopOffer::From("Level18", nullptr, nullptr, levels.get()).Needed().empty());
}

// The fixture is reused for its scratch program folder, mBin, where the data files are written.
class ShopOfferFilesTest : public MenuScreenTest {};

TEST_F(ShopOfferFilesTest, TheOfferIsReadFromTheDataFilesAndMissingFilesOfferEverythingFree) {
    ::testing::internal::CaptureStderr();
    // No data files exist yet, so each of the three reads fails; the failure is reported on stderr
    // with the file's path, and the offer falls back to everything free, unlocked and not needed.
    ShopOffer none = ShopOffer::Load("Level05");
    const std::string text = ::testing::internal::GetCapturedStderr();
    for (const char* file : {"price.ini", "DisabledBonuses.ini", "Levels.ini"})
        EXPECT_NE(text.find(std::string("Can't load file: \"data\\properties\\") + file), std::string::npos)
            << file << "\n" << text;
    for (int n = 1; n <= Fen::kEquipmentCount; ++n) {
        EXPECT_EQ(none.Price(n), 0);
        EXPECT_FALSE(none.IsLocked(n));
    }
    EXPECT_TRUE(none.Needed().empty());

    fs::create_directories(mBin / "data" / "properties");
    // The files are written with CRLF line endings, and Load still reads their values.
    WriteBytes((mBin / "data" / "properties" / "price.ini").string(), "[default]\r\nTitanClaw=8000\r\n");
    WriteBytes((mBin / "data" / "properties" / "DisabledBonuses.ini").string(), "[Level05]\r\nSonarArm=1\r\n");
    WriteBytes((mBin / "data" / "properties" / "Levels.ini").string(), "[Level05]\r\nNeededBonuses=TitanClaw\r\n");
    ShopOffer offer = ShopOffer::Load("Level05");
    EXPECT_EQ(offer.Price(Fen::TitanClaw), 8000);
    EXPECT_TRUE(offer.IsLocked(Fen::SonarArm));
    EXPECT_EQ(offer.Needed(), std::set<int>{Fen::TitanClaw});
}

} // namespace
} // namespace FenTest
