#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "framework/files/TextCodec.h"
#include "src/ui/Lang.h"
#include "tests/support/TestFiles.h"

namespace {

using FenTest::ReadFile;
using FenTest::WriteFile;

// Puts the UTF-16LE byte order mark, 0xFF 0xFE, before the text encoded as UTF-16LE; the tests
// expect Lang to read this form and to keep it when it saves.
std::string WideIni(const std::wstring& text) { return "\xFF\xFE" + Fen::EncodeUtf16LE(text); }

// Each test runs in a fresh folder holding data/lang.ini.
class LangTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[4096];
        // Remembers the working directory so TearDown can return to it; if getcwd fails, "." is
        // kept instead.
        mPrevious = getcwd(buf, sizeof buf) ? buf : ".";
        // The folder is named after the running test, so no two tests share a lang.ini.
        mFolder = ::testing::TempDir() + "lang_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Any folder left by an earlier run is removed first, so each test starts from the single
        // file written below.
        ASSERT_EQ(std::system(("rm -rf '" + mFolder + "' && mkdir -p '" + mFolder + "/data'").c_str()), 0);
        ASSERT_EQ(chdir(mFolder.c_str()), 0);
        // The Welcome value holds a backslash followed by n, which the tests expect to come back
        // as a real newline.
        WriteFile("data/lang.ini",
                  WideIni(L"[Interface]\r\nWelcome=Hallo, Fl\u00fcss\\nzweite Zeile\r\n[Tags]\r\nglass=Glas\r\n"));
    }
    void TearDown() override { ASSERT_EQ(chdir(mPrevious.c_str()), 0); }

    std::string mPrevious;
    std::string mFolder;
};

// Lang is given a backslash path while the file was written as data/lang.ini, so a pass also shows
// the separator is handled.
TEST_F(LangTest, FoundTextsComeBackExactly) {
    Fen::Lang lang("data\\lang.ini");
    EXPECT_EQ(lang("Welcome", "Interface"), L"Hallo, Fl\u00fcss\nzweite Zeile");
    EXPECT_EQ(lang("glass", "Tags"), L"Glas");
}

TEST_F(LangTest, MissingTextIsLoggedOnceAndWrittenAsPlaceholder) {
    Fen::Lang lang("data\\lang.ini");
    testing::internal::CaptureStderr();
    EXPECT_EQ(lang("NotTimed", "Interface"), L"???");
    // The second lookup of the same key must not log again; the searches below check that the
    // message appears exactly once.
    EXPECT_EQ(lang("NotTimed", "Interface"), L"???");
    EXPECT_EQ(lang("x", "NewSection"), L"???");
    std::string err = testing::internal::GetCapturedStderr();
    const std::string line = "Lang string not found: [\"Interface\"][\"NotTimed\"]";
    ASSERT_NE(err.find(line), std::string::npos) << err;
    // Searching again from just past the first hit must find nothing, which proves the report was
    // single.
    EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << "logged twice: " << err;
    EXPECT_NE(err.find("Lang string not found: [\"NewSection\"][\"x\"]"), std::string::npos);

    // The file keeps its texts and gains the placeholders.
    std::string saved = ReadFile("data/lang.ini");
    ASSERT_GE(saved.size(), 2u);
    // The saved file must still open with the byte order mark, so it stays UTF-16LE.
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
    Fen::Lang reread("data\\lang.ini");
    EXPECT_EQ(reread("Welcome", "Interface"), L"Hallo, Fl\u00fcss\nzweite Zeile");
    EXPECT_EQ(reread("NotTimed", "Interface"), L"???");
    EXPECT_EQ(reread("x", "NewSection"), L"???");
}

// An empty key is answered with an empty text, with no report and no change to the file; the bytes
// are compared before and after.
TEST_F(LangTest, EmptyKeyAnswersEmptyAndLeavesFileAlone) {
    std::string before = ReadFile("data/lang.ini");
    Fen::Lang lang("data\\lang.ini");
    testing::internal::CaptureStderr();
    EXPECT_EQ(lang("", "Interface"), L"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile("data/lang.ini"), before);
}

TEST_F(LangTest, MissingOrBrokenFileGivesPlaceholders) {
    std::remove("data/lang.ini");
    Fen::Lang none("data\\lang.ini");
    testing::internal::CaptureStderr();
    EXPECT_EQ(none("Welcome", "Interface"), L"???");
    // The capture must be ended even though its text is not checked here.
    testing::internal::GetCapturedStderr();

    static const char brokenBytes[] = "\xFF\xFE[\x00\x00\xD8S\x00]\x00\n\x00k\x00=\x00v";  // lone surrogate, odd end
    WriteFile("data/lang.ini", std::string(brokenBytes, sizeof brokenBytes - 1));
    testing::internal::CaptureStderr();
    // The broken file is parsed in the constructor, so the capture surrounds construction rather
    // than a lookup.
    Fen::Lang broken("data\\lang.ini");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Invalid UTF-16"), std::string::npos) << err;
}

TEST_F(LangTest, ArchiveCopyWinsOverTheSavedFile) {
    // lang.ini inside an archive: the saved copy on disk is not read back.
    std::string plain = "\xC0\x4A\xC0\xBA" + std::string(4, '\0');
    std::string content = WideIni(L"[Interface]\r\nWelcome=Packed\r\n");
    plain += '\0';
    // The name length: "Data\\lang.ini" is 13 characters.
    plain += char(13);
    // The entry is spelled with a capital D while the test asks for data\\lang.ini, so the lookup
    // has to match regardless of case.
    plain += "Data\\lang.ini";
    // Writes the data size as four bytes, low byte first; the content is 2 + 29 × 2 = 60 bytes,
    // giving 0x3C 0 0 0.
    for (int i = 0; i < 4; ++i) plain += char((content.size() >> (8 * i)) & 0xFF);
    plain += std::string(8, '\0');
    plain += char(Fen::kPakEndOfDirectory);
    plain += content;
    // Every byte, header included, is XORed with the scramble key, and MountArchive has to undo
    // this before the directory can be read.
    for (char& c : plain) c = char(uint8_t(c) ^ Fen::kPakScrambleKey);
    WriteFile("game.dat", plain);

    Fen::PakInterface pak;
    // The previous interface is kept so it can be restored afterwards; Lang reads through
    // whichever interface is active.
    Fen::PakInterfaceBase* previous = Fen::SetActivePakInterface(&pak);
    ASSERT_TRUE(pak.MountArchive("game.dat"));
    // The second run shows that the placeholder saved to disk by the first run is not read back:
    // the packed copy is read again, and Missing is still reported.
    for (int run = 0; run < 2; ++run) {
        Fen::Lang lang("data\\lang.ini");
        EXPECT_EQ(lang("Welcome", "Interface"), L"Packed");
        testing::internal::CaptureStderr();
        EXPECT_EQ(lang("Missing", "Interface"), L"???");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Lang string not found"), std::string::npos)
            << "run " << run;
    }
    Fen::SetActivePakInterface(previous);
    // The placeholder did reach the disk file: "Missing" in UTF-16LE is 7 characters, so 14 bytes.
    EXPECT_NE(ReadFile("data/lang.ini").find(std::string("M\0i\0s\0s\0i\0n\0g\0", 14)), std::string::npos);
}

TEST_F(LangTest, ChosenLanguageWithEnglishForWhatItLacks) {
    WriteFile("data/lang_de.ini", WideIni(L"[Interface]\r\nWelcome=Willkommen, Fl\u00fcsse\r\nFailed=\r\n"
                                          L"NotTimed=???\r\n"));
    const std::string germanBefore = ReadFile("data/lang_de.ini");
    Fen::Lang lang("data\\lang.ini");
    // Opens lang_de.ini, the name LanguageFile builds from the English path.
    lang.UseLanguage("de");
    EXPECT_EQ(lang.LanguageInUse(), "de");
    testing::internal::CaptureStderr();
    struct Case {
        const char* key;
        const char* section;
        std::wstring expected;
    } cases[] = {
        {"Welcome", "Interface", L"Willkommen, Fl\u00fcsse"},  // translated
        {"glass", "Tags", L"Glas"},                             // no German text: English
        {"glass", "Tags", L"Glas"},                             // logged once only
        {"Failed", "Interface", L"???"},   // empty in German, missing in English too
        {"Gone", "Interface", L"???"},     // nowhere
    };
    // The cases run in order, so the repeated glass lookup checks that the fallback is reported
    // only once.
    for (const Case& c : cases) EXPECT_EQ(lang(c.key, c.section), c.expected) << c.key;
    std::string err = testing::internal::GetCapturedStderr();
    const std::string fellBack = "[\"Tags\"][\"glass\"], English used";
    ASSERT_NE(err.find(fellBack), std::string::npos) << err;
    EXPECT_EQ(err.find(fellBack, err.find(fellBack) + 1), std::string::npos) << "logged twice: " << err;
    EXPECT_NE(err.find("Lang string not found: [\"Interface\"][\"Gone\"]"), std::string::npos) << err;
    // The translators' placeholders go into the English file only.
    EXPECT_EQ(ReadFile("data/lang_de.ini"), germanBefore);

    // Back to English, and a language without a file stays English.
    lang.UseLanguage("en");
    EXPECT_EQ(lang("Welcome", "Interface"), L"Hallo, Fl\u00fcss\nzweite Zeile");
    testing::internal::CaptureStderr();
    // No lang_fr.ini exists; the report names that file, and the language stays en.
    lang.UseLanguage("fr");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lang_fr.ini"), std::string::npos);
    EXPECT_EQ(lang.LanguageInUse(), "en");
    EXPECT_EQ(lang("Welcome", "Interface"), L"Hallo, Fl\u00fcss\nzweite Zeile");
}

TEST(LangFilesTest, LanguageFilesAndOrder) {
    // The language code goes before the extension; with no dot after the last separator, as in
    // data/texts and my.data\\lang, it is appended at the end.
    EXPECT_EQ(Fen::Lang::LanguageFile("data\\lang.ini", "de"), "data\\lang_de.ini");
    EXPECT_EQ(Fen::Lang::LanguageFile("data/texts", "de"), "data/texts_de");
    EXPECT_EQ(Fen::Lang::LanguageFile("my.data\\lang", "de"), "my.data\\lang_de");
    // English comes first; de follows en and wraps back to en, and an unknown code starts again at
    // en.
    EXPECT_EQ(Fen::Lang::Languages().front(), "en");
    EXPECT_EQ(Fen::Lang::NextLanguage("en"), "de");
    EXPECT_EQ(Fen::Lang::NextLanguage("de"), "en");
    EXPECT_EQ(Fen::Lang::NextLanguage("xx"), "en");
}

} // namespace
