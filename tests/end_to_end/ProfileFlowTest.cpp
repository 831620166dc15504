// The first start of the real game, headless, from an empty user folder: the title, the
// introduction, the profile screen asking for a name, the main menu with the welcome mail, the map; then a
// second start that goes straight to the main menu.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/progress/ProfileChecksum.h"

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::ReadAll;

namespace {

// What a healthy run never writes: a file or text that could not be found, a failed
// script step, or a placeholder for a missing text.
void ExpectCleanRun(const std::string& output, const std::string& log) {
    for (const char* bad : {"Can't load", "not found", "Not found", "cannot do", "???"}) {
        EXPECT_EQ(output.find(bad), std::string::npos) << bad << " in the output:\n" << output;
        EXPECT_EQ(log.find(bad), std::string::npos) << bad << " in log.html";
    }
}

class ProfileFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("profile_flow_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user");
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path Shot(const char* name) const { return mDir / name; }
    fs::path mDir;
};

TEST_F(ProfileFlowTest, AFirstPlayerIsMadeAndTheSecondStartGoesStraightToTheMenu) {
    const std::string name = "Zo\xC3\xAB Brook";  // a space and a letter beyond ASCII
    std::ofstream(mDir / "first.txt")
        << "400 key SPACE\n"      // past the title
        << "1000 key ESCAPE\n"    // past the introduction (the name box ignores it)
        << "1800 shot " << Shot("profiles.png").string() << "\n"
        << "1900 char " << name << "\n"
        << "2100 click-layer buttons/ok/ok_in\n"
        << "2800 shot " << Shot("menu.png").string() << "\n"
        << "2900 click-layer mail/play/play_in\n"
        << "7000 click-layer map/small_map/springs/springs_in\n"  // only the map has it
        << "7200 shot " << Shot("map.png").string() << "\n"
        << "7300 quit\n";
    int code = -1;
    FenTest::GameRun run = FenTest::RunScript(mDir / "user", mDir / "first.txt");
    std::string out = run.output;
    code = run.exitCode;
    ASSERT_EQ(code, 0) << out;
    ExpectCleanRun(out, ReadAll(mDir / "user" / "log.html"));
    EXPECT_GT(Differing(Shot("profiles.png"), Shot("menu.png")), 1000);
    EXPECT_GT(Differing(Shot("menu.png"), Shot("map.png")), 1000);

    // The profile: the name in hexadecimal UTF-16 and a checksum that holds.
    const fs::path profile = mDir / "user" / "profiles" / "profile0.prf";
    Fen::IniDocument doc;
    doc.LoadFromText(Fen::WidenBytes(ReadAll(profile)));
    std::wstring hexName, crc, wasMovie;
    ASSERT_TRUE(doc.TryGetValue(L"Main", L"Name", hexName)) << ReadAll(profile);
    EXPECT_EQ(hexName, L"005a006f00eb002000420072006f006f006b");
    ASSERT_TRUE(doc.TryGetValue(L"Main", L"CRC", crc));
    EXPECT_EQ(crc, std::to_wstring(Fen::ProfileChecksum(doc)));
    EXPECT_TRUE(doc.TryGetValue(L"Main", L"IsWasMovie", wasMovie) && wasMovie == L"1");

    // settings.ini: UTF-16 with a byte-order mark, naming the player between quotes.
    const std::string settings = ReadAll(mDir / "user" / "settings.ini");
    ASSERT_GE(settings.size(), 2u);
    EXPECT_EQ(settings.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(settings.find(Fen::EncodeUtf16LE(L"Profile=\"Zo\u00EB Brook\"")), std::string::npos);

    // Second start: the player is known, so the title leads to the main menu, whose
    // play button is there to be clicked.
    std::ofstream(mDir / "second.txt") << "400 key SPACE\n"
                                          "1200 click-layer buttons/play/play_in\n"
                                          "1300 quit\n";
    run = FenTest::RunScript(mDir / "user", mDir / "second.txt");
    out = run.output;
    code = run.exitCode;
    ASSERT_EQ(code, 0) << out;
    ExpectCleanRun(out, ReadAll(mDir / "user" / "log.html"));
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir / "user" / "profiles"), {}), 1);
}

} // namespace
