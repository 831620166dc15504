// The user's pictures folder and the numbered screenshot files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/Pictures.h"
#include "tests/support/TestFiles.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;
using FenTest::WriteFile;

// The cases show the order of lookup. A nonempty XDG_PICTURES_DIR comes first. Next is
// user-dirs.dirs, under XDG_CONFIG_HOME or else under HOME/.config, with $HOME expanded and a
// trailing slash dropped. Last is HOME/Pictures. With no variables at all, the result is empty.
TEST(PicturesTest, FolderComesFromTheEnvironmentUserDirsOrHome) {
    const std::string root = ::testing::TempDir() + "fen_pictures/";
    fs::remove_all(root);
    WriteFile(root + "cfg/user-dirs.dirs",
              "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    WriteFile(root + "home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots/\"\n");
    WriteFile(root + "homeonly/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    } cases[] = {
        {{{"XDG_PICTURES_DIR", "/p"}, {"HOME", "/h"}}, "/p"},
        {{{"XDG_CONFIG_HOME", root + "cfg"}, {"HOME", "/h"}}, "/h/Bilder"},
        {{{"HOME", root + "home"}}, "/srv/shots"},
        // the home folder itself is no pictures folder
        {{{"HOME", root + "homeonly"}}, root + "homeonly/Pictures"},
        {{{"XDG_CONFIG_HOME", root + "none"}, {"HOME", "/h"}}, "/h/Pictures"},
        {{{"XDG_PICTURES_DIR", ""}, {"HOME", "/h"}, {"XDG_CONFIG_HOME", root + "none"}}, "/h/Pictures"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // The lookup answers from the case's map and gives null for unset names; the returned
        // pointer stays valid because the map outlives the call.
        std::string got = GetUserPicturesFolder([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.expected);
    }
}

TEST(PicturesTest, UserDirsLines) {
    // A quoted $HOME path and a bare relative one both land under the given home. A commented line
    // is ignored, the last of two lines wins even with CRLF endings, and empty text gives an empty
    // result.
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Pics\"\n", "/h"), "/h/Pics");
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=Pics\n", "/h"), "/h/Pics");
    EXPECT_EQ(PicturesDirFromUserDirs("#XDG_PICTURES_DIR=\"/no\"\n", "/h"), "");
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"/a\"\r\nXDG_PICTURES_DIR=\"/b\"\r\n", "/h"), "/b");
    EXPECT_EQ(PicturesDirFromUserDirs("", "/h"), "");
}

TEST(PicturesTest, NumbersFollowTheHighestPresent) {
    const std::string dir = ::testing::TempDir() + "fen_shots";
    fs::remove_all(dir);
    // With no folder or no matching file, numbering starts at 0001.
    EXPECT_EQ(NextNumberedPicture(dir, "fenwater"), dir + "/fenwater-0001.png");  // no folder yet
    fs::create_directories(dir);
    EXPECT_EQ(NextNumberedPicture(dir, "fenwater"), dir + "/fenwater-0001.png");
    for (const char* name : {"fenwater-0001.png", "fenwater-0007.png",
                             // not ours: another prefix, no number, too many digits, not png
                             "other-0050.png", "fenwater-00x9.png", "fenwater-00090.png",
                             "fenwater-0060.jpg"})
        WriteFile(dir + "/" + name, "x");
    // a gap below the highest is not filled: the files keep the order they were taken in
    EXPECT_EQ(NextNumberedPicture(dir, "fenwater"), dir + "/fenwater-0008.png");
    // With 9999 taken there is no four-digit number left, so the result is empty.
    WriteFile(dir + "/fenwater-9999.png", "x");
    EXPECT_EQ(NextNumberedPicture(dir, "fenwater"), "");
}

} // namespace
} // namespace Fen
