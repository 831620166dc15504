// The introduction in the real game, headless, on a fresh user folder: after the title it
// plays with its subtitle under the picture, and Escape leads to the profile screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"

namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& env, int& exitCode) {
    std::string cmd = "cd '" FEN_BIN_DIR "' && env FEN_HEADLESS=1 " + env + " ./fenwater 2>&1";
    std::string output;
    exitCode = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    int status = pclose(p);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pixels of the rectangle, every second one each way, that pass the test.
template <typename Test>
int Count(const Fen::MemoryImage& img, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) n += test(img.GetPixel(x, y) & 0xFFFFFF);
    return n;
}
bool Black(uint32_t rgb) { return rgb == 0; }
bool White(uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 220 && ((rgb >> 8) & 0xFF) > 220 && (rgb & 0xFF) > 220; }

TEST(MovieRunTest, TheIntroductionShowsItsSubtitleAndEscapeLeadsToTheProfiles) {
    ASSERT_TRUE(fs::is_regular_file(FEN_BIN_DIR "/res/start.dat")) << "build the target fen_movies";
    fs::path dir = fs::path(::testing::TempDir()) / ("movie_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto file = [&](const char* name) { return (dir / name).string(); };
    // The title is skipped at 1.2 s; the first subtitle comes 3 s into the movie and
    // stays more than 6 s.
    std::ofstream(dir / "script.txt") << "1200 key SPACE\n"
                                         "6500 shot " << file("movie.png") << "\n"
                                         "7000 key ESCAPE\n"
                                         "8500 shot " << file("after.png") << "\n"
                                         "8600 quit\n";
    int code = 0;
    std::string out = RunGame("FEN_USER_DIR='" + dir.string() + "' FEN_INPUT='" + file("script.txt") + "'", code);
    ASSERT_EQ(code, 0) << out;

    std::unique_ptr<Fen::MemoryImage> movie(Fen::LoadImageFile(file("movie.png"), false));
    std::unique_ptr<Fen::MemoryImage> after(Fen::LoadImageFile(file("after.png"), false));
    ASSERT_TRUE(movie && after) << out;
    const int band = 48 * 512;  // the pixels counted in a 96 x 1024 band
    EXPECT_EQ(Count(*movie, 0, 0, 1024, 96, Black), band) << "black above the movie";
    EXPECT_LT(Count(*movie, 0, 96, 1024, 672, Black), 1000) << "the movie fills its 1024 x 576";
    EXPECT_GT(Count(*movie, 112, 680, 912, 760, White), 100) << "the subtitle under the movie";
    EXPECT_EQ(Count(*movie, 0, 680, 100, 768, Black), 44 * 50) << "nothing but the subtitle below";
    EXPECT_LT(Count(*after, 0, 0, 1024, 96, Black), band / 2) << "the profile screen replaced it";

    std::string log = ReadText(dir / "log.html");
    EXPECT_NE(log.find("Movie \"start\" finished: on to the profile screen"), std::string::npos);
    for (const char* bad : {"Lang string not found", "not found in game.ini", "Can't play the movie",
                            "Movie \"res"})
        EXPECT_EQ(out.find(bad), std::string::npos) << bad << "\n" << out;
    EXPECT_TRUE(!fs::exists(dir / "profiles") || fs::is_empty(dir / "profiles")) << "no player was made";
    fs::remove_all(dir);
}

} // namespace
