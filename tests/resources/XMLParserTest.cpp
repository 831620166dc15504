// The framework's XML reader: the items it hands out, entity decoding, and each error text
// with the line it is reported on. Any bytes end in an item stream or an error, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/resources/XMLParser.h"

namespace Fen {
namespace {

// Builds a parser over in-memory bytes named test.xml. Returning it by value needs XMLParser to be
// movable or copyable.
XMLParser ParserOn(const std::string& text) {
    XMLParser parser;
    parser.SetBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "test.xml");
    return parser;
}

// Reads to the end or to the first error; the items as "S:name", "E:name", "T:text".
std::vector<std::wstring> Items(XMLParser& parser) {
    std::vector<std::wstring> out;
    XMLElement e;
    // NextElement returns false both at the end and on an error. Callers tell the two apart with
    // HasFailed.
    while (parser.NextElement(e)) {
        if (e.mType == XMLElement::TYPE_START) out.push_back(L"S:" + e.mName);
        else if (e.mType == XMLElement::TYPE_END) out.push_back(L"E:" + e.mName);
        else out.push_back(L"T:" + e.mText);
    }
    return out;
}

TEST(XMLParser, HandsOutStartEndAndTextItemsWithAttributesAndLines) {
    XMLParser parser = ParserOn(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- a comment <with> markup -->\n"
        "<root a=\"1\" b='x &amp; y'>\n"
        "  hello &lt;world&gt;\n"
        "  <leaf flag path = images/boat.png />\n"
        "</root>\n");
    XMLElement e;
    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mType, XMLElement::TYPE_START);
    EXPECT_EQ(e.mName, L"root");
    EXPECT_EQ(e.mLine, 3);
    EXPECT_EQ(e.Attribute(L"a"), L"1");
    // A single-quoted value is decoded like a double-quoted one.
    EXPECT_EQ(e.Attribute(L"b"), L"x & y");
    EXPECT_FALSE(e.HasAttribute(L"c"));

    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mType, XMLElement::TYPE_TEXT);
    // The blanks and newlines around the text are dropped.
    EXPECT_EQ(e.mText, L"hello <world>");
    EXPECT_EQ(e.mLine, 4);

    // An attribute without a value is present and empty; an unquoted value runs to a blank.
    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mType, XMLElement::TYPE_START);
    EXPECT_EQ(e.mName, L"leaf");
    EXPECT_EQ(e.mLine, 5);
    EXPECT_TRUE(e.HasAttribute(L"flag"));
    EXPECT_EQ(e.Attribute(L"flag", L"absent"), L"");
    EXPECT_EQ(e.Attribute(L"path"), L"images/boat.png");
    // A self-closing tag yields an END item right after its START.
    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mType, XMLElement::TYPE_END);
    EXPECT_EQ(e.mName, L"leaf");

    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mType, XMLElement::TYPE_END);
    EXPECT_EQ(e.mName, L"root");
    EXPECT_FALSE(parser.NextElement(e));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetCurrentLineNum(), 7);
}

TEST(XMLParser, DecodesEntitiesAndText) {
    struct Case {
        const char* in;
        const wchar_t* out;
    };
    // Unknown names, a missing semicolon, bad hex digits and &#0; are all kept verbatim.
    const Case cases[] = {
        {"&lt;&amp;&gt;&quot;&apos;&nbsp;", L"<&>\"'\u00A0"},
        {"&#65;&#x42;&#X43;", L"ABC"},
        {"&unknown; &amp &#xZZ; &#0;", L"&unknown; &amp &#xZZ; &#0;"},
        {"caf\xC3\xA9 \xE2\x82\xAC", L"caf\u00E9 \u20AC"},  // UTF-8
        {"caf\xE9", L"caf\u00E9"},                          // a stray byte stands for itself
    };
    for (const Case& c : cases) {
        // Each input appears once as an attribute value and once as text, and both must decode the
        // same way.
        XMLParser parser = ParserOn(std::string("<a v=\"") + c.in + "\">" + c.in + "</a>");
        XMLElement e;
        ASSERT_TRUE(parser.NextElement(e)) << c.in;
        EXPECT_EQ(e.Attribute(L"v"), c.out) << c.in;
        ASSERT_TRUE(parser.NextElement(e)) << c.in;
        EXPECT_EQ(e.mText, c.out) << c.in;
    }
}

TEST(XMLParser, ReadsUtf16WithByteOrderMark) {
    std::string bytes = "\xFF\xFE";
    // Little-endian UTF-16 with an FF FE mark: each ASCII byte is followed by a zero byte, and the
    // unit 0xE9 decodes to U+00E9.
    for (char c : std::string("<a x=\"\xE9\"/>")) bytes += std::string{c, '\0'};
    XMLParser parser = ParserOn(bytes);
    XMLElement e;
    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.mName, L"a");
    EXPECT_EQ(e.Attribute(L"x"), L"\u00E9");
}

TEST(XMLParser, EachErrorHasItsTextAndLine) {
    struct Case {
        const char* xml;
        const wchar_t* error;
        int line;
    };
    const Case cases[] = {
        {"<a>\n<b c=\"1\" <d>", L"Unexpected '<'", 2},
        {"<a>\n<b c=\"x<y\"/>", L"Unexpected '<'", 2},
        {"<a>\n<b/>\n</c>", L"Doesn't Match Start 'a' End 'c'", 3},
        {"<a><b></a></b>", L"Doesn't Match Start 'b' End 'a'", 1},
        {"\n</a>", L"Unexpected End", 2},
        {"<a/>\n</a>", L"Unexpected End", 2},
        {"<a>\n\n x > y</a>", L"Unexpected '>'", 3},
        {"<a b=>", L"Unexpected '>'", 1},
        {"<>", L"Unexpected '>'", 1},
        {"<a>\n</>", L"Unexpected '>'", 2},
        {"<a>\n<b>\n", L"Unexpected End of File", 3},
        {"<a b=\"1\"", L"Unexpected End of File", 1},
        {"<a b=\"1\n\n", L"Unexpected End of File", 3},
        {"<a>\n<!-- never closed", L"Unexpected End of File", 2},
        {"<a", L"Unexpected End of File", 1},
        {"<a \x01>", L"Illegal Character", 1},
        {"<a>\n<b c=\"x\x02\"/>", L"Illegal Character", 2},
        {"<a>text\x07</a>", L"Illegal Character", 1},
        {"<a b=\"1\" \"c\">", L"Illegal Character", 1},
        {"<a></a b>", L"Illegal Character", 1},
    };
    for (const Case& c : cases) {
        XMLParser parser = ParserOn(c.xml);
        Items(parser);
        EXPECT_TRUE(parser.HasFailed()) << c.xml;
        EXPECT_EQ(parser.GetErrorText(), c.error) << c.xml;
        EXPECT_EQ(parser.GetCurrentLineNum(), c.line) << c.xml;
        // After an error the parser stays stopped.
        XMLElement e;
        EXPECT_FALSE(parser.NextElement(e));
    }
}

TEST(XMLParser, MissingFileIsAnError) {
    XMLParser parser;
    // A missing file fails at once, sets the failed state and keeps the file name.
    EXPECT_FALSE(parser.OpenFile("no/such/dir/file.xml"));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetFileName(), "no/such/dir/file.xml");
}

// Every prefix of a document and random bytes: the parser ends, with or without an error.
TEST(XMLParser, AnyBytesEndWithoutCrashing) {
    const std::string doc =
        "<?xml version=\"1.0\"?><!-- c --><ResourceManifest>\n<Resources id=\"Common\">\n"
        "<SetDefaults path=\"images\" idprefix=\"IMAGE_\"/><Image path='a.png' nopal/>\n"
        "<![CDATA[ raw <text> ]]> &amp; &#x41;</Resources></ResourceManifest>";
    // Cut anywhere after the root begins, the document is unfinished.
    const size_t root = doc.find("<ResourceManifest");
    // n runs from 0 to the whole document. For n up to root, the prefix holds only the declaration
    // and comment and need not fail, so those cuts are only run.
    for (size_t n = 0; n <= doc.size(); ++n) {
        XMLParser parser = ParserOn(doc.substr(0, n));
        Items(parser);
        if (n > root && n < doc.size()) {
            EXPECT_TRUE(parser.HasFailed()) << n;
        }
    }
    XMLParser whole = ParserOn(doc);
    Items(whole);
    // The error text is wide, so it is narrowed character by character for the failure message.
    EXPECT_FALSE(whole.HasFailed()) << std::string(whole.GetErrorText().begin(), whole.GetErrorText().end());

    // The fixed seed makes every run try the same 500 inputs. Lengths run from 0 to 63, drawn from
    // markup characters, a control byte and two stray high bytes.
    std::mt19937 random(7);
    const std::string alphabet = "<>/=\"'&;!?-ab \n\x01\xC3\xFF";
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        for (int i = 0, n = int(random() % 64); i < n; ++i) bytes += alphabet[random() % alphabet.size()];
        XMLParser parser = ParserOn(bytes);
        Items(parser);
        // Whenever the parser fails, it has a non-empty error text.
        if (parser.HasFailed()) {
            EXPECT_FALSE(parser.GetErrorText().empty());
        }
    }
}

} // namespace
} // namespace Fen
