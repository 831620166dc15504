// fentool goal: one goal text through the game's parser, printed as the record it made,
// with the parse errors on standard error.
#include <gtest/gtest.h>

#include "tests/support/ToolRun.h"

namespace {

using FenTest::Fentool;
using FenTest::ToolRun;

TEST(FentoolGoalTest, PrintsTheRecordOfAGoodText) {
    // Parts are joined by '*' and each is a type then its value; the second figure of a pair
    // carries the parsed value, as in weight=0/250.5.
    ToolRun r = Fentool("goal 'weight,250.5*material,iron'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "goal money=0/0 count=0/0 all=0 weight=0/250.5 claws=0/0 tag=- material=iron tag_ex=- "
              "eco_filter=0 living=0/0 no_escape=0 no_thief=0 progress=0 complete=0\n");
    EXPECT_EQ(r.err, "");

    // This goal counts as progressing and complete even though nothing has been done yet.
    ToolRun living = Fentool("goal not_distrib_living,3");
    EXPECT_EQ(living.out,
              "goal money=0/0 count=0/0 all=0 weight=0/0 claws=0/0 tag=- material=- tag_ex=- "
              "eco_filter=0 living=0/3 no_escape=0 no_thief=0 progress=1 complete=1\n");

    // With no level loaded there are no items, so count stays 0/0 while all=1 is set.
    ToolRun all = Fentool("goal count,all");
    EXPECT_NE(all.out.find(" count=0/0 all=1 "), std::string::npos) << "no level: no items" << all.out;
}

TEST(FentoolGoalTest, WritesEachParseErrorToStandardError) {
    // Three faulty parts: a zero amount, an unknown type and a material with no weight part.
    ToolRun r = Fentool("goal 'bucks,0*material,iron*sweep'");
    EXPECT_EQ(r.status, 0);
    // The record is still printed with status 0. The material is kept even though its part was
    // wrong, and the zero amount leaves money at 0/0.
    EXPECT_EQ(r.out,
              "goal money=0/0 count=0/0 all=0 weight=0/0 claws=0/0 tag=- material=iron tag_ex=- "
              "eco_filter=0 living=0/0 no_escape=0 no_thief=0 progress=0 complete=0\n");
    // One header line, then one line per faulty part in the order the parts were written.
    EXPECT_EQ(r.err,
              "Error parsing level goal\n"
              "Part \"bucks\": money must be > 0\n"
              "Condition type not defined\n"
              "Part \"material\" can be used only with part part \"weight\"\n");

    // With no goal text the tool stops with status 2.
    ToolRun usage = Fentool("goal");
    EXPECT_EQ(usage.status, 2);
}

} // namespace
