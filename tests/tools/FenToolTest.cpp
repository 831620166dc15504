// fentool's pak and ini commands, run as a developer would run them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/files/TextCodec.h"
#include "tests/files/PakTestUtil.h"
#include "tests/support/ToolRun.h"

namespace {

using FenTest::Fentool;
using FenTest::ToolRun;

TEST(FenToolTest, PakBuildListCat) {
    // The working folder is the per-process scratch folder, so the relative tooldata paths below
    // and the archive names inside the pak land there.
    FenTest::WorkingFolder cwd(::testing::TempDir());
    ASSERT_EQ(std::system("rm -rf tooldata && mkdir -p tooldata/data/gui"), 0);
    FenTest::WriteFile("tooldata/data/gui/layers.ini", "a = 1 2\r\n");
    FenTest::WriteFile("tooldata/data/game.ini", "[Game]\n");
    EXPECT_EQ(Fentool("pak build tooldata/data tooldata/main.pak").status, 0);
    ToolRun list = Fentool("pak list tooldata/main.pak");
    EXPECT_EQ(list.status, 0);
    // Each listed entry is its size in bytes, then its name with backslashes under the built
    // folder's last part: "[Game]\n" is 7 bytes and "a = 1 2\r\n" is 9.
    EXPECT_EQ(list.out, "7 data\\game.ini\n9 data\\gui\\layers.ini\n");
    // The lookup here ignores letter case and takes forward slashes, and the entry comes back byte
    // for byte, with its \r\n kept.
    ToolRun cat = Fentool("pak cat tooldata/main.pak 'DATA/GUI/Layers.ini'");
    EXPECT_EQ(cat.status, 0);
    EXPECT_EQ(cat.out, "a = 1 2\r\n");
    // Both a missing entry and a file that is no archive end with status 1.
    EXPECT_EQ(Fentool("pak cat tooldata/main.pak data/none.ini").status, 1);
    FenTest::WriteFile("tooldata/broken.pak", "not an archive");
    EXPECT_EQ(Fentool("pak list tooldata/broken.pak").status, 1);
}

TEST(FenToolTest, IniPrintsEscapedEntries) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    FenTest::WriteFile("tool.ini", "[S]\nk = a\\\\b\\nc\td ; note\n[T]\nx=1\n");
    ToolRun narrow = Fentool("ini tool.ini");
    EXPECT_EQ(narrow.status, 0);
    // The comment and the space before it are dropped, the value's own backslash pairs are printed
    // as they stand, and the tab is printed as the two characters \t.
    EXPECT_EQ(narrow.out, "S\tk\ta\\\\b\\nc\\td\nT\tx\t1\n");
    // UTF-16LE with a byte order mark; with --wide the value comes out as UTF-8, so ü prints as
    // the bytes C3 BC.
    FenTest::WriteFile("wide.ini", "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Movie]\r\nintro.text1=Fl\u00fcss\r\n"));
    ToolRun wide = Fentool("ini wide.ini --wide");
    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(wide.out, "Movie\tintro.text1\tFl\xC3\xBCss\n");
    EXPECT_EQ(Fentool("ini missing.ini").status, 1);
}

} // namespace
