// The installed game: `cmake --install` into a scratch prefix (with a space in its path), the
// prefix made read-only, the launcher started from another working folder. It shows what the
// build's program folder shows, logs no missing file and writes nothing into the prefix or
// the working folder; the menu entry, icons and metainfo are in place and agree with each
// other; the uninstall script takes everything away again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/end_to_end/GameRunSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "org.brightfold.Fenwater";

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// The command's exit code and what it printed on both streams.
FenTest::GameRun Shell(const std::string& command) {
    FenTest::GameRun run;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool HasTool(const std::string& name) { return Shell("command -v " + name + " >/dev/null").exitCode == 0; }

// Every entry below the folder with its size and modification time: any write shows.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string what = e.is_directory() ? "dir" : std::to_string(e.file_size());
        what += " " + std::to_string(e.last_write_time().time_since_epoch().count());
        entries[fs::relative(e.path(), root).string()] = what;
    }
    return entries;
}

class InstallRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mScratch = fs::path(::testing::TempDir()) / ("install_run_" + std::to_string(::getpid()));
        fs::remove_all(mScratch);
        mPrefix = mScratch / "game prefix";
        mElsewhere = mScratch / "elsewhere";
        fs::create_directories(mElsewhere);
        // The install writes the build's manifest: keep the one of a real install.
        mManifest = mBuild / "install_manifest.txt";
        mHadManifest = fs::exists(mManifest);
        if (mHadManifest) mOldManifest = FenTest::ReadAll(mManifest);
    }
    void TearDown() override {
        if (mHadManifest) FenTest::WriteFile(mManifest.string(), mOldManifest);
        else fs::remove(mManifest);
        Shell("chmod -R u+w " + Quote(mScratch));
        fs::remove_all(mScratch);
    }

    // The cmake that configured the build.
    std::string CMakeCommand() const {
        std::smatch m;
        std::string cache = FenTest::ReadAll(mBuild / "CMakeCache.txt");
        if (std::regex_search(cache, m, std::regex("\nCMAKE_COMMAND:INTERNAL=([^\n]*)"))) return m[1];
        return "cmake";
    }

    // The installed launcher, headless, from the other working folder; `env` holds
    // arguments of env(1): unsettings (-u NAME) first, then assignments.
    FenTest::GameRun RunInstalled(const std::string& env) {
        return Shell("cd " + Quote(mElsewhere) + " && env " + env + " FEN_HEADLESS=1 " +
                     Quote(mPrefix / "bin/fenwater"));
    }

    fs::path mBuild = fs::path(FEN_BIN_DIR).parent_path();
    fs::path mSource = fs::path(FEN_FIXTURES_DIR).parent_path().parent_path();
    fs::path mScratch, mPrefix, mElsewhere, mManifest;
    bool mHadManifest = false;
    std::string mOldManifest;
};

TEST_F(InstallRunTest, TheInstalledGameRunsFromAReadOnlyPrefixAndUninstallsCleanly) {
    FenTest::GameRun install =
        Shell(Quote(CMakeCommand()) + " --install " + Quote(mBuild) + " --prefix " + Quote(mPrefix));
    ASSERT_EQ(install.exitCode, 0) << install.output;

    // The layout the README promises.
    const fs::path share = mPrefix / "share";
    for (fs::path p : {mPrefix / "bin/fenwater", mPrefix / "libexec/fenwater/fenwater",
                       share / "fenwater/main.pak", share / "fenwater/link.url",
                       share / "fenwater/data/game.ini", share / "fenwater/res/start.dat",
                       share / ("applications/" + kAppId + ".desktop"),
                       share / ("metainfo/" + kAppId + ".metainfo.xml"),
                       share / ("icons/hicolor/scalable/apps/" + kAppId + ".svg")})
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_EQ(access((mPrefix / "bin/fenwater").c_str(), X_OK), 0);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dim = std::to_string(size);
        fs::path png = share / ("icons/hicolor/" + dim + "x" + dim + "/apps/" + kAppId + ".png");
        std::unique_ptr<Fen::MemoryImage> icon(Fen::LoadImageFile(png.string(), false));
        ASSERT_TRUE(icon) << png;
        EXPECT_EQ(icon->GetWidth(), size) << png;
        EXPECT_EQ(icon->GetHeight(), size) << png;
        // A square tile: opaque in the middle, clear in the corner outside the rounding.
        EXPECT_EQ(icon->GetPixel(size / 2, size / 2) >> 24, 255u) << png;
        EXPECT_EQ(icon->GetPixel(0, 0) >> 24, 0u) << png;
    }

    // The menu entry starts what was installed and shows the installed icon; the metainfo
    // names that entry.
    std::string desktop = FenTest::ReadAll(share / ("applications/" + kAppId + ".desktop"));
    EXPECT_NE(desktop.find("\nExec=fenwater\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=" + kAppId + "\n"), std::string::npos) << desktop;
    std::string metainfo = FenTest::ReadAll(share / ("metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<id>" + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find(">" + kAppId + ".desktop</launchable>"), std::string::npos);
    if (HasTool("desktop-file-validate")) {
        FenTest::GameRun check =
            Shell("desktop-file-validate " + Quote(share / ("applications/" + kAppId + ".desktop")));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output, "") << "warnings about the menu entry";
    } else {
        std::printf("desktop-file-validate is not installed: the menu entry was not validated\n");
    }
    if (HasTool("appstreamcli")) {
        FenTest::GameRun check = Shell("appstreamcli validate --no-net " +
                                       Quote(share / ("metainfo/" + kAppId + ".metainfo.xml")));
        EXPECT_EQ(check.exitCode, 0) << check.output;
    } else {
        std::printf("appstreamcli is not installed: the metainfo was not validated\n");
    }

    // The manifest lists what went in, for the uninstall.
    std::string manifest = FenTest::ReadAll(mManifest);
    EXPECT_NE(manifest.find((mPrefix / "bin/fenwater").string()), std::string::npos);
    FenTest::WriteFile((mScratch / "manifest.txt").string(), manifest);

    // Read-only. Root may write anyway, so the snapshot is what proves nothing was written.
    ASSERT_EQ(Shell("chmod -R a-w " + Quote(mPrefix)).exitCode, 0);
    auto before = Snapshot(mPrefix);

    // What the build's own program folder shows, then the installed game.
    const std::string common = "FEN_SEED=7 FEN_QUIT_AFTER_MS=2000 ";
    FenTest::GameRun reference =
        FenTest::RunGame(common + "FEN_USER_DIR=" + Quote(mScratch / "user_build") +
                         " FEN_SHOT=" + Quote(mScratch / "build.png"));
    ASSERT_EQ(reference.exitCode, 0) << reference.output;
    FenTest::GameRun run = RunInstalled(common + "FEN_USER_DIR=" + Quote(mScratch / "user") +
                                        " FEN_SHOT=" + Quote(mScratch / "installed.png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FenTest::Differing(mScratch / "build.png", mScratch / "installed.png"), 0)
        << "the installed game does not show the title the build shows";
    std::unique_ptr<Fen::MemoryImage> shot(
        Fen::LoadImageFile((mScratch / "installed.png").string(), false));
    ASSERT_TRUE(shot);
    int unlike = 0;  // samples of another colour than the corner's: the logo
    for (int y = 0; y < shot->GetHeight(); y += 8)
        for (int x = 0; x < shot->GetWidth(); x += 8) unlike += shot->GetPixel(x, y) != shot->GetPixel(0, 0);
    EXPECT_GT(unlike, 1000) << "a blank screen";

    std::string log = FenTest::ReadAll(mScratch / "user/log.html");
    EXPECT_NE(log.find("System information"), std::string::npos);
    for (const char* bad : {"Can't load", "not found", "Failed to load", "Can't open", "???"})
        EXPECT_EQ(log.find(bad), std::string::npos) << bad;

    // Without FEN_USER_DIR everything goes to the per-user folders below HOME.
    fs::path home = mScratch / "home";
    fs::create_directories(home);
    FenTest::GameRun plain = RunInstalled("-u XDG_DATA_HOME -u XDG_CONFIG_HOME -u FEN_USER_DIR HOME=" +
                                          Quote(home) + " FEN_QUIT_AFTER_MS=1000");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_TRUE(fs::exists(home / ".local/share/Fenwater/log.html"));

    auto after = Snapshot(mPrefix);
    for (const auto& [path, what] : after) {
        auto was = before.find(path);
        EXPECT_TRUE(was != before.end() && was->second == what) << "written into the prefix: " << path;
    }
    for (const auto& [path, what] : before) EXPECT_TRUE(after.count(path)) << "removed: " << path;
    EXPECT_TRUE(fs::is_empty(mElsewhere)) << "the game wrote into its working folder";

    // The uninstall takes away every file it put down and the game's own folders.
    Shell("chmod -R u+w " + Quote(mPrefix));
    FenTest::GameRun uninstall =
        Shell(Quote(CMakeCommand()) + " -DMANIFEST=" + Quote(mScratch / "manifest.txt") +
              " -DDATA_DIR=share/fenwater -DPROGRAM_DIR=libexec/fenwater -P " +
              Quote(mSource / "cmake/Uninstall.cmake"));
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output;
    for (const auto& e : fs::recursive_directory_iterator(mPrefix))
        EXPECT_TRUE(e.is_directory()) << "left behind: " << e.path();
    EXPECT_FALSE(fs::exists(share / "fenwater"));
    EXPECT_FALSE(fs::exists(mPrefix / "libexec/fenwater"));
}

} // namespace
