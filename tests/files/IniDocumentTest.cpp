/*
 * Checks IniDocument parsing, typed queries, saving and loading. Parsing covers comment markers,
 * escapes, line continuations and header rules. Each saved document is loaded again and compared
 * with the original, in narrow bytes and in UTF-16LE. The tests also load from a mounted archive
 * and from streams, and save to disk. Parse is the shared helper that loads narrow text and
 * returns the document, so a save can be chained onto it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "framework/files/IniDocument.h"
#include "framework/files/IniStream.h"
#include "framework/files/PakInterface.h"
#include "framework/files/TextCodec.h"
#include "tests/files/PakTestUtil.h"

namespace {

// Passes false for the wide flag, so the text is read as narrow bytes; returning the document lets
// callers chain SaveToBytes or a query onto the load.
Fen::IniDocument* Parse(Fen::IniDocument& doc, const std::string& text) {
    doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), false);
    return &doc;
}

TEST(IniDocumentTest, SyntaxCases) {
    const struct {
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"[S]\nkey = some value ; note\n", "S", "key", "some value"},
        {"[S]\nkey = some value # note\n", "S", "key", "some value"},
        {"[S]\nkey = some value // note\n", "S", "key", "some value"},
        {"[S]\nkey = a /* note */\n", "S", "key", "a"},
        {"[S]\nurl = a/b\n", "S", "url", "a/b"},
        {"[S]\nv = a\\;b\n", "S", "v", "a;b"},
        {"[S]\nv = one\\ntwo\\rthree\n", "S", "v", "one\ntwo\rthree"},
        {"[S]\nv = back\\\\slash\n", "S", "v", "back\\slash"},
        {"[S]\nv = first \\\r\nsecond\r\n", "S", "v", "first second"},
        {"[S]\nv = a\\\n\\\nb\n", "S", "v", "ab"},
        {"[S]\r\nv = a\\\r\nb\r\n", "S", "v", "ab"},
        {"[S]\nv = a\\\n\nb=c\n", "S", "v", "a"},
        {"[ Main ] trailing\nk=1\n", "Main", "k", "1"},
        {"\t  [S]\n\t key\t =\t v \t\n", "S", "key", "v"},
        {"[S]\nlonely\n", "S", "lonely", ""},
        {"[S]\n= nameless\n", "S", "", "nameless"},
        {"[S]\nk = a = b\n", "S", "k", "a = b"},
        {"[S]\nk\\= = v\n", "S", "k=", "v"},
        {"[S]\nk = \\ padded\\ \n", "S", "k", " padded "},
        {"/* a\n[Hidden]\n*/[S]\nk=v\n", "S", "k", "v"},
        {"[S]\r\rk=v", "S", "k", "v"},
        {"[S]\nk=1\nk=2\n", "S", "k", "2"},
        {"k=before any header\n[S]\n", "", "k", "before any header"},
        {"[S]\n/* one */ k=v\n", "S", "k", "v"},
        {"[S;x]\nk=v\n", "S", "k", "v"},
    };
    // Each case gets a fresh document. "<missing>" as the default tells an absent key apart from a
    // key whose value is empty, as in the "lonely" case.
    for (const auto& c : cases) {
        Fen::IniDocument doc;
        Parse(doc, c.text);
        EXPECT_TRUE(doc.HasSection(c.section)) << c.text;
        EXPECT_EQ(doc.GetValue(c.section, c.key, "<missing>"), c.value) << c.text;
    }
    Fen::IniDocument doc;
    // The block comment spans three lines, so the header inside it is never read.
    Parse(doc, "/* a\n[Hidden]\n*/[S]\n");
    EXPECT_FALSE(doc.HasSection("Hidden"));
    Parse(doc, "[S]\nKey=v\n");
    EXPECT_EQ(doc.GetValue("S", "key", "<missing>"), "<missing>");  // names are case-sensitive
    EXPECT_EQ(doc.GetValue("s", "Key", "<missing>"), "<missing>");
}

// The ending is taken from the first break. "\r\n" counts as one pair, and so does "\n\r". "\n\n"
// gives "\n", because the second break starts a new line. Text with no break at all falls back to
// "\r\n".
TEST(IniDocumentTest, LineEndingComesFromTheFirstBreak) {
    const struct {
        const char* text;
        const wchar_t* ending;
    } cases[] = {
        {"[S]\r\nk=v\n", L"\r\n"}, {"[S]\nk=v\r\n", L"\n"},    {"[S]\rk=v", L"\r"},
        {"[S]\n\rk=v", L"\n\r"},   {"[S]\n\nk=v", L"\n"},      {"[S]", L"\r\n"},
    };
    for (const auto& c : cases) {
        Fen::IniDocument doc;
        Parse(doc, c.text);
        EXPECT_EQ(doc.LineEnding(), c.ending) << c.text;
    }
}

TEST(IniDocumentTest, TypedQueriesAndOrder) {
    Fen::IniDocument doc;
    // The values cover a good integer and two integers followed by junk. They also cover one
    // float, a list of three and an empty value. The document repeats header [B] after [A]; the
    // second [B] feeds the first one rather than adding a section.
    Parse(doc, "[B]\nn = 42\nbad = x1\nneg=-7abc\none = 2.5\ntwo = 1.5, -3, 9\nnone =\n[A]\n[B]\nlate=1\n");
    EXPECT_EQ(doc.GetInt("B", "n"), 42);
    // GetInt reads a leading number: "x1" has none and gives 0, "-7abc" stops at the letters and
    // gives -7, and a missing key also gives 0.
    EXPECT_EQ(doc.GetInt("B", "bad"), 0);
    EXPECT_EQ(doc.GetInt("B", "neg"), -7);
    EXPECT_EQ(doc.GetInt("B", "missing"), 0);
    // A single number fills both halves of the pair. With "1.5, -3, 9" the first two
    // comma-separated numbers are taken and 9 is ignored. An empty value or a missing section
    // gives (0, 0).
    EXPECT_EQ(doc.GetFloatPair("B", "one"), std::make_pair(2.5f, 2.5f));
    EXPECT_EQ(doc.GetFloatPair("B", "two"), std::make_pair(1.5f, -3.0f));
    EXPECT_EQ(doc.GetFloatPair("B", "none"), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(doc.GetFloatPair("Nope", "x"), std::make_pair(0.0f, 0.0f));
    // Sections come in order of first appearance, so "late" from the repeated [B] header is listed
    // last under B.
    EXPECT_EQ(doc.GetSectionNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(doc.GetKeyNames("B"),
              (std::vector<std::string>{"n", "bad", "neg", "one", "two", "none", "late"}));
    // SetValue creates section C, which did not exist.
    doc.SetValue("C", "new", "v");
    EXPECT_EQ(doc.GetValue("C", "new"), "v");
}

TEST(IniDocumentTest, SavedDocumentReadsBackTheSameValues) {
    Fen::IniDocument doc;
    Parse(doc, "; head comment\n[Main]\nplain = value ; same line\n// own line\n[Other]\nk=v\n");
    // The value holds every character the writer must escape. The keys on the next lines begin and
    // end with spaces, contain = or [, and one section name contains ].
    doc.SetValue("Main", "tricky", "a;b#c\\d\ne\rf // g /* h */ i");
    doc.SetValue("Main", " spaced key= ", "  padded\t");
    doc.SetValue("Other", "[looks like a header", "x");
    doc.SetValue("Odd]Section", "k", "v");
    // Each save is read back with the same wide flag. Keys must come back in the same order, with
    // equal values and the same section list.
    for (bool wide : {false, true}) {
        std::string bytes = doc.SaveToBytes(wide);
        Fen::IniDocument back;
        back.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wide);
        for (const auto& section : doc.GetSectionNames()) {
            EXPECT_EQ(back.GetKeyNames(section), doc.GetKeyNames(section)) << section;
            for (const auto& key : doc.GetKeyNames(section))
                EXPECT_EQ(back.GetValue(section, key, "<missing>"), doc.GetValue(section, key))
                    << section << "/" << key << (wide ? " wide" : "");
        }
        EXPECT_EQ(back.GetSectionNames(), doc.GetSectionNames());
    }
    std::string narrow = doc.SaveToBytes(false);
    EXPECT_EQ(narrow.substr(0, narrow.find("[Other]")),
              "; head comment\n\n[Main]\nplain=value ; same line\n// own line\n"
              "tricky=a\\;b\\#c\\\\d\\ne\\rf \\// g \\/* h */ i\n\\ spaced key\\=\\ =\\  padded\\\t\n\n");
}

// An empty unnamed section, from a "[]" header first in the file, keeps its header when saved.
TEST(IniDocumentTest, EmptyUnnamedFirstSectionSurvivesSaving) {
    // Each text begins with a header whose name trims to empty: "[]", then "[]" with trailing text
    // "s][", then "[ ]". Saving and loading again must give the same section names, the empty one
    // first.
    for (const char* text : {"[]\n[Next]\nk=v\n", "[]s][\ns]e\n", "[ ]\n"}) {
        Fen::IniDocument doc, back;
        std::string saved = Parse(doc, text)->SaveToBytes(false);
        EXPECT_EQ(Parse(back, saved)->GetSectionNames(), doc.GetSectionNames()) << text << " saved as " << saved;
    }
}

// A block comment never closed runs to the end of its file; saved, it is closed, so that the
// sections written after it and keys added later are still read.
TEST(IniDocumentTest, UnclosedBlockCommentDoesNotSwallowWhatIsSavedAfterIt) {
    // A comment that began in a header without "]" is saved on its own line: text after a
    // header's "]" is not read, and its other lines would come back as keys.
    for (const char* text : {"[A]\nx=1\n[B]\ny=2 /*open\nz=3\n", "[B]\ny=2\n/*", "[B]\n/*/", "[A]\nk=v/* a */",
                             "[B /*4 = 3\ntype=1\n", "[B ; c\nk=v\n"}) {
        // For every input, a key is added to section A, which exists only in some inputs, and a
        // new section C is added. The result is saved and loaded again, and sections, key order
        // and both added values must come back. Saving the reloaded document a second time must
        // give the same bytes.
        Fen::IniDocument doc, back;
        Parse(doc, text);
        doc.SetValue("A", "added", "4");
        doc.SetValue("C", "later", "5");
        std::string saved = doc.SaveToBytes(false);
        Parse(back, saved);
        EXPECT_EQ(back.GetSectionNames(), doc.GetSectionNames()) << text << " saved as " << saved;
        for (const auto& section : doc.GetSectionNames())
            EXPECT_EQ(back.GetKeyNames(section), doc.GetKeyNames(section)) << text << " saved as " << saved;
        EXPECT_EQ(back.GetValue("A", "added", "<missing>"), "4") << saved;
        EXPECT_EQ(back.GetValue("C", "later", "<missing>"), "5") << saved;
        EXPECT_EQ(Parse(back, back.SaveToBytes(false))->SaveToBytes(false), saved) << "saving again changes nothing";
    }
}

TEST(IniDocumentTest, WideFilesSkipTheMarkAndDecodeUtf16) {
    std::wstring text = L"[Interface]\r\nWelcome=Gr\u00fc\u00dfe \U0001F30A\\nzwei\r\n";
    // The first two bytes of a wide load are dropped whatever they hold. The rest is decoded as
    // UTF-16LE, including the surrogate pair for U+1F30A, and the "\\n" escape becomes a real
    // newline.
    std::string bytes = "??" + Fen::EncodeUtf16LE(text);  // the mark is skipped unread
    Fen::IniDocument doc;
    doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
    EXPECT_EQ(doc.GetValue(L"Interface", L"Welcome"), L"Gr\u00fc\u00dfe \U0001F30A\nzwei");

    std::string saved = doc.SaveToBytes(true);
    ASSERT_GE(saved.size(), 2u);
    // A wide save writes the FF FE mark, then UTF-16LE text. The CRLF ending comes from the first
    // break of the loaded text, and the newline in the value is written back as its escape.
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(saved.substr(2), Fen::EncodeUtf16LE(L"[Interface]\r\nWelcome=Gr\u00fc\u00dfe \U0001F30A\\nzwei\r\n"));
}

TEST(IniDocumentTest, BrokenUtf16GivesReplacementAndLogLine) {
    // A lone high surrogate in the value and an odd byte at the end.
    std::string bytes = "\xFF\xFE" + Fen::EncodeUtf16LE(L"[S]\nk=a") + std::string("\x00\xD8" "b\x00" "\x41", 5);
    Fen::IniDocument doc;
    testing::internal::CaptureStderr();
    // The fourth argument names the source; it appears in the message written to standard error.
    doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, "broken.ini");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Invalid UTF-16 text in \"broken.ini\""), std::string::npos) << err;
    EXPECT_EQ(doc.GetValue(L"S", L"k"), L"a\uFFFDb\uFFFD");
    for (size_t n : {0, 1, 2}) {  // shorter than the mark, or just the mark
        Fen::IniDocument tiny;
        tiny.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), n, true);
        EXPECT_TRUE(tiny.GetSectionNames().empty());
    }
}

// Runs in a temporary working folder with the test archive as the active interface, so LoadFromPak
// looks up names through it.
TEST(IniDocumentTest, LoadsThroughArchivesAndStreamsAndSavesToDisk) {
    FenTest::WorkingFolder cwd(::testing::TempDir());
    Fen::PakInterface pak;
    FenTest::ActivePak active(&pak);
    ASSERT_TRUE(pak.MountArchive(FenTest::WriteFile("ini.pak", FenTest::PakBytes({{"Data\\game.ini", "[Game]\nAutoCreatePak=1\n"}}))));
    Fen::IniDocument doc;
    // The lower-case request finds the entry stored as "Data\\game.ini", because archive lookups
    // ignore case.
    ASSERT_TRUE(doc.LoadFromPak("data\\game.ini"));
    EXPECT_EQ(doc.GetInt("Game", "AutoCreatePak"), 1);
    // A failed load leaves the document with no sections, although the earlier load had filled
    // [Game].
    EXPECT_FALSE(doc.LoadFromPak("data\\missing.ini"));
    EXPECT_TRUE(doc.GetSectionNames().empty());

    doc.SetValue("Main", "Profile", "\"Bob\"");
    // The true flag saves as wide text, and IniStdIFile is then opened with true, so it reads the
    // file back the same way.
    ASSERT_TRUE(doc.Save("saved.ini", true));
    Fen::IniStdIFile file("saved.ini", true);
    Fen::IniDocument back;
    ASSERT_TRUE(back.LoadFromStream(file));
    EXPECT_EQ(back.GetValue("Main", "Profile"), "\"Bob\"");
    // A stream on a file that does not exist makes LoadFromStream return false.
    Fen::IniStdIFile missing("nothing-here.ini");
    EXPECT_FALSE(back.LoadFromStream(missing));

    std::istringstream in("[A]\nb=c\n");
    Fen::IniStdIStream stream(in);
    ASSERT_TRUE(back.LoadFromStream(stream));
    EXPECT_EQ(back.GetValue("A", "b"), "c");
    // The folder does not exist, so writing fails and Save returns false.
    EXPECT_FALSE(doc.Save("no-such-folder/x.ini"));
}

} // namespace
