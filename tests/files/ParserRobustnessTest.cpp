// Every parser of the file layer takes bytes; random and mutated inputs must never crash
// them, and an accepted archive directory must always lie inside the archive.
#include <gtest/gtest.h>

#include <random>

#include "framework/files/IniDocument.h"
#include "framework/files/IniTable.h"
#include "framework/files/PakFormat.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/XmlFile.h"
#include "tests/files/PakTestUtil.h"

namespace {

// Random bytes drawn mostly from the characters the parsers care about.
std::string Noise(std::mt19937& rng, size_t maxLength) {
    // Characters are taken from this set three times in four and a fully random byte the fourth
    // time; sizeof alphabet - 1 leaves out the terminating null, so a pick never lands on it.
    static const char alphabet[] = "[]=;#/*\\\r\n \t,abcXYZ<>\"'!?&\xFF\xFE\xD8\xDC";
    // The length is uniform over 0 to maxLength inclusive, so empty input is exercised too.
    std::string s(rng() % (maxLength + 1), '\0');
    for (char& c : s) c = (rng() % 4 == 0) ? char(rng()) : alphabet[rng() % (sizeof alphabet - 1)];
    return s;
}

TEST(ParserRobustnessTest, RandomInputNeverBreaksTheParsers) {
    // A fixed seed feeds every run the same 3000 inputs, so the index printed with a failure can
    // be reproduced.
    std::mt19937 rng(1234);
    // Logging is switched off for the loop, since bad input may make the parsers log, and it is
    // switched back on after the loop.
    Fen::Singletone<Fen::ProcessLog>::Instance().SetDebugOutput(false);
    for (int i = 0; i < 3000; ++i) {
        std::string s = Noise(rng, 200);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(s.data());
        Fen::IniDocument doc;
        // Even iterations pass true and odd ones pass false, so both modes are covered. The load,
        // the save and the reload of one iteration always use the same mode.
        doc.LoadFromBytes(bytes, s.size(), i % 2 == 0);
        std::string saved = doc.SaveToBytes(i % 2 == 0);
        Fen::IniDocument again;  // what was saved reads back to the same keys
        again.LoadFromBytes(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), i % 2 == 0);
        ASSERT_EQ(again.GetSectionNamesW(), doc.GetSectionNamesW()) << i;
        // Only the reloaded side gets the L"<missing>" default. A key that the save dropped
        // therefore shows up as a mismatch, not as two equal defaults.
        for (const auto& section : doc.GetSectionNamesW())
            for (const auto& key : doc.GetKeyNamesW(section))
                ASSERT_EQ(again.GetValue(section, key, L"<missing>"), doc.GetValue(section, key)) << i;

        Fen::IniTable table;
        table.LoadFromBytes(s.data(), s.size());
        // The result is discarded; only getting through without a crash matters here.
        for (const auto& section : table.GetSectionNames()) table.GetIntQuad(section, "", {0, 0, 0, 0});

        tinyxml2::XMLDocument xml;
        // The return value is ignored, because refusing noise is an acceptable outcome.
        Fen::ParseXmlBytes(xml, s.data(), s.size(), "noise.xml");
    }
    Fen::Singletone<Fen::ProcessLog>::Instance().SetDebugOutput(true);
}

TEST(ParserRobustnessTest, MutatedArchivesAreRefusedOrStayInBounds) {
    // Every mutation starts from this well-formed archive of two entries: a short text and a
    // 40-byte body.
    std::string good = FenTest::PakBytes({{"Data\\a.ini", "[x]\n"}, {"Data\\b.png", std::string(40, 'p')}});
    std::mt19937 rng(99);
    for (int i = 0; i < 5000; ++i) {
        std::string bytes = good;
        // One to three bytes at random positions are overwritten with random values.
        for (int flips = 1 + rng() % 3; flips > 0; --flips) bytes[rng() % bytes.size()] = char(rng());
        // In about a third of iterations the buffer is also cut to a shorter random length, which
        // may be zero.
        if (rng() % 3 == 0) bytes.resize(rng() % bytes.size());
        std::vector<Fen::PakDirectoryEntry> entries;
        std::string error;
        // A refused archive must give a reason and leave the entry list empty.
        if (!Fen::ParsePakDirectory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), entries, error)) {
            EXPECT_TRUE(entries.empty());
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Widening to uint64_t before the addition keeps start + size from wrapping, so a huge
        // size cannot slip under the bound.
        for (const auto& e : entries) ASSERT_LE(uint64_t(e.mStart) + e.mSize, bytes.size()) << i;
    }
}

} // namespace
