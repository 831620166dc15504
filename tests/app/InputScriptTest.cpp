/*
 * Checks that InputScript parsing skips comments and blank lines, accepts CRLF line ends and
 * non-ASCII text, reports bad lines by number, and sorts entries by time while keeping file order
 * on ties; also checks that TakeDue hands out each due entry exactly once.
 */
#include <gtest/gtest.h>

#include "framework/app/InputScript.h"

namespace Fen {
namespace {

TEST(InputScriptTest, ParsesEventsInTimeOrderAndReportsBadLines) {
    InputScript script;
    std::vector<std::string> errors;
    script.Parse("# a comment\n"
                 "500 click 100 200 right\r\n"
                 "\n"
                 "100 move 10 20\n"
                 "100 char Ünïcode name\n"
                 "oops move 1 2\n"
                 "300\n"
                 "900 quit\n",
                 errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("line 6"), std::string::npos);
    EXPECT_NE(errors[1].find("line 7"), std::string::npos);

    const auto& e = script.Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].verb, "move");  // same time: file order kept
    EXPECT_EQ(e[1].verb, "char");
    EXPECT_EQ(e[1].rest, "Ünïcode name");
    EXPECT_EQ(e[2].verb, "click");
    EXPECT_EQ(e[2].args, (std::vector<std::string>{"100", "200", "right"}));
    EXPECT_EQ(e[3].ms, 900);

    // TakeDue returns the entries whose time is at or before the given one: none at 99, the two at
    // 100, and then the entries at 500 and 900.
    EXPECT_TRUE(script.TakeDue(99).empty());
    EXPECT_EQ(script.TakeDue(100).size(), 2u);
    EXPECT_TRUE(script.TakeDue(100).empty());  // handed out once
    EXPECT_EQ(script.TakeDue(10000).size(), 2u);
    EXPECT_TRUE(script.Finished());
}

} // namespace
} // namespace Fen
