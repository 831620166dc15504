// The real game over damaged data: a broken archive, a missing or unreadable level, broken
// item kinds, settings, sounds, music, effects, fonts, pictures and texts. Each damage ends
// in its log line and either a game that goes on with a default (and still draws) or the
// fatal error box and a failing exit status; never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBin(FEN_BIN_DIR);

// Bytes that are no file format at all, the same every run.
std::string Noise(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xFF);
    return bytes;
}

// The program folder again below `folder`: the program copied, every data file linked, so
// that one file can be replaced without touching the build.
void LinkProgramFolder(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(kBin / "fenwater", folder / "fenwater");
    for (const char* tree : {"data", "res"}) {
        if (!fs::exists(kBin / tree)) continue;
        fs::create_directories(folder / tree);
        for (const auto& entry : fs::recursive_directory_iterator(kBin / tree)) {
            fs::path to = folder / fs::relative(entry.path(), kBin);
            if (entry.is_directory()) fs::create_directories(to);
            else fs::create_symlink(entry.path(), to);
        }
    }
}

// Replaces every file of `folder`/`relative` (a file, or each file in a folder) with `bytes`.
void Replace(const fs::path& folder, const std::string& relative, const std::string& bytes) {
    fs::path target = folder / relative;
    std::vector<fs::path> files;
    if (fs::is_directory(target)) {
        for (const auto& entry : fs::recursive_directory_iterator(target))
            if (!entry.is_directory()) files.push_back(entry.path());
    } else {
        files.push_back(target);
    }
    for (const fs::path& f : files) {
        fs::remove(f);
        std::ofstream(f, std::ios::binary) << bytes;
    }
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;  // damages the linked program folder
    const char* env;                            // where the run goes
    const char* logLine;                        // what the log must say
    bool fatal;                                 // the game cannot start
};

const char* const kLevel = "FEN_START_LEVEL=Level03 FEN_BOT=1";

TEST(FaultRunTest, DamagedDataIsLoggedAndEndsInADefaultOrTheFatalBoxNeverACrash) {
    std::string level;
    {
        std::ifstream in(kBin / "data/levels/Level03.xml", std::ios::binary);
        level.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(level.size(), 4000u);
    const Damage damages[] = {
        {"archive cut short",
         [](const fs::path& f) {
             fs::remove_all(f / "data");
             std::ifstream in(kBin / "main.pak", std::ios::binary);
             std::string head(200000, '\0');
             in.read(head.data(), std::streamsize(head.size()));
             std::ofstream(f / "main.pak", std::ios::binary) << head;
         },
         "", "Archive refused: \"main.pak\"", true},
        {"archive of noise",
         [](const fs::path& f) {
             fs::remove_all(f / "data");
             std::ofstream(f / "main.pak", std::ios::binary) << Noise(100000);
         },
         "", "Archive refused: \"main.pak\"", true},
        {"resource manifest of noise", [](const fs::path& f) { Replace(f, "data/properties/resources.xml", Noise(3000)); },
         "", "resources.xml", true},
        {"fonts of noise", [](const fs::path& f) { Replace(f, "data/fonts", Noise(3000)); }, "",
         "Failed to load font", true},
        {"level missing", [](const fs::path& f) { fs::remove(f / "data/levels/Level03.xml"); }, kLevel,
         "Level \"Level03\" could not be loaded", false},
        {"level of noise", [](const fs::path& f) { Replace(f, "data/levels/Level03.xml", Noise(3000)); }, kLevel,
         "Level \"Level03\" could not be loaded", false},
        {"level cut short",
         [&level](const fs::path& f) { Replace(f, "data/levels/Level03.xml", level.substr(0, level.size() / 2)); },
         kLevel, "Level \"Level03\" could not be loaded", false},
        {"item kinds of noise", [](const fs::path& f) { Replace(f, "data/properties/DataBlocks.xml", Noise(3000)); },
         kLevel, "Data block not found", false},
        {"level settings of noise", [](const fs::path& f) { Replace(f, "data/properties/Levels.ini", Noise(3000)); },
         kLevel, "has no section in Levels.ini", false},
        {"game settings of noise", [](const fs::path& f) { Replace(f, "data/game.ini", Noise(3000)); }, kLevel,
         "not found in game.ini", false},
        {"sounds of noise", [](const fs::path& f) { Replace(f, "data/sound", Noise(3000)); }, kLevel,
         "Can't load sound", false},
        {"music of noise", [](const fs::path& f) { Replace(f, "data/music", Noise(3000)); }, kLevel,
         "Can't load music", false},
        {"effects of noise", [](const fs::path& f) { Replace(f, "data/effects.ptc", Noise(3000)); }, kLevel,
         "Particles not loaded", false},
        {"scenery pictures of noise", [](const fs::path& f) { Replace(f, "data/images/scenery", Noise(3000)); },
         kLevel, "Can't load image", false},
        {"texts missing", [](const fs::path& f) { fs::remove(f / "data/lang.ini"); }, "", "Lang string not found",
         false},
    };

    fs::path scratch = fs::path(::testing::TempDir()) / "fault_run";
    fs::remove_all(scratch);
    int n = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        fs::path folder = scratch / ("p" + std::to_string(n));
        fs::path user = scratch / ("u" + std::to_string(n));
        fs::path shot = scratch / ("s" + std::to_string(n) + ".png");
        ++n;
        LinkProgramFolder(folder);
        d.make(folder);
        FenTest::GameRun run = FenTest::RunGame(std::string("FEN_SEED=3 FEN_FAST=1 FEN_QUIT_AFTER_MS=1500 ") +
                                                    "FEN_USER_DIR='" + user.string() + "' FEN_SHOT='" +
                                                    shot.string() + "' " + d.env,
                                                "", folder);
        // Lines written before the log file opens (the archive's) reach the standard error only.
        std::string log = FenTest::ReadAll(user / "log.html");
        EXPECT_NE((log + run.output).find(d.logLine), std::string::npos) << "not logged: " << d.logLine << "\n" << run.output;
        EXPECT_EQ(log.find("name='crash'"), std::string::npos) << log;  // the crash dump's anchor
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        if (d.fatal) {
            EXPECT_EQ(run.exitCode, 1) << run.output;  // a start that failed is not a success
            EXPECT_NE(run.output.find("FATAL ERROR"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(fs::exists(shot)) << "the game stopped drawing";
        }
    }
    fs::remove_all(scratch);
}

} // namespace
