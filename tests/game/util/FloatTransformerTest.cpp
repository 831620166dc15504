/*
 * Checks FloatTrLine, which moves a value toward an end value as time passes. It reports each
 * value, and then its finish, to listeners along with the line's id. Update returns false on the
 * step that finishes the line and on every step after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/util/FloatTransformer.h"

namespace Fen {
namespace {

// Records every reported value and id, and each finish.
struct Recorder : FloatTransformerListener {
    void OnValue(FloatTransformer*, float v, int id) override { values.push_back(v), ids.push_back(id); }
    void OnFinished(FloatTransformer*, int id) override { finished.push_back(id); }
    std::vector<float> values;
    std::vector<int> ids, finished;
};

TEST(FloatTrLineTest, ReachesItsEndExactlyInTheStepThatPassesIt) {
    // Rising at 2 per second, each 0.2 s step adds 0.4: 0.4, then 0.8, then exactly 1.0, each
    // reported with id 7.
    FloatTrLine line(0, 2, true, 1, 7);
    Recorder r;
    line.AddListener(&r);
    EXPECT_TRUE(line.Update(0.2f));
    EXPECT_TRUE(line.Update(0.2f));
    EXPECT_FALSE(line.Update(0.2f));  // 1.2 would pass 1
    EXPECT_TRUE(line.IsFinished());
    ASSERT_EQ(r.values.size(), 3u);
    EXPECT_FLOAT_EQ(r.values[1], 0.8f);
    EXPECT_EQ(r.values[2], 1.0f);
    EXPECT_EQ(r.finished, std::vector<int>{7});
    EXPECT_FALSE(line.Update(0.2f));  // nothing more once finished
    EXPECT_EQ(r.values.size(), 3u);
}

TEST(FloatTrLineTest, FallingLinesAndInstantFadesFinishToo) {
    struct Case { float from, to, seconds; int steps; } cases[] = {
        {1, 0, 0.45f, 5},  // 0.1 s steps: 0.78 0.56 0.33 0.11, then 0
        {0.3f, 0.3f, 2, 1},
        {0, 1, 0, 1},      // no time: the end value at once
    };
    for (const auto& c : cases) {
        FloatTrLine line = FloatTrLine::FromTo(c.from, c.to, c.seconds);
        int steps = 0;
        while (line.Update(0.1f)) ASSERT_LT(++steps, 100);
        EXPECT_EQ(steps + 1, c.steps) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(line.Value(), c.to);
    }
}

} // namespace
} // namespace Fen
