// The play screen hands the kinds its goals ask to find to the SonarArm: with it aboard a
// ping rings every item of those kinds and plays the sonar's sound; without it, nothing.
#include <gtest/gtest.h>

#include "src/game/objects/Sonar.h"
#include "tests/game/play/BoardTestSupport.h"

namespace Fen {
namespace {

using FenTest::BoardTest;
using FenTest::WriteFile;

class SonarArmBoardTest : public BoardTest {};

TEST_F(SonarArmBoardTest, TheGoalsHiddenKindsAreRungWithTheSonarArmOnly) {
    // One soda can hidden, one in plain sight, and the fish.
    const std::string can = "76A2E307-FC90-5E26-8BA6-1920F73B0759";
    std::string hidden = Item(300, 400, can);
    hidden.insert(hidden.find("/>"), " tag_ex=\"hidden\"");
    WriteFile("data/levels/Level05.xml", "<Level width=\"2048\" water_line=\"230\">" + hidden + Item(600, 420, can) +
                                             Item(900, 500, "11027B49-7FE1-50BE-895B-AD92CBC959A3") + "</Level>");
    WriteFile("data/game.ini", "[Game]\n[sounds]\nsonar=sonar.ogg\n");
    Sounds::Instance().Init(&mSounds, "data\\game.ini");

    for (bool sonarArm : {false, true}) {
        mSounds.mPlays.clear();
        Equipment equipment;
        if (sonarArm) equipment.Set(SonarArm);
        GameBoard& board = Board("Primary=count,2\nSecondary=tag_ex,hidden\n", equipment);
        Sonar& sonar = board.GetLevel()->GetSonar();
        EXPECT_EQ(sonar.HiddenKinds(), std::set<std::string>{"soda_can"});
        Run(1.05f);
        // Every item of the kind rings: the one the goal counts and the one beside it.
        EXPECT_EQ(sonar.ActiveRings().size(), sonarArm ? 2u : 0u) << sonarArm;
        EXPECT_EQ(mSounds.Plays("sonar"), sonarArm ? 1 : 0) << sonarArm;
        Run(4);
        EXPECT_EQ(mSounds.Plays("sonar"), sonarArm ? 2 : 0) << sonarArm;
    }
}

} // namespace
} // namespace Fen
