#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/files/FileData.h"
#include "framework/files/GameIni.h"
#include "framework/files/PakInterface.h"
#include "framework/files/PakStartup.h"
#include "tests/files/PakTestUtil.h"

namespace {

// The start-up steps on the game's own interface: without game.dat and with AutoCreatePak
// set, the archive is built from the data folder and used from the second mount on.
TEST(PakStartupTest, AutoCreatePakBuildsGameDatUsedAfterTheRemount) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    ASSERT_EQ(std::system("rm -rf startup && mkdir -p startup/data/images"), 0);
    FenTest::WorkingFolder game("startup");
    FenTest::WriteFile("data/game.ini", "[Game]\nAutoCreatePak = 1\nLogoList = a, b\n");
    FenTest::WriteFile("data/levels.ini", "[Level01]\nTime = 90\n");
    FenTest::WriteFile("data/images/logo.png", "png");
    FenTest::ActivePak active(&Fen::GamePakInterface());

    EXPECT_FALSE(Fen::MountMainArchive());  // none here: loose files serve
    EXPECT_FALSE(Fen::ConfigureGameFiles());
    EXPECT_EQ(Fen::GameIniTable().GetList("Game", "LogoList"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Fen::LevelsIniTable().GetInt("level01", "time", 0), 90);
    EXPECT_FALSE(FenTest::ReadFile("game.dat").empty());

    ASSERT_TRUE(Fen::RemountGameArchive());
    ASSERT_EQ(std::system("rm -rf data"), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Fen::ReadFileData("data\\images\\LOGO.png", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "png");
    EXPECT_NE(Fen::GamePakInterface().FindEntry("Data\\game.ini"), nullptr);
}

} // namespace
