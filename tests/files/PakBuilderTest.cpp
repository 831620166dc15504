/*
 * Checks BuildPakFromFolder. Each file in the folder tree is stored under a name that starts with
 * the folder's last component and uses backslashes. Entries are ordered with a folder's contents
 * before the names after it, and every file time is zero. The archive's directory is parsed
 * directly, then mounted and read back. The tests also cover an empty file, a binary file, names
 * too long to store, and a folder that is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/files/PakBuilder.h"
#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "tests/files/PakTestUtil.h"

namespace {

TEST(PakBuilderTest, ArchiveHoldsTheFolderDepthFirstUnderItsOwnName) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    ASSERT_EQ(system("rm -rf built && mkdir -p built/Data/b built/Data/a/deep"), 0);
    FenTest::WriteFile("built/Data/z.ini", "zz");
    FenTest::WriteFile("built/Data/a/deep/x.bin", std::string("\0\x01\xFF", 3));
    FenTest::WriteFile("built/Data/b/empty.txt", "");
    FenTest::WriteFile("built/Data/a/y.txt", "line\r\n");
    // The source folder is given with a backslash separator, and the result is still named from
    // its last component, "Data".
    ASSERT_TRUE(Fen::BuildPakFromFolder("built\\Data", "built/game.dat"));

    std::string bytes = FenTest::ReadFile("built/game.dat");
    std::vector<Fen::PakDirectoryEntry> entries;
    std::string error;
    ASSERT_TRUE(Fen::ParsePakDirectory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       entries, error));
    std::vector<std::string> names;
    for (const auto& e : entries) {
        names.push_back(e.mName);
        EXPECT_EQ(e.mFileTime, 0u);
    }
    // Depth-first in name order: a\deep\x.bin precedes a\y.txt, and all of folder a and b precede
    // z.ini.
    EXPECT_EQ(names, (std::vector<std::string>{"Data\\a\\deep\\x.bin", "Data\\a\\y.txt",
                                               "Data\\b\\empty.txt", "Data\\z.ini"}));

    Fen::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive("built/game.dat"));
    auto content = [&](const char* name) {
        auto e = pak.FindEntry(name);
        if (!e) return std::string("<none>");
        std::string s(e->mSize, '\0');
        // Entry data is stored scrambled, so the mSize bytes at Data() are unscrambled into the
        // string before they are compared.
        Fen::UnscramblePakBytes(e->Data(), reinterpret_cast<uint8_t*>(s.data()), s.size());
        return s;
    };
    EXPECT_EQ(content("data/a/deep/x.bin"), std::string("\0\x01\xFF", 3));
    EXPECT_EQ(content("data/a/y.txt"), "line\r\n");
    EXPECT_EQ(content("data/b/empty.txt"), "");
    EXPECT_EQ(content("data/z.ini"), "zz");
}

TEST(PakBuilderTest, LeavesOutNamesTooLongAndFailsWithoutFolder) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    ASSERT_EQ(system("rm -rf longnames && mkdir -p longnames/D"), 0);
    // With the "D\\" prefix the name is 256 characters, one more than a one-byte name length can
    // hold, so the builder leaves this file out while still succeeding.
    FenTest::WriteFile("longnames/D/" + std::string(254, 'n'), "long");
    FenTest::WriteFile("longnames/D/ok", "ok");
    ASSERT_TRUE(Fen::BuildPakFromFolder("longnames/D", "longnames/out.pak"));
    Fen::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive("longnames/out.pak"));
    EXPECT_EQ(pak.EntryCount(), 1u);
    // Only "ok" was stored; the lower-case lookup finds it as "D\\ok".
    EXPECT_NE(pak.FindEntry("d\\ok"), nullptr);

    EXPECT_FALSE(Fen::BuildPakFromFolder("no-such-folder", "longnames/none.pak"));
}

} // namespace
