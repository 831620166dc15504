/*
 * Checks PakInterface reads from mounted archives. Names are normalised for lookup, and a later
 * archive overrides earlier ones. Read, Seek, GetLine, GetChar and UngetChar work on one entry.
 * Write modes and the pak_* functions go to disk when no active interface holds the file. Broken
 * or truncated archives are refused whole. The search functions list archive entries before files
 * on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "framework/files/FileData.h"
#include "framework/files/PakInterface.h"
#include "tests/files/PakTestUtil.h"

namespace {

using FenTest::PakBytes;
using FenTest::TempPath;
using FenTest::WriteFile;

class PakInterfaceTest : public ::testing::Test {
protected:
    // Writes the built archive under the temporary folder and returns its path, ready to pass to
    // MountArchive.
    std::string Archive(const std::string& name, const FenTest::PakFiles& files) {
        return WriteFile(TempPath(name), PakBytes(files));
    }
    std::string ReadAll(const char* name) {
        Fen::PFILE* f = mPak.Open(name, "rb");
        if (!f) return "<none>";
        std::string out;
        char buf[64];
        size_t n;
        while ((n = mPak.Read(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        mPak.Close(f);
        return out;
    }

    Fen::PakInterface mPak;
};

TEST_F(PakInterfaceTest, NamesFindStoredEntryWhateverTheirSpelling) {
    ASSERT_TRUE(mPak.MountArchive(Archive("names.pak", {{"Data\\images\\water.anm", "anim"},
                                                         {"Data\\game.ini", "ini"},
                                                         {"x", "xx"}})));
    // Slashes, case and doubled separators all reduce to the same lookup key as the stored name.
    for (const char* name : {"data/images/Water.ANM", "DATA\\IMAGES\\water.anm",
                             "data\\\\images\\water.anm"})
        EXPECT_EQ(ReadAll(name), "anim") << name;
    // A ".." component drops the one before it, so "data\\images\\..\\game.ini" finds
    // "Data\\game.ini" and "images\\..\\x" finds "x".
    EXPECT_EQ(ReadAll("data\\images\\..\\game.ini"), "ini");
    EXPECT_EQ(ReadAll("images\\..\\x"), "xx");
    auto entry = mPak.FindEntry("DATA/IMAGES/WATER.ANM");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mName, "Data\\images\\water.anm");  // stored spelling kept
    // PakBytes writes the file time as two 32-bit words, 0x01234567 then 0x89ABCDEF; read low word
    // first, they form this value.
    EXPECT_EQ(entry->mFileTime, 0x89ABCDEF01234567ull);
}

TEST_F(PakInterfaceTest, ReadCountsWholeElementsAndStopsAtTheEnd) {
    ASSERT_TRUE(mPak.MountArchive(Archive("read.pak", {{"ten", "0123456789"}})));
    Fen::PFILE* f = mPak.Open("ten", "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    // Three 4-byte elements ask for 12 bytes, but only 10 remain. All 10 are copied, the position
    // moves to 10, and the count returned is the 2 whole elements.
    EXPECT_EQ(mPak.Read(buf, 4, 3, f), 2u);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    EXPECT_EQ(mPak.Tell(f), 10);
    EXPECT_EQ(mPak.Read(buf, 4, 3, f), 0u);
    EXPECT_NE(mPak.AtEnd(f), 0);
    // A product of size and count that overflows is still cut to what is left.
    mPak.Seek(f, 8, SEEK_SET);
    // The count times 2 overflows size_t. From position 8 two bytes remain, which is 1 whole
    // element of size 2.
    EXPECT_EQ(mPak.Read(buf, 2, SIZE_MAX / 2 + 2, f), 1u);
    // An element size of zero returns zero elements.
    EXPECT_EQ(mPak.Read(buf, 0, 5, f), 0u);
    mPak.Close(f);
}

TEST_F(PakInterfaceTest, SeekClampsIntoTheEntry) {
    ASSERT_TRUE(mPak.MountArchive(Archive("seek.pak", {{"ten", "0123456789"}})));
    Fen::PFILE* f = mPak.Open("ten", "rb");
    ASSERT_NE(f, nullptr);
    const struct {
        long offset;
        int origin;
        long expected;
    } steps[] = {
        {100, SEEK_SET, 10}, {-3, SEEK_CUR, 7}, {0, SEEK_END, 10}, {-4, SEEK_END, 6},
        {-100, SEEK_CUR, 0}, {5, SEEK_CUR, 5},  {3, 99, 5},        {-1, SEEK_SET, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(mPak.Seek(f, s.offset, s.origin), 0);
        EXPECT_EQ(mPak.Tell(f), s.expected) << s.offset << " from " << s.origin;
    }
    mPak.Seek(f, 100, SEEK_SET);
    EXPECT_NE(mPak.AtEnd(f), 0);
    mPak.Close(f);
}

TEST_F(PakInterfaceTest, GetLineKeepsLineFeedDropsCarriageReturn) {
    ASSERT_TRUE(mPak.MountArchive(Archive("line.pak", {{"t", "ab\r\ncd"}})));
    Fen::PFILE* f = mPak.Open("t", "rb");
    ASSERT_NE(f, nullptr);
    char buf[4];
    // With a 4-byte buffer, "ab\r\n" fits as "ab\n" plus the terminator, because the carriage
    // return is dropped.
    ASSERT_NE(mPak.GetLine(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "ab\n");
    ASSERT_NE(mPak.GetLine(buf, sizeof buf, f), nullptr);
    // The last line has no line feed and comes back as "cd"; the next call is past the end and
    // returns null.
    EXPECT_STREQ(buf, "cd");
    EXPECT_EQ(mPak.GetLine(buf, sizeof buf, f), nullptr);
    // A buffer size of zero returns null.
    EXPECT_EQ(mPak.GetLine(buf, 0, f), nullptr);
    mPak.Close(f);
}

TEST_F(PakInterfaceTest, GetCharSkipsCarriageReturnAndUngetStepsBack) {
    ASSERT_TRUE(mPak.MountArchive(Archive("char.pak", {{"t", "a\r\xE9"}})));
    Fen::PFILE* f = mPak.Open("t", "rb");
    ASSERT_NE(f, nullptr);
    // UngetChar returns its argument but cannot move before position 0.
    EXPECT_EQ(mPak.UngetChar('z', f), 'z');  // at 0: stays at 0
    EXPECT_EQ(mPak.GetChar(f), 'a');
    EXPECT_EQ(mPak.GetChar(f), 0xE9);  // the carriage return is skipped; bytes are unsigned
    EXPECT_EQ(mPak.GetChar(f), EOF);
    // After EOF, UngetChar steps back one byte; the next GetChar returns the stored byte 0xE9, not
    // the 'q' passed in.
    EXPECT_EQ(mPak.UngetChar('q', f), 'q');
    EXPECT_EQ(mPak.GetChar(f), 0xE9);  // the byte at the position, not the argument
    mPak.Close(f);
}

TEST_F(PakInterfaceTest, LaterArchiveWinsAndWriteModesGoToDisk) {
    ASSERT_TRUE(mPak.MountArchive(Archive("main.pak", {{"Data\\a.txt", "main"}, {"Data\\b.txt", "b"}})));
    ASSERT_TRUE(mPak.MountArchive(Archive("game.dat", {{"data\\A.TXT", "game"}})));
    // Both archives store a.txt under names that normalise alike, and the later mount wins; b.txt
    // exists only in the first and is still found.
    EXPECT_EQ(ReadAll("data\\a.txt"), "game");
    EXPECT_EQ(ReadAll("data\\b.txt"), "b");

    // Only "r", "rb" and "rt" look into the archives.
    FenTest::WorkingFolder cwd(::testing::TempDir());
    WriteFile("disk_only.txt", "disk");
    ASSERT_TRUE(mPak.MountArchive(Archive("shadow.pak", {{"disk_only.txt", "archived"}})));
    // In a read mode the archive copy hides the disk file of the same name, whatever its case.
    EXPECT_EQ(ReadAll("disk_only.txt"), "archived");
    EXPECT_EQ(ReadAll("Disk_Only.txt"), "archived");
    Fen::PFILE* f = mPak.Open("disk_only.txt", "r+");
    ASSERT_NE(f, nullptr);
    // "r+" opens the disk file, so the handle carries a stdio stream.
    EXPECT_NE(f->mStream, nullptr);
    char buf[8] = {};
    EXPECT_EQ(mPak.Read(buf, 1, 4, f), 4u);
    EXPECT_STREQ(buf, "disk");
    mPak.Close(f);
    // "wb" also goes to disk: it truncates the file, and pak_fwrite replaces "disk" with "new".
    f = mPak.Open("disk_only.txt", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Fen::pak_fwrite("new", 3, f), 3u);
    mPak.Close(f);
    EXPECT_EQ(FenTest::ReadFile("disk_only.txt"), "new");
}

TEST_F(PakInterfaceTest, BrokenArchivesAreRefusedWhole) {
    std::string good = PakBytes({{"first", "1111"}, {"second", "22"}});
    std::string pastEnd = PakBytes({{"first", "1111"}});
    // Dropping the last byte leaves the entry declaring 4 bytes of data while only 3 remain.
    pastEnd.resize(pastEnd.size() - 1);  // the data of the entry runs past the end
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 1", PakBytes({{"first", "1"}}, 1)},
        {"wrong magic", PakBytes({{"first", "1"}}, 0, 0x12345678)},
        {"empty file", ""},
        {"header cut", good.substr(0, 6)},
        {"directory cut before its end record", good.substr(0, 20)},
        {"data past the end", pastEnd},
    };
    for (const auto& c : cases) {
        Fen::PakInterface pak;
        // A refused mount must add no entries at all, not even the ones parsed before the fault.
        EXPECT_FALSE(pak.MountArchive(WriteFile(TempPath("broken.pak"), c.bytes))) << c.what;
        EXPECT_EQ(pak.EntryCount(), 0u) << c.what;
        EXPECT_EQ(pak.FindEntry("first"), nullptr) << c.what;
    }
    // A path with no file also fails to mount.
    EXPECT_FALSE(mPak.MountArchive(TempPath("no-such.pak")));
}

TEST_F(PakInterfaceTest, EveryTruncationOfAnArchiveIsRefused) {
    std::string bytes = PakBytes({{"Data\\a", "abc"}, {"Data\\b", ""}, {"Data\\c", "xyz"}});
    // Every prefix shorter than the whole archive is refused. The full bytes mount with 3 entries,
    // including the empty Data\\b.
    for (size_t n = 0; n < bytes.size(); ++n) {
        Fen::PakInterface pak;
        EXPECT_FALSE(pak.MountArchive(WriteFile(TempPath("cut.pak"), bytes.substr(0, n)))) << n;
    }
    Fen::PakInterface pak;
    EXPECT_TRUE(pak.MountArchive(WriteFile(TempPath("cut.pak"), bytes)));
    EXPECT_EQ(pak.EntryCount(), 3u);
}

TEST_F(PakInterfaceTest, OpenFileSurvivesARemountOfItsName) {
    ASSERT_TRUE(mPak.MountArchive(Archive("one.pak", {{"t", "old!"}})));
    Fen::PFILE* f = mPak.Open("t", "rb");
    ASSERT_NE(f, nullptr);
    // The second archive shadows "t" while the handle is open. The handle still reads its own 4
    // bytes "old!", and only a new Open sees "new".
    ASSERT_TRUE(mPak.MountArchive(Archive("two.pak", {{"t", "new"}})));
    char buf[8] = {};
    EXPECT_EQ(mPak.Read(buf, 1, sizeof buf, f), 4u);
    EXPECT_STREQ(buf, "old!");
    mPak.Close(f);
    EXPECT_EQ(ReadAll("t"), "new");
}

TEST_F(PakInterfaceTest, SearchListsArchiveEntriesThenDisk) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    std::string folder = "search";
    ASSERT_EQ(system("rm -rf search && mkdir -p search/Sub"), 0);
    WriteFile(folder + "/disk.ptc", "12345");
    WriteFile(folder + "/notes.txt", "");
    ASSERT_TRUE(mPak.MountArchive(Archive("search.pak", {{"Search\\b.ptc", "bb"},
                                                          {"Search\\a.ptc", "a"},
                                                          {"Search\\c.txt", "c"}})));
    // Collects every name a search yields, with "/" after folders, and closes the handle; an
    // invalid handle gives an empty list.
    auto names = [&](const std::string& pattern) {
        std::vector<std::string> found;
        Fen::PakFindData data;
        Fen::PakFindHandle h = mPak.FindFirst(pattern.c_str(), &data);
        if (h == Fen::kInvalidPakFind) return found;
        do {
            found.push_back(data.mFileName + ((data.mAttributes & Fen::kPakAttributeFolder) ? "/" : ""));
        } while (mPak.FindNext(h, &data));
        EXPECT_TRUE(mPak.FindClose(h));
        return found;
    };
    // Archive entries come first, sorted by name, so a.ptc precedes b.ptc although it was stored
    // second. Disk files follow. The folder is written in lower case but still matches the stored
    // "Search".
    EXPECT_EQ(names(folder + "/*.ptc"), (std::vector<std::string>{"a.ptc", "b.ptc", "disk.ptc"}));
    // "*.*" also lists the disk subfolder Sub, which is marked with the folder attribute.
    EXPECT_EQ(names(folder + "/*.*"), (std::vector<std::string>{"a.ptc", "b.ptc", "c.txt", "Sub/",
                                                                "disk.ptc", "notes.txt"}));
    EXPECT_TRUE(names(folder + "/*.xyz").empty());
    Fen::PakFindData data;
    Fen::PakFindHandle h = mPak.FindFirst((folder + "/b*").c_str(), &data);
    ASSERT_NE(h, Fen::kInvalidPakFind);
    // b.ptc holds 2 bytes, and its write time is the file time PakBytes stored.
    EXPECT_EQ(data.mFileSize, 2u);
    EXPECT_EQ(data.mWriteTime, 0x89ABCDEF01234567ull);
    mPak.FindClose(h);
}

TEST_F(PakInterfaceTest, ModuleFunctionsUseTheActiveInterfaceAndFileDataPrefersArchives) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    std::string loose = "loose.txt";
    WriteFile(loose, "loose");
    ASSERT_TRUE(mPak.MountArchive(Archive("fn.pak", {{loose, "packed"}, {"only\\packed.bin", "p"}})));
    std::vector<uint8_t> bytes;
    {
        FenTest::ActivePak active(&mPak);
        // With the interface active, ReadFileData takes the archived copy over the loose file of
        // the same name.
        ASSERT_TRUE(Fen::ReadFileData(loose, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "packed");
        EXPECT_TRUE(Fen::DataFileExists("ONLY/packed.bin"));
        Fen::PFILE* f = Fen::pak_fopen("only/packed.bin", "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Fen::pak_fgetc(f), 'p');
        EXPECT_NE(Fen::pak_feof(f), 0);
        // An archive entry takes no writes, so pak_fwrite returns 0 while pak_fclose still
        // succeeds.
        EXPECT_EQ(Fen::pak_fwrite("x", 1, f), 0u);  // archive entries are read-only
        EXPECT_EQ(Fen::pak_fclose(f), 0);
    }
    {
        FenTest::ActivePak none(nullptr);
        // With no active interface, the same call reads the loose file on disk, and archived names
        // are not found.
        ASSERT_TRUE(Fen::ReadFileData(loose, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "loose");
        EXPECT_FALSE(Fen::DataFileExists("only/packed.bin"));
        EXPECT_FALSE(Fen::DataFileExists(::testing::TempDir()));  // a folder is no data file
        Fen::PFILE* f = Fen::pak_fopen(loose, "rb");
        ASSERT_NE(f, nullptr);
        char line[16];
        // The file ends without a line feed, so pak_fgets returns all five characters; seeking to
        // the end then gives position 5.
        ASSERT_NE(Fen::pak_fgets(line, sizeof line, f), nullptr);
        EXPECT_STREQ(line, "loose");
        EXPECT_EQ(Fen::pak_fseek(f, 0, SEEK_END), 0);
        EXPECT_EQ(Fen::pak_ftell(f), 5);
        Fen::pak_fclose(f);
    }
}

TEST(PakFileTest, NullHandlesAreHarmless) {
    FenTest::ActivePak none(nullptr);
    // Null names and handles give null, 0, EOF or a true end-of-file flag.
    EXPECT_EQ(Fen::pak_fopen(static_cast<const char*>(nullptr), "rb"), nullptr);
    EXPECT_EQ(Fen::pak_fread(nullptr, 1, 1, nullptr), 0u);
    EXPECT_EQ(Fen::pak_fgetc(nullptr), EOF);
    EXPECT_NE(Fen::pak_feof(nullptr), 0);
    Fen::PakInterface pak;
    EXPECT_EQ(pak.Read(nullptr, 1, 1, nullptr), 0u);
    // Closing a null handle returns -1.
    EXPECT_EQ(pak.Close(nullptr), -1);
    EXPECT_EQ(pak.OpenWide(L"x", L"rb"), nullptr);
}

} // namespace
