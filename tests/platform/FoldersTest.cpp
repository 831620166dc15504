/*
 * Tests the platform's file helpers and key names. ResolvePath turns backslashes into slashes and
 * gives each existing part of a path its spelling on disk, whatever letter case was asked, and
 * FileExists finds files the same way. CreateFolders makes nested folders, InstanceLock lets one
 * holder at a time have a lock file, and KeyCodeFromName maps script key names to codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Folders.h"
#include "platform/KeyCodes.h"

namespace fs = std::filesystem;
using namespace Fen;

namespace {

class ResolvePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::path(::testing::TempDir()) / "resolve_path_test";
        // Cleared first so a tree left by an aborted run cannot change the results; the files only
        // need to exist, and their one byte is never read.
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "Data" / "GUI" / "Main_Menu");
        std::ofstream(mRoot / "Data" / "GUI" / "Main_Menu" / "layers.ini") << "x";
        std::ofstream(mRoot / "Data" / "Game.ini") << "x";
    }
    void TearDown() override { fs::remove_all(mRoot); }
    fs::path mRoot;
};

TEST_F(ResolvePathTest, BackslashesAndLetterCaseFindTheFileOnDisk) {
    const std::string root = mRoot.string();
    // The last case shows that a trailing separator is kept, as a slash.
    struct Case { std::string asked; std::string found; } cases[] = {
        {root + "/Data/Game.ini", root + "/Data/Game.ini"},
        {root + "\\data\\game.ini", root + "/Data/Game.ini"},
        {root + "/DATA/gui/main_menu/LAYERS.INI", root + "/Data/GUI/Main_Menu/layers.ini"},
        {root + "\\data\\gui\\main_menu\\", root + "/Data/GUI/Main_Menu/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(c.asked), c.found) << c.asked;
        EXPECT_TRUE(FileExists(c.asked)) << c.asked;
    }
}

TEST_F(ResolvePathTest, MissingFilesStayMissingWithSlashesConverted) {
    const std::string root = mRoot.string();
    // The existing "data" still becomes "Data"; only the missing name is kept as asked.
    EXPECT_EQ(ResolvePath(root + "\\data\\nothing.ini"), root + "/Data/nothing.ini");
    EXPECT_FALSE(FileExists(root + "\\data\\nothing.ini"));
    EXPECT_FALSE(FileExists(root + "/nofolder/game.ini"));
}

TEST(CreateFoldersTest, MakesNestedFoldersAndAcceptsExistingOnes) {
    fs::path p = fs::path(::testing::TempDir()) / "create_folders_test" / "a" / "b";
    // Removes create_folders_test, two levels up, so the first call really creates both folders;
    // the second call shows that an existing folder counts as success.
    fs::remove_all(p.parent_path().parent_path());
    EXPECT_TRUE(CreateFolders(p.string()));
    EXPECT_TRUE(fs::is_directory(p));
    EXPECT_TRUE(CreateFolders(p.string()));
    fs::remove_all(p.parent_path().parent_path());
}

TEST(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    std::string path = (fs::path(::testing::TempDir()) / "instance_lock_test.lock").string();
    InstanceLock first, second;
    EXPECT_TRUE(first.Acquire(path));
    EXPECT_FALSE(second.Acquire(path));
    first.Release();
    EXPECT_TRUE(second.Acquire(path));
}

TEST(KeyCodeFromNameTest, NamesOfScriptKeys) {
    // Names match in any letter case. Letters give their upper-case character and digits their own
    // character; anything unknown, the empty name too, gives KEYCODE_UNKNOWN.
    struct Case { const char* name; int code; } cases[] = {
        {"RETURN", KEYCODE_RETURN}, {"escape", KEYCODE_ESCAPE}, {"TAB", KEYCODE_TAB},
        {"a", 'A'}, {"Z", 'Z'}, {"7", '7'}, {"F1", KEYCODE_F1}, {"F12", KEYCODE_F12},
        {"SPACE", KEYCODE_SPACE}, {"LEFT", KEYCODE_LEFT}, {"F13", KEYCODE_UNKNOWN},
        {"nonsense", KEYCODE_UNKNOWN}, {"", KEYCODE_UNKNOWN},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

} // namespace
