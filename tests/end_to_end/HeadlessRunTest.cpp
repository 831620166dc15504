// The real game, headless, driven through its automation variables.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"

namespace fs = std::filesystem;

namespace {

// Takes the first "name = number" in the output, with any spaces around the equals sign, and
// truncates it to an int, so "Update Count = 299.7" gives 299. It returns -1 when the name is
// absent, which makes the range checks below fail instead of passing by chance.
int SummaryValue(const std::string& output, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(name + " *= *([0-9.]+)"))) return -1;
    return int(std::stod(m[1]));
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test processes apart, and remove_all clears whatever an
        // earlier process with the same id left behind.
        mDir = fs::path(::testing::TempDir()) / ("headless_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Env(const std::string& more) const {
        // Every run keeps its settings, log and profiles in the scratch folder. The path is
        // single-quoted for the shell, so it must not contain a quote itself.
        return "FEN_USER_DIR='" + mDir.string() + "' " + more;
    }
    fs::path mDir;
};

TEST_F(HeadlessRunTest, RunsThreeSecondsAtOneHundredUpdatesAndWritesTheScreen) {
    std::string shot = (mDir / "shot.png").string();
    FenTest::GameRun r = FenTest::RunGame(Env("FEN_QUIT_AFTER_MS=3000 FEN_SHOT='" + shot + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int updates = SummaryValue(r.output, "Update Count");
    // Three seconds at 100 updates a second is 300 updates; the window of plus or minus five
    // absorbs timing jitter at start and quit.
    EXPECT_GE(updates, 295) << r.output;
    EXPECT_LE(updates, 305) << r.output;
    EXPECT_GT(SummaryValue(r.output, "Draw Count"), 0) << r.output;

    std::unique_ptr<Fen::MemoryImage> img(Fen::LoadImageFile(shot, false));
    ASSERT_TRUE(img) << "no screenshot at " << shot;
    EXPECT_EQ(img->GetWidth(), 1024);
    EXPECT_EQ(img->GetHeight(), 768);
    // Sky above, river below: the board was drawn, not left black.
    EXPECT_NE(img->GetPixel(10, 10) & 0xFFFFFF, 0u);
    EXPECT_NE(img->GetPixel(10, 10), img->GetPixel(10, 700));
}

TEST_F(HeadlessRunTest, AnInputScriptDrivesTheGameAndTakesShots) {
    auto shot = [&](const char* name) { return (mDir / name).string(); };
    // Each line is a time in milliseconds, then a command. Quitting at 1900 ms gives about 190
    // updates, hence the bounds of 189 to 191.
    std::ofstream(mDir / "script.txt") << "300 shot " << shot("early.png") << "\n"
                                          "1500 shot " << shot("later.png") << "\n"
                                          "1600 key SPACE\n"  // skips the title
                                          "1800 shot " << shot("next.png") << "\n"
                                          "1900 quit\n";
    FenTest::GameRun r = FenTest::RunGame(Env("FEN_INPUT='" + (mDir / "script.txt").string() + "'"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int updates = SummaryValue(r.output, "Update Count");
    EXPECT_GE(updates, 189) << r.output;
    EXPECT_LE(updates, 191) << r.output;
    std::unique_ptr<Fen::MemoryImage> early(Fen::LoadImageFile(shot("early.png"), false));
    std::unique_ptr<Fen::MemoryImage> later(Fen::LoadImageFile(shot("later.png"), false));
    std::unique_ptr<Fen::MemoryImage> next(Fen::LoadImageFile(shot("next.png"), false));
    ASSERT_TRUE(early && later && next) << r.output;
    auto differing = [](Fen::MemoryImage& a, Fen::MemoryImage& b) {
        int n = 0;
        // Sampling every fourth pixel both ways takes 256 × 192 = 49152 samples, so more than 1000
        // means about 2 % of the screen changed.
        for (int y = 0; y < 768; y += 4)
            for (int x = 0; x < 1024; x += 4) n += a.GetPixel(x, y) != b.GetPixel(x, y);
        return n;
    };
    EXPECT_GT(differing(*early, *later), 1000);  // the logo fades in
    EXPECT_GT(differing(*later, *next), 1000);   // another screen after the key
}

TEST_F(HeadlessRunTest, ACrashWritesTheReportAndLeavesTheRunMarkedInProgress) {
    FenTest::GameRun crash = FenTest::RunGame(Env(""), "-crash");
    // 128 + 11 is how a shell reports a process ended by signal 11.
    EXPECT_EQ(crash.exitCode, 128 + 11) << crash.output;
    EXPECT_NE(crash.output.find("Product: Fenwater"), std::string::npos) << crash.output;
    EXPECT_NE(crash.output.find("Version: 0.9"), std::string::npos) << crash.output;
    EXPECT_NE(FenTest::ReadAll(mDir / "settings.reg").find("InProgress=1"), std::string::npos);

    // Reusing the same user folder shows that a normal run rewrites the flag that the crash left
    // set.
    FenTest::GameRun normal = FenTest::RunGame(Env("FEN_QUIT_AFTER_MS=100"));
    EXPECT_EQ(normal.exitCode, 0) << normal.output;
    EXPECT_NE(FenTest::ReadAll(mDir / "settings.reg").find("InProgress=0"), std::string::npos);
}

TEST_F(HeadlessRunTest, AnUnknownSwitchIsRefused) {
    // FEN_BIN_DIR is a string literal joined at compile time with its neighbours. Redirecting with
    // 2>&1 sends the refusal message into the piped output.
    std::string cmd = "cd '" FEN_BIN_DIR "' && env FEN_HEADLESS=1 FEN_USER_DIR='" + mDir.string() +
                      "' ./fenwater -nonsense 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    // The refused switch is reported in the output while the exit status stays 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find("Invalid command line parameter: -nonsense"), std::string::npos) << out;
}

} // namespace
