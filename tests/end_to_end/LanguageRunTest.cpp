// The game in German from the settings: the menus ask for no text German lacks, the
// choice outlives the run, and F12 leaves numbered pictures in the pictures folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/files/TextCodec.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

namespace fs = std::filesystem;
using FenTest::GameRun;
using FenTest::ReadAll;

TEST(LanguageRunTest, GermanFromTheSettingsWithScreenshots) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("language_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "user" / "profiles");
    FenTest::WriteBytes((dir / "user" / "profiles" / "profile0.prf").string(),
                        FenTest::ProfileText(L"Skipper Jo", "MailShowed=1\r\n"));
    FenTest::WriteBytes((dir / "user" / "settings.ini").string(),
                        "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"Skipper Jo\"\r\n"));
    std::ofstream(dir / "user" / "settings.reg") << "[SOFTWARE\\Brightfold\\Fenwater]\nLanguage=de\n";
    std::ofstream(dir / "script.txt") << "200 key SPACE\n"
                                         "900 key F12\n"
                                         "1000 click-layer buttons/options/options_in\n"
                                         "1200 key F12\n"
                                         "1300 quit\n";
    GameRun run = FenTest::RunGame("FEN_FAST=1 FEN_USER_DIR='" + (dir / "user").string() + "' FEN_INPUT='" +
                                   (dir / "script.txt").string() + "' XDG_PICTURES_DIR='" +
                                   (dir / "pictures").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string log = ReadAll(dir / "user" / "log.html");
    EXPECT_EQ(log.find("English used"), std::string::npos) << "a text German lacks";
    EXPECT_EQ(log.find("Lang string not found"), std::string::npos);
    EXPECT_NE(ReadAll(dir / "user" / "settings.reg").find("Language=de"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "pictures" / "Fenwater" / "fenwater-0001.png"));
    EXPECT_TRUE(fs::exists(dir / "pictures" / "Fenwater" / "fenwater-0002.png"));
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace
