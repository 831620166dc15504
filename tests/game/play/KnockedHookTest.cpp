// The level tells the screen that plays it when an enemy knocks a hook back (the bot's
// "knocked" line comes from there); a hook that meets no enemy is not reported.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

class KnockListener : public FenTest::RecordingListener {
public:
    void OnHookKnocked(int crane) override { mKnocked.push_back(crane); }
    std::vector<int> mKnocked;
};

class KnockedHookTest : public FenTest::PlayWorldTest {};

TEST_F(KnockedHookTest, AHookKnockedBackByAnEnemyIsTold) {
    // The crane's hook goes straight down at x 442; the can below it waits there.
    for (float enemyX : {442.0f, 1500.0f}) {
        char enemy[256];
        std::snprintf(enemy, sizeof enemy,
                      "<Enemy id=\"4EC81910-31CD-4254-8DBA-81C7EE4C9750\" x=\"%g\" y=\"400\" "
                      "image=\"data\\images\\t\\square\" speed=\"0\"/>",
                      double(enemyX));
        Play(enemy + Item(1, 442, 500));
        KnockListener heard;
        mLevel->SetListener(&heard);
        Crane(0).Fire();
        ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); })) << enemyX;
        const bool inTheWay = enemyX == 442.0f;
        EXPECT_EQ(heard.mKnocked, inTheWay ? std::vector<int>{0} : std::vector<int>{}) << enemyX;
        EXPECT_EQ(heard.mCatches.size(), inTheWay ? 0u : 1u) << enemyX;
        mLevel->SetListener(nullptr);
    }
}

} // namespace
} // namespace Fen
