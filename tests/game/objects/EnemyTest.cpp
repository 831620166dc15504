// Enemies swim across, bobbing, come round at the level's ends and knock back a hook.
#include <gtest/gtest.h>

#include <cmath>

#include "src/game/objects/Enemy.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

class EnemyTest : public FenTest::PlayWorldTest {
protected:
    // Builds one Enemy element at level x, y with the given horizontal speed, for use as a level's
    // items.
    static std::string EnemyAt(float x, float y, float speed) {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "<Enemy id=\"4EC81910-31CD-4254-8DBA-81C7EE4C9750\" x=\"%g\" y=\"%g\" "
                      "image=\"data\\images\\t\\square\" speed=\"%g\"/>",
                      double(x), double(y), double(speed));
        return buf;
    }
    // The first Enemy in the level's holder; each level here holds just one.
    Enemy* TheEnemy() { return GetList<Enemy>(mLevel->Holder()).front(); }
};

TEST_F(EnemyTest, AnEnemySwimsBobbingAndComesRoundAtTheEnds) {
    Play(EnemyAt(300, 400, 60), {}, "");
    Run(2.0f);
    // Two seconds at speed 60 carry it 120 pixels, from 300 to 420.
    EXPECT_NEAR(TheEnemy()->mX, 420, 0.01f);
    EXPECT_NEAR(TheEnemy()->mY, 400 + 50 * std::sin(2.0f / 5), 0.01f);
    // Each pair is a start x and the x one step later: swimming right from 2048 it comes round to
    // -40, swimming left from -40 it comes round to 2048.
    const std::pair<float, float> ends[] = {{2048, -40}, {-40, 2048}};
    for (const auto& [x, after] : ends) {
        Play(EnemyAt(x, 400, x > 0 ? 60.0f : -60.0f), {}, "");
        Run(0.01f);
        EXPECT_FLOAT_EQ(TheEnemy()->mX, after);
    }
}

TEST_F(EnemyTest, AnEnemyKnocksAHookBackEmpty) {
    Play(EnemyAt(442, 400, 0) + Item(1, 442, 500));
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    // The hook turns back at the enemy, short of the can below it.
    EXPECT_LT(Crane(0).TurnLength(), 240);
    EXPECT_EQ(Crane(0).Item(), nullptr) << "the can below stays where it is";
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    // The listener is told once that crane 0 came back empty.
    EXPECT_EQ(mListener.mEmpty, std::vector<int>{0});
}

} // namespace
} // namespace Fen
