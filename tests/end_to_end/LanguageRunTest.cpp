// The game in German from the settings: the menus ask for no text German lacks, show the
// German pictures of their layouts, the choice outlives the run, and F12 leaves numbered
// pictures in the pictures folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/files/TextCodec.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

namespace fs = std::filesystem;
using FenTest::GameRun;
using FenTest::ReadAll;

// How far a screenshot is from a layer's picture drawn at (x, y): the sum of the colour
// differences over the picture's opaque pixels; -1 when a file does not load.
long Distance(const fs::path& shot, const fs::path& picture, int x, int y) {
    std::unique_ptr<Fen::MemoryImage> s(Fen::LoadImageFile(shot.string(), false));
    std::unique_ptr<Fen::MemoryImage> p(Fen::LoadImageFile(picture.string(), false));
    if (!s || !p) return -1;
    long sum = 0;
    for (int py = 0; py < p->GetHeight(); ++py)
        for (int px = 0; px < p->GetWidth(); ++px) {
            uint32_t a = p->GetPixel(px, py);
            if ((a >> 24) != 0xFF || x + px >= s->GetWidth() || y + py >= s->GetHeight()) continue;
            uint32_t b = s->GetPixel(x + px, y + py);
            for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        }
    return sum;
}

// The place of a layer in a layers.ini.
bool Place(const fs::path& ini, const std::string& name, int& x, int& y) {
    std::istringstream in(ReadAll(ini));
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, name.size() + 3, name + " = ") == 0) {
            std::istringstream numbers(line.substr(name.size() + 3));
            return bool(numbers >> x >> y);
        }
    return false;
}

TEST(LanguageRunTest, GermanFromTheSettingsWithScreenshots) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("language_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "user" / "profiles");
    FenTest::WritePlayer(dir / "user", L"Skipper Jo", "MailShowed=1\r\n");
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

    // The main menu's play button is its German picture, at its German place.
    const fs::path menu = fs::path(FEN_BIN_DIR) / "data" / "gui" / "main_menu";
    int ex = 0, ey = 0, dx = 0, dy = 0;
    ASSERT_TRUE(Place(menu / "layers.ini", "buttons/play/play_in", ex, ey));
    ASSERT_TRUE(Place(menu / "de" / "layers.ini", "buttons/play/play_in", dx, dy));
    const fs::path shot = dir / "pictures" / "Fenwater" / "fenwater-0001.png";
    long german = Distance(shot, menu / "de" / "buttons/play/play_in.png", dx, dy);
    long english = Distance(shot, menu / "buttons/play/play_in.png", ex, ey);
    EXPECT_GE(german, 0);
    EXPECT_LT(german * 4, english) << "German " << german << ", English " << english;
    if (!HasFailure()) fs::remove_all(dir);
}

} // namespace
