// Level goals: what each goal text parses into (and the log lines of bad texts), how the
// catches and mishaps of a level move a goal, and when it counts as complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/play/LevelGoal.h"
#include "tests/game/play/PlayTestItems.h"

namespace Fen {
namespace {

// The record's fields in fentool's order, for comparing a parse in one line.
std::string Describe(const LevelGoal& g) {
    // Formats every goal field on one line, so a failing case shows the whole parse in one diff;
    // bools and the result of IsComplete() print as 0 or 1, and mProgress prints through %g, so
    // 1.0 reads "1". The 512-byte buffer holds the longest record the cases make, and snprintf
    // cuts off anything longer.
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "money=%d count=%d all=%d weight=%g claws=%d tag=%s material=%s tag_ex=%s eco=%d "
                  "living=%d escape=%d thief=%d progress=%g complete=%d",
                  g.mMoneyTarget, g.mCountTarget, g.mCountAll, double(g.mWeightTarget), g.mClawTarget,
                  g.mTag.c_str(), g.mMaterial.c_str(), g.mTagEx.c_str(), g.mEcoFilter, g.mLivingLimit,
                  g.mNoEscape, g.mNoThief, double(g.mProgress), g.IsComplete());
    return buf;
}

// Each case parses a fresh goal and checks four things: the record it left, the errors Parse
// returned in order, that mCompleteAtStart equals IsComplete() right after parsing, and what went
// to stderr.
TEST(LevelGoalTest, ParsesEveryPartAndReportsEveryMistake) {
    // `record` is the Describe() text expected after parsing, and `errors` is the exact list Parse
    // must return, in order.
    struct Case {
        const char* text;
        const char* record;
        std::vector<std::string> errors;
    };
    // The record of a goal that took nothing from its text. A bad part does not always leave this,
    // though: "weight,5*material," keeps weight=5, "material,iron" keeps material=iron,
    // "not_distrib_living,0" still sets living=1, and "sweep,3*count,2" keeps count=2.
    const std::string none =
        "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=0 escape=0 thief=0 "
        "progress=0 complete=0";
    // Blanks around parts and params are dropped, and empty parts are skipped, so " count , 6 **
    // tag,bottle*" parses as count 6 with tag bottle. The three "not" parts start at progress=1
    // and complete=1, while every other goal starts at 0. A bare "not_distrib_living" gives
    // living=1.
    const Case cases[] = {
        {"count,10", "money=0 count=10 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=0 escape=0 "
                     "thief=0 progress=0 complete=0", {}},
        {" count , 6 ** tag,bottle*", "money=0 count=6 all=0 weight=0 claws=0 tag=bottle material= tag_ex= eco=0 "
                                      "living=0 escape=0 thief=0 progress=0 complete=0", {}},
        {"bucks,4500*eco_filter", "money=4500 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=1 "
                                  "living=0 escape=0 thief=0 progress=0 complete=0", {}},
        {"weight,12.5*material,iron", "money=0 count=0 all=0 weight=12.5 claws=0 tag= material=iron tag_ex= "
                                      "eco=0 living=0 escape=0 thief=0 progress=0 complete=0", {}},
        {"count,all", "money=0 count=0 all=1 weight=0 claws=0 tag= material= tag_ex= eco=0 living=0 escape=0 "
                      "thief=0 progress=0 complete=0", {}},
        {"claw,15", "money=0 count=0 all=0 weight=0 claws=15 tag= material= tag_ex= eco=0 living=0 escape=0 "
                    "thief=0 progress=0 complete=0", {}},
        {"tag_ex,hidden", "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex=hidden eco=0 living=0 "
                          "escape=0 thief=0 progress=0 complete=0", {}},
        {"not_distrib_living", "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=1 "
                               "escape=0 thief=0 progress=1 complete=1", {}},
        {"not_distrib_living,3", "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=3 "
                                 "escape=0 thief=0 progress=1 complete=1", {}},
        {"not_esqape_generated*tag,can", "money=0 count=0 all=0 weight=0 claws=0 tag=can material= tag_ex= eco=0 "
                                         "living=0 escape=1 thief=0 progress=1 complete=1", {}},
        {"not_thief_trash", "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=0 "
                            "escape=0 thief=1 progress=1 complete=1", {}},
        {"bucks,0", none.c_str(), {"Part \"bucks\": money must be > 0"}},
        {"bucks", none.c_str(), {"Part \"bucks\": there must be 2 params"}},
        {"count,-3", none.c_str(), {"Part \"count\": items count must be > 0 or \"all\""}},
        {"count,ten", none.c_str(), {"Part \"count\": items count must be > 0 or \"all\""}},
        {"count,1,2", none.c_str(), {"Part \"count\": there must be 2 params"}},
        {"weight,0", none.c_str(), {"Part \"weight\": items weight must be > 0"}},
        {"weight", none.c_str(), {"Part \"weight\": there must be 2 params"}},
        {"claw,0", none.c_str(), {"Part \"claw\": deploy claw count be > 0"}},
        {"claw", none.c_str(), {"Part \"claw\": there must be 2 params"}},
        {"tag,", none.c_str(), {"Part \"tag\": tag name must not be void string"}},
        {"tag", none.c_str(), {"Part \"tag\": there must be 2 params"}},
        {"tag_ex, ", none.c_str(), {"Part \"tag_ex\": tag_ex (object tag) name must not be void string"}},
        {"tag_ex,a,b", none.c_str(), {"Part \"tag_ex\": there must be 2 params"}},
        {"weight,5*material,",
         "money=0 count=0 all=0 weight=5 claws=0 tag= material= tag_ex= eco=0 living=0 escape=0 thief=0 "
         "progress=0 complete=0",
         {"Part \"material\": material name must not be void string"}},
        {"material,iron", "money=0 count=0 all=0 weight=0 claws=0 tag= material=iron tag_ex= eco=0 living=0 "
                          "escape=0 thief=0 progress=0 complete=0",
         {"Part \"material\" can be used only with part part \"weight\""}},
        {"not_distrib_living,1,2", none.c_str(), {"Part \"not_distrib_living\": there must be 1 or 2 param"}},
        {"not_distrib_living,0", "money=0 count=0 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=1 "
                                 "escape=0 thief=0 progress=1 complete=1",
         {"Part \"not_distrib_living\": hits count must be > 0"}},
        {"not_esqape_generated,1", none.c_str(), {"Part \"not_esqape_generated\": there must be 1 param"}},
        {"not_thief_trash,x", none.c_str(), {"Part \"not_thief_trash\": there must be 1 param"}},
        {"eco_filter,1", none.c_str(), {"Part \"eco_filter\": there must be 1 param"}},
        {"sweep,3*count,2", "money=0 count=2 all=0 weight=0 claws=0 tag= material= tag_ex= eco=0 living=0 "
                            "escape=0 thief=0 progress=0 complete=0",
         {"Condition type not defined"}},
        {"", none.c_str(), {"No one condition defined"}},
        {" * ", none.c_str(), {"No one condition defined"}},
    };
    for (const Case& c : cases) {
        LevelGoal goal;
        ::testing::internal::CaptureStderr();
        // Parse both returns its errors and writes them to stderr, so stderr is captured around
        // this call alone.
        std::vector<std::string> errors = goal.Parse(c.text);
        const std::string log = ::testing::internal::GetCapturedStderr();
        // The text is streamed in quotes so that the blank and " * " cases can be told apart in a
        // failure message.
        EXPECT_EQ(Describe(goal), c.record) << '"' << c.text << '"';
        EXPECT_EQ(errors, c.errors) << '"' << c.text << '"';
        // The start state must agree with the parse: complete for the "not" parts and incomplete
        // for the rest.
        EXPECT_EQ(goal.mCompleteAtStart, goal.IsComplete()) << c.text;
        if (!c.errors.empty()) {
            // A text with mistakes logs one "Error parsing level goal" line and also each error
            // text.
            EXPECT_NE(log.find("Error parsing level goal"), std::string::npos) << log;
            for (const std::string& e : c.errors) EXPECT_NE(log.find(e), std::string::npos) << log;
        } else {
            // A text without mistakes must log no error header at all.
            EXPECT_EQ(log.find("Error parsing level goal"), std::string::npos) << log;
        }
    }
}

class GoalEvents : public ::testing::Test {
protected:
    // Fails the test on any parse error and hooks mOnFailed so that every failure adds 1 to
    // mFailures. The lambda captures the fixture, not the goal, so the copy returned by value
    // still counts into this fixture's mFailures.
    LevelGoal Parsed(const std::string& text) {
        LevelGoal g;
        EXPECT_TRUE(g.Parse(text).empty()) << text;
        g.mOnFailed = [this] { ++mFailures; };
        return g;
    }
    // Owns the kinds and items that each test hands to its goals, so they live for the whole test.
    FenTest::PlayItems mItems;
    // Counts across every goal of one test. This is why the "not" test expects 1, then 2, then 3.
    int mFailures = 0;
};

// Only items with tag "bottle" count. A can and a null item (a bonus) return "", and each counted
// item returns "1". After the first bottle, progress is 1/2 = 0.5. After three, mCount is 3 while
// progress stays clamped at 1, and the status shows the raw "3/2".
TEST_F(GoalEvents, CountsOnlyTheItemsItAsksForAndCompletesAtItsTarget) {
    auto* bottle = mItems.Kind("wine_bottle", "bottle", 20);
    auto* can = mItems.Kind("soda_can", "can", 10);
    LevelGoal goal = Parsed("count,2*tag,bottle");
    EXPECT_EQ(goal.OnCollected(mItems.Item(can), 100, 0), "");
    EXPECT_EQ(goal.OnCollected(nullptr, 500, 0), "") << "a bonus is no item";
    EXPECT_EQ(goal.OnCollected(mItems.Item(bottle), 200, 0), "1");
    EXPECT_FLOAT_EQ(goal.mProgress, 0.5f);
    EXPECT_FALSE(goal.IsComplete());
    goal.OnCollected(mItems.Item(bottle), 200, 0);
    goal.OnCollected(mItems.Item(bottle), 200, 0);
    EXPECT_EQ(goal.mCount, 3);
    EXPECT_EQ(goal.mProgress, 1.0f) << "clamped";
    EXPECT_TRUE(goal.IsComplete());
    EXPECT_EQ(goal.StatusText(), L"3/2");
}

// The second argument is the catch's money and the third is its filter part. A bucks goal adds 150
// and then the 500 of a null item, giving 650; progress is 650/1000 = 0.65. The eco_filter goal
// adds only the 50 and ignores the null item.
TEST_F(GoalEvents, MoneyGoalsCountBonusesAndEcoFilterGoalsOnlyTheFilterPart) {
    auto* can = mItems.Kind("soda_can", "can", 10);
    LevelGoal bucks = Parsed("bucks,1000");
    LevelGoal filter = Parsed("bucks,100*eco_filter");
    EXPECT_EQ(bucks.OnCollected(mItems.Item(can), 150, 50), "150");
    EXPECT_EQ(filter.OnCollected(mItems.Item(can), 150, 50), "50");
    EXPECT_EQ(bucks.OnCollected(nullptr, 500, 0), "500") << "a skill bonus counts for money";
    EXPECT_EQ(filter.OnCollected(nullptr, 500, 0), "") << "but not as filter money";
    EXPECT_EQ(bucks.mMoney, 650);
    EXPECT_FLOAT_EQ(bucks.mProgress, 0.65f);
    EXPECT_EQ(bucks.StatusText(), L"$650/$1000");
    EXPECT_EQ(filter.mMoney, 50);
}

// A whole-item weight is the sum of the kind's materials: the radiator gives 30 + 2 = 32. A
// material goal adds only that material's share, 30, which is 30/60 = 0.5 of its target. The bag
// adds 0.04 to the whole goal, shown as "0.0", for a total of 32.04/64, and nothing to the iron
// goal.
TEST_F(GoalEvents, WeightGoalsWeighTheWholeItemOrOneMaterial) {
    auto* radiator = mItems.Kind("radiator", "scrap", 40, ITEM_GARBAGE, {{"iron", 30.0f}, {"paint", 2.0f}});
    auto* bag = mItems.Kind("carrier_bag", "bag", 5, ITEM_GARBAGE, {{"plastic", 0.04f}});
    LevelGoal all = Parsed("weight,64");
    LevelGoal iron = Parsed("weight,60*material,iron");
    EXPECT_EQ(all.OnCollected(mItems.Item(radiator), 400, 0), "32");
    EXPECT_EQ(iron.OnCollected(mItems.Item(radiator), 400, 0), "30");
    EXPECT_EQ(all.OnCollected(mItems.Item(bag), 50, 0), "0.0") << "a light item still shows what it weighed";
    EXPECT_EQ(iron.OnCollected(mItems.Item(bag), 50, 0), "") << "no iron in it";
    EXPECT_NEAR(all.mProgress, 32.04f / 64.0f, 1e-5);
    EXPECT_FLOAT_EQ(iron.mProgress, 0.5f);
}

// The items tagged "hidden" are two phones, a doll and a generator doll; the can has no tag_ex.
// TakeLevelItems counts the three that are not generators and groups them into two kinds, with the
// phone first and 2 of it left. Each catch lowers its kind's count, and the kind leaves the list
// at zero.
TEST_F(GoalEvents, AHiddenItemsGoalListsItsKindsAndCrossesThemOff) {
    auto* phone = mItems.Kind("mobile_phone", "electronics", 30);
    auto* doll = mItems.Kind("doll", "toy", 20);
    auto* can = mItems.Kind("soda_can", "can", 10);
    Dragable* phone1 = mItems.Item(phone, "hidden");
    Dragable* phone2 = mItems.Item(phone, "hidden");
    Dragable* dollItem = mItems.Item(doll, "hidden");
    mItems.Item(can);
    Dragable* generator = mItems.Item(doll, "hidden");
    generator->mIsGenerator = true;

    LevelGoal goal = Parsed("tag_ex,hidden");
    goal.TakeLevelItems(mItems.All());
    EXPECT_EQ(goal.mCountTarget, 3) << "generators are no item to catch";
    ASSERT_EQ(goal.Hidden().size(), 2u);
    EXPECT_EQ(goal.Hidden()[0].mKind, "mobile_phone");
    EXPECT_EQ(goal.Hidden()[0].mLeft, 2);

    EXPECT_EQ(goal.OnCollected(phone1, 300, 0), "1");
    EXPECT_EQ(goal.Hidden()[0].mLeft, 1);
    goal.OnCollected(dollItem, 200, 0);
    ASSERT_EQ(goal.Hidden().size(), 1u) << "a kind found in full leaves the list";
    goal.OnCollected(phone2, 300, 0);
    EXPECT_TRUE(goal.Hidden().empty());
    EXPECT_TRUE(goal.IsComplete());

    // No item carries "loot", yet the explicit count of 1 survives TakeLevelItems.
    LevelGoal loot = Parsed("count,1*tag_ex,loot");
    loot.TakeLevelItems(mItems.All());
    EXPECT_EQ(loot.mCountTarget, 1) << "a goal with its own count keeps it";
}

// With count "all", the target is the number of garbage items: the five cans, not the ITEM_LIVING
// fish. After three catches, two thefts lower the target to 3, which completes the goal. Further
// thefts stop at 0, and since the goal has no theft part, nothing fails.
TEST_F(GoalEvents, CountAllFollowsTheGarbageLeftAfterThefts) {
    auto* can = mItems.Kind("soda_can", "can", 10);
    auto* fish = mItems.Kind("perch", "fish", 20, ITEM_LIVING);
    std::vector<Dragable*> cans;
    for (int i = 0; i < 5; ++i) cans.push_back(mItems.Item(can));
    mItems.Item(fish);
    LevelGoal goal = Parsed("count,all");
    goal.TakeLevelItems(mItems.All());
    EXPECT_EQ(goal.mCountTarget, 5);
    for (int i = 0; i < 3; ++i) goal.OnCollected(cans[size_t(i)], 100, 0);
    EXPECT_FALSE(goal.IsComplete());
    goal.OnItemStolen();
    goal.OnItemStolen();
    EXPECT_EQ(goal.mCountTarget, 3) << "two lower";
    EXPECT_TRUE(goal.IsComplete()) << "everything left is aboard";
    for (int i = 0; i < 5; ++i) goal.OnItemStolen();
    EXPECT_EQ(goal.mCountTarget, 0) << "never below 0";
    EXPECT_EQ(mFailures, 0);
}

// Three creature hits are allowed. After two, progress is the part still unspent, (3 - 2)/3, the
// status reads "2/3", and the goal is still complete. The third hit fails it once and shows
// "Failed". A theft fails not_thief_trash at once. The escape part fails only for an escaped item
// of its own tag "can", so the bag passes.
TEST_F(GoalEvents, TheNotPartsStartCompleteAndFailAtTheirLimit) {
    LevelGoal living = Parsed("not_distrib_living,3");
    living.OnCreatureHit();
    living.OnCreatureHit();
    EXPECT_NEAR(living.mProgress, 1.0f / 3.0f, 1e-6);
    EXPECT_TRUE(living.IsComplete());
    EXPECT_EQ(living.StatusText(), L"2/3");
    EXPECT_EQ(mFailures, 0) << "two hits of three do not fail it";
    living.OnCreatureHit();
    EXPECT_FALSE(living.IsComplete());
    EXPECT_EQ(mFailures, 1);
    EXPECT_EQ(living.StatusText(), L"Failed");

    LevelGoal thief = Parsed("not_thief_trash");
    EXPECT_TRUE(thief.mCompleteAtStart);
    thief.OnItemStolen();
    EXPECT_TRUE(thief.mStolen);
    EXPECT_FALSE(thief.IsComplete());
    EXPECT_EQ(mFailures, 2);

    auto* can = mItems.Kind("soda_can", "can", 10);
    auto* bag = mItems.Kind("carrier_bag", "bag", 5);
    LevelGoal escape = Parsed("not_esqape_generated*tag,can");
    escape.OnGeneratedEscaped(mItems.Item(bag));
    EXPECT_TRUE(escape.IsComplete()) << "another tag may escape";
    escape.OnGeneratedEscaped(mItems.Item(can));
    EXPECT_TRUE(escape.mEscaped);
    EXPECT_FALSE(escape.IsComplete());
    EXPECT_EQ(mFailures, 3);

    // Goals without those parts ignore the events.
    LevelGoal count = Parsed("count,3");
    // Each event below matches a part that this count goal lacks, so its progress stays 0 and the
    // shared failure count stays at 3.
    count.OnCreatureHit();
    count.OnItemStolen();
    count.OnGeneratedEscaped(mItems.Item(can));
    EXPECT_EQ(count.mProgress, 0.0f);
    EXPECT_EQ(mFailures, 3);
}

// Every shot counts toward a claw goal and returns "1", and a goal without a claw part returns "".
// Four shots reach the target of 4.
TEST_F(GoalEvents, ClawsCountEveryShot) {
    LevelGoal claws = Parsed("claw,4");
    LevelGoal other = Parsed("count,4");
    EXPECT_EQ(claws.OnClawFired(), "1");
    EXPECT_EQ(other.OnClawFired(), "");
    for (int i = 0; i < 3; ++i) claws.OnClawFired();
    EXPECT_TRUE(claws.IsComplete());
}

// Each goal is first hit by a theft, which fails only the not_thief_trash goal, and then
// completed. Complete fills the first counter of the text: the bucks goal shows its money full
// even though it also asks for a count, and the failed thief goal is cleared to "OK". A weight
// target of 12.5 shows as "12/13 kg".
TEST_F(GoalEvents, CompleteFillsTheFirstCounterOrClearsTheFailure) {
    struct Case {
        const char* text;
        const char* status;
    };
    for (const Case& c : {Case{"bucks,300*count,2", "$300/$300"}, Case{"count,7", "7/7"},
                          Case{"weight,12.5", "12/13 kg"}, Case{"claw,5", "5/5"},
                          Case{"not_thief_trash", "OK"}}) {
        LevelGoal goal = Parsed(c.text);
        goal.OnItemStolen();
        goal.Complete();
        EXPECT_TRUE(goal.IsComplete()) << c.text;
        // The ASCII status is widened char by char to compare with the wide StatusText().
        EXPECT_EQ(goal.StatusText(), std::wstring(c.status, c.status + std::strlen(c.status))) << c.text;
    }
}

// mShown moves toward mProgress at 0.5 per second. After 0.4 s it reaches 0.2, and in the next
// second the 0.5 step would pass the target, so it stops at 0.5. mGlow stays 0 while the goal is
// open. After the second catch, mShown reaches 1 in a full step and the glow reads 0.5.
TEST_F(GoalEvents, TheShownProgressAndGlowFollowAtHalfAUnitASecond) {
    LevelGoal goal = Parsed("count,2");
    auto* can = mItems.Kind("soda_can", "can", 10);
    goal.OnCollected(mItems.Item(can), 100, 0);
    goal.Animate(0.4f);
    EXPECT_FLOAT_EQ(goal.mShown, 0.2f);
    goal.Animate(1.0f);
    EXPECT_FLOAT_EQ(goal.mShown, 0.5f) << "lands on the target when closer than a step";
    EXPECT_EQ(goal.mGlow, 0.0f);
    goal.OnCollected(mItems.Item(can), 100, 0);
    goal.Animate(1.0f);
    EXPECT_FLOAT_EQ(goal.mShown, 1.0f);
    EXPECT_FLOAT_EQ(goal.mGlow, 0.5f);
}

} // namespace
} // namespace Fen
