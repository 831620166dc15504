/*
 * Checks the text form of Fen::Guid. A Guid formats as upper-case hex groups of eight, four, four,
 * four and twelve digits, and parses back from either case. It also checks the all-zero value,
 * IsZero and ordering, and what parsing keeps when the text is bad.
 */
#include <gtest/gtest.h>

#include "framework/files/Guid.h"

namespace {

TEST(GuidTest, TextFormRoundTripsAndAcceptsEitherCase) {
    Fen::Guid g;
    g.mData1 = 0xAC7F2B9B;
    g.mData2 = 0xEFB9;
    g.mData3 = 0x4DFD;
    const uint8_t tail[8] = {0xAD, 0x04, 0x83, 0x1E, 0x1B, 0x16, 0x8F, 0x9C};
    // mData4 holds the last eight bytes, which print as the fourth group "AD04" and the fifth
    // group "831E1B168F9C".
    std::copy(tail, tail + 8, g.mData4);
    EXPECT_EQ(Fen::GuidToString(g), "AC7F2B9B-EFB9-4DFD-AD04-831E1B168F9C");
    EXPECT_EQ(Fen::GuidFromString("AC7F2B9B-EFB9-4DFD-AD04-831E1B168F9C"), g);
    EXPECT_EQ(Fen::GuidFromString("ac7f2b9b-efb9-4dfd-ad04-831e1b168f9c"), g);
    EXPECT_EQ(Fen::GuidToString(Fen::Guid()), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Fen::Guid().IsZero());
    EXPECT_FALSE(g.IsZero());
    EXPECT_LT(Fen::Guid(), g);
}

TEST(GuidTest, MalformedTextLeavesUnreadFieldsZero) {
    // The third group is not hex, yet the first two fields are still read and mData3 is left zero;
    // empty text or text with no hex start gives the zero value.
    Fen::Guid g = Fen::GuidFromString("12345678-ABCD-zzzz-0000-000000000000");
    EXPECT_EQ(g.mData1, 0x12345678u);
    EXPECT_EQ(g.mData2, 0xABCD);
    EXPECT_EQ(g.mData3, 0);
    EXPECT_TRUE(Fen::GuidFromString("").IsZero());
    EXPECT_TRUE(Fen::GuidFromString("not a guid").IsZero());
}

} // namespace
