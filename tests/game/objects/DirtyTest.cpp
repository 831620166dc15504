// The murk: where its emitters stand, how clear it looks for the garbage that is gone, and
// a level without garbage.
#include <gtest/gtest.h>

#include "src/game/objects/Dirty.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

constexpr int kCan = 1, kPerch = 4;

class DirtyTest : public FenTest::PlayWorldTest {};

TEST_F(DirtyTest, TheWaterClearsAsTheGarbageComesAboard) {
    Play(Item(kCan, 100, 400) + Item(kCan, 200, 400) + Item(kCan, 300, 400) + Item(kCan, 400, 400) +
         Item(kPerch, 500, 400) + Item(kCan, -80, 300, R"(is_generator="1" gen_time_min="99" gen_time_max="99")"));
    Dirty& dirt = *mLevel->GetDirty();
    EXPECT_EQ(dirt.Alpha(), 255) << "all four pieces in the water";
    ItemAt(0)->Collected();
    ItemAt(1)->Collected();
    EXPECT_FLOAT_EQ(mLevel->CleanFraction(), 0.5f);
    Run(1.0f);
    EXPECT_NEAR(dirt.Shown(), 0.3f, 1e-4f) << "0.3 a second";
    EXPECT_EQ(dirt.Alpha(), int((1 - dirt.Shown()) * 255));
    Run(1.0f);
    EXPECT_FLOAT_EQ(dirt.Shown(), 0.5f);
    // At the start it shows the level as it is at once.
    mLevel->StartObjects();
    ItemAt(2)->Collected();
    mLevel->StartObjects();
    EXPECT_EQ(dirt.Alpha(), int(0.25f * 255));
}

TEST_F(DirtyTest, ALevelWithoutGarbageHasClearWater) {
    EXPECT_EQ(Dirty::CleanFraction(0, 0), 1.0f);
    Play(Item(kPerch, 500, 400));
    EXPECT_EQ(mLevel->GetDirty()->Alpha(), 0);
    Run(1.0f);
    EXPECT_EQ(mLevel->GetDirty()->Alpha(), 0);
}

TEST_F(DirtyTest, OneEmitterStandsInEveryScreenWidthOfTheLevel) {
    Play("", {}, "", 0, 3000);
    const std::vector<float> two{750, 2250};
    EXPECT_EQ(mLevel->GetDirty()->EmitterPositions(), two) << "3000 / 1024: two, each in the middle of its half";
    Play("", {}, "", 0, 1000);
    EXPECT_TRUE(mLevel->GetDirty()->EmitterPositions().empty());
}

} // namespace
} // namespace Fen
