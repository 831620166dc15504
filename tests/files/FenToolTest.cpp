// fentool's pak and ini commands, run as a developer would run them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/files/TextCodec.h"
#include "tests/files/PakTestUtil.h"

namespace {

// The exit code goes in status, or -1 when popen fails or the tool does not exit normally; out
// holds only standard output, because Fentool discards stderr.
struct ToolRun {
    int status;
    std::string out;
};

// The arguments are pasted into a shell command unquoted, so callers quote any argument the shell
// must keep intact themselves.
ToolRun Fentool(const std::string& args) {
    ToolRun r{-1, ""};
    std::FILE* p = popen((std::string(FEN_BIN_DIR) + "/fentool " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class FenToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access((std::string(FEN_BIN_DIR) + "/fentool").c_str(), X_OK) != 0)
            GTEST_SKIP() << "fentool is not built";
    }
};

TEST_F(FenToolTest, PakBuildListCat) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    ASSERT_EQ(std::system("rm -rf tooldata && mkdir -p tooldata/data/gui"), 0);
    FenTest::WriteFile("tooldata/data/gui/layers.ini", "a = 1 2\r\n");
    FenTest::WriteFile("tooldata/data/game.ini", "[Game]\n");
    EXPECT_EQ(Fentool("pak build tooldata/data tooldata/main.pak").status, 0);
    ToolRun list = Fentool("pak list tooldata/main.pak");
    EXPECT_EQ(list.status, 0);
    // Each line gives the entry's size in bytes, then its path with backslashes: "[Game]\n" is 7
    // bytes and "a = 1 2\r\n" is 9.
    EXPECT_EQ(list.out, "7 data\\game.ini\n9 data\\gui\\layers.ini\n");
    // The name differs in case and uses forward slashes, yet still finds data\gui\layers.ini.
    ToolRun cat = Fentool("pak cat tooldata/main.pak 'DATA/GUI/Layers.ini'");
    EXPECT_EQ(cat.status, 0);
    EXPECT_EQ(cat.out, "a = 1 2\r\n");
    EXPECT_EQ(Fentool("pak cat tooldata/main.pak data/none.ini").status, 1);
    FenTest::WriteFile("tooldata/broken.pak", "not an archive");
    EXPECT_EQ(Fentool("pak list tooldata/broken.pak").status, 1);
}

TEST_F(FenToolTest, IniPrintsEscapedEntries) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    FenTest::WriteFile("tool.ini", "[S]\nk = a\\\\b\\nc\td ; note\n[T]\nx=1\n");
    ToolRun narrow = Fentool("ini tool.ini");
    EXPECT_EQ(narrow.status, 0);
    // The "; note" comment is dropped, fields are separated by real tabs, and the tab inside the
    // value prints as \t.
    EXPECT_EQ(narrow.out, "S\tk\ta\\\\b\\nc\\td\nT\tx\t1\n");
    FenTest::WriteFile("wide.ini", "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Movie]\r\nintro.text1=Fl\u00fcss\r\n"));
    ToolRun wide = Fentool("ini wide.ini --wide");
    EXPECT_EQ(wide.status, 0);
    // The UTF-16LE input comes out as UTF-8, so ü prints as the two bytes C3 BC.
    EXPECT_EQ(wide.out, "Movie\tintro.text1\tFl\xC3\xBCss\n");
    EXPECT_EQ(Fentool("ini missing.ini").status, 1);
}

} // namespace
