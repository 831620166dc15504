// `fentool sound FILE` as scripts use it: one line "FORMAT CHANNELS RATE FRAMES", or exit
// status 1 and one line on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

struct ToolRun {
    int status = -1;
    std::string out;
};

// Merges stderr into the captured output with 2>&1, so an error line counts as output. status
// stays -1 if popen fails or the tool does not exit normally.
ToolRun Fentool(const std::string& file) {
    ToolRun run;
    const std::string command = std::string(FEN_BIN_DIR) + "/fentool sound '" + file + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe)) run.out += buf;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(FentoolSound, PrintsWhatTheLoadersDecoded) {
    // Skipped when the tool binary has not been built.
    if (!std::filesystem::exists(std::string(FEN_BIN_DIR) + "/fentool")) GTEST_SKIP() << "fentool not built";
    TempDir dir;
    Bytes cut = ReadFixture("tone.mp3");
    // Cutting the last 40 bytes must make the mp3 fail to decode.
    cut.resize(cut.size() - 40);
    struct Case {
        std::string file;
        int status;
        std::string out;
    } cases[] = {
        {dir.Write("a.wav", MakeWav(22050, 2, Constant(1234, 0.1f, 0.1f))), 0, "wav 2 22050 1234\n"},
        {dir.Write("a.ogg", ReadFixture("tone.ogg")), 0, "ogg 2 44100 44100\n"},
        {dir.Write("a.mp3", ReadFixture("tone.mp3")), 0, "mp3 1 22050 12672\n"},
        {dir.Write("a.au", MakeAu(2, 8000, 1, Bytes(80, 1))), 0, "au 1 8000 80\n"},
        {dir.Write("cut.mp3", cut), 1, ""},
        {dir.Write("words.xm", Bytes(300, 'x')), 1, ""},
        {dir.Path("missing.ogg"), 1, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = Fentool(c.file);
        EXPECT_EQ(run.status, c.status) << c.file << ": " << run.out;
        if (c.status == 0) {
            EXPECT_EQ(run.out, c.out) << c.file;
        } else {
            // On failure: exactly one line, and it names the file.
            EXPECT_NE(run.out.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << run.out;
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        }
    }
    const ToolRun module = Fentool(dir.Write("a.mod", MakeMod(16)));
    EXPECT_EQ(module.status, 0);
    // rfind(..., 0) == 0 is a prefix check, because the module's frame count is not fixed by this
    // test.
    EXPECT_EQ(module.out.rfind("module 2 44100 ", 0), 0u) << module.out;
}

} // namespace
} // namespace Fen
