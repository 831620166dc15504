/*
 * Checks IniTable, which lower-cases all section names, keys and values when loading. Queries
 * ignore case. It keeps a cursor: an empty section name means the current section, and an empty
 * key hands out the next comma-separated token of the current key. Values are split on commas,
 * with spaces trimmed from each token but tabs kept.
 */
#include <gtest/gtest.h>

#include "framework/files/IniTable.h"

namespace {

Fen::IniTable Table(const std::string& text) {
    Fen::IniTable t;
    t.LoadFromBytes(text.data(), text.size());
    return t;
}

TEST(IniTableTest, EverythingIsLowerCaseAndQueriesIgnoreCase) {
    // Values are lower-cased too, so the logo path comes back as "data\\images\\logo.png".
    Fen::IniTable t = Table("[Game]\r\nAutoCreatePak = 1\r\nLogo = Data\\Images\\Logo.PNG\r\n");
    EXPECT_EQ(t.GetSectionNames(), std::vector<std::string>{"game"});
    EXPECT_EQ(t.GetKeyNames("GAME"), (std::vector<std::string>{"autocreatepak", "logo"}));
    EXPECT_EQ(t.GetInt("Game", "AutoCreatePak", 0), 1);
    EXPECT_EQ(t.GetString("Game", "Logo"), "data\\images\\logo.png");
}

TEST(IniTableTest, CursorHandsOutTokensInTurn) {
    Fen::IniTable t = Table("[s]\npos = 10, 20\nf = 1.5\nquad = 1,2,3,4,5\n");
    // Naming "s" and "pos" gives the first token, 10, and makes them current. The two empty-name
    // calls then give 20 and, once the tokens are used up, the default -1.
    EXPECT_EQ(t.GetInt("s", "pos", -1), 10);
    EXPECT_EQ(t.GetInt("", "", -1), 20);
    EXPECT_EQ(t.GetInt("", "", -1), -1);
    EXPECT_EQ(t.GetInt("", "pos", -1), 10);  // naming the key again restarts its cursor
    EXPECT_FLOAT_EQ(t.GetFloat("", "f", 0), 1.5f);
    // GetIntQuad takes four tokens, 1 to 4. With only "5" left the next quad call gives its
    // default, and that token is still there for the following GetInt.
    EXPECT_EQ(t.GetIntQuad("", "quad", {0, 0, 0, 0}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(t.GetIntQuad("", "", {9, 9, 9, 9}), (std::array<int, 4>{9, 9, 9, 9}));  // one left
    EXPECT_EQ(t.GetInt("", "", -1), 5);
    // A missing key clears the current key; a missing section gives defaults.
    EXPECT_EQ(t.GetInt("", "nothing", -1), -1);
    // The missing key cleared the current key, so an empty key name finds nothing.
    EXPECT_EQ(t.GetInt("", "", -1), -1);
    EXPECT_EQ(t.GetInt("other", "pos", -2), -2);

    Fen::IniTable fresh = Table("[s]\nk=1\n");
    // An empty section name before any section has been named finds nothing, even though [s]
    // exists.
    EXPECT_EQ(fresh.GetInt("", "k", -3), -3);  // no current section yet
}

TEST(IniTableTest, LinesHeadersAndTokens) {
    Fen::IniTable t = Table(
        "orphan = 1\n"
        "[first]\n"
        "list = a , B ,c\n"
        "tabs =\ta\t, b\n"
        "no equals sign\n"
        "empty =\n"
        "[ spaced ]\n"
        "x=1\n"
        "[first]\n"
        "list = again\n"
        "junk [x] = 2\n");
    // "orphan" comes before any header and makes no section. The spaces inside "[ spaced ]" stay
    // in the name, the text in brackets on the "junk" line becomes section "x", and the repeated
    // [first] adds no section.
    EXPECT_EQ(t.GetSectionNames(), (std::vector<std::string>{"first", " spaced ", "x"}));
    EXPECT_EQ(t.GetString("first", "list"), "again");
    // Tokens are split on commas and spaces are trimmed, but the tabs around "a" are kept.
    EXPECT_EQ(t.GetList("first", "tabs"), (std::vector<std::string>{"\ta\t", "b"}));
    EXPECT_TRUE(t.GetList("first", "empty").empty());
    EXPECT_EQ(t.GetInt("first", "empty", 7), 7);
    // "no equals sign" is not a key, and the second "list" line replaced the first value rather
    // than adding a key.
    EXPECT_EQ(t.GetKeyNames("first"), (std::vector<std::string>{"list", "tabs", "empty"}));
    EXPECT_EQ(t.GetInt(" spaced ", "x", 0), 1);

    Fen::IniTable u = Table("[s]\nlist = a , B ,c\n");
    // GetString joins the lower-cased tokens with bare commas, so "a , B ,c" becomes "a,b,c".
    EXPECT_EQ(u.GetString("s", "list"), "a,b,c");
    EXPECT_EQ(u.GetString("s", "missing"), "");
    EXPECT_TRUE(u.GetList("s", "missing").empty());
    // Selecting a section that does not exist adds it under its lower-cased name.
    u.SelectSection("NEW");
    EXPECT_EQ(u.GetSectionNames(), (std::vector<std::string>{"s", "new"}));
}

TEST(IniTableTest, MissingFileLeavesTableEmpty) {
    Fen::IniTable t;
    EXPECT_FALSE(t.Load("data\\no-such.ini"));
    EXPECT_TRUE(t.GetSectionNames().empty());
    EXPECT_EQ(t.GetInt("game", "x", 3), 3);
}

} // namespace
