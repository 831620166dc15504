/*
 * Tests the typed XML attribute readers and the XML loading helpers. The fixture parses one fixed
 * document and keeps pointers to its Item and Image elements; these point into mDoc and live only
 * as long as the fixture. A missing attribute yields the caller's default. Unless told not to, the
 * reader also prints a line to stderr naming the element path, which the tests capture and search.
 */
#include <gtest/gtest.h>

#include "framework/files/XmlAttr.h"
#include "framework/files/XmlFile.h"

namespace {

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* xml =
            "<Root><Item name=\"can\" color=\"FF00FF\" bad=\"zz\" f=\"2.5x\" d=\"-12\" "
            "id=\"66127325-2C65-4532-AFDF-54717C56E988\"><Image/></Item></Root>";
        ASSERT_TRUE(Fen::ParseXmlBytes(mDoc, xml, strlen(xml), "test.xml"));
        mItem = mDoc.FirstChildElement("Root")->FirstChildElement("Item");
        mImage = mItem->FirstChildElement("Image");
    }

    tinyxml2::XMLDocument mDoc;
    const tinyxml2::XMLElement* mItem = nullptr;
    const tinyxml2::XMLElement* mImage = nullptr;
};

TEST_F(XmlTest, TypedAttributes) {
    EXPECT_EQ(Fen::GetXmlAttr(mItem, "name"), "can");
    // The value is read as hexadecimal: FF00FF is 16711935.
    EXPECT_EQ(Fen::GetXmlAttrX(mItem, "color", 7), 16711935);
    // A value that is not hexadecimal gives the default, 7.
    EXPECT_EQ(Fen::GetXmlAttrX(mItem, "bad", 7), 7);
    // "2.5x" reads as 2.5, so characters after the number are ignored.
    EXPECT_FLOAT_EQ(Fen::GetXmlAttrF(mItem, "f"), 2.5f);
    EXPECT_EQ(Fen::GetXmlAttrD(mItem, "d"), -12);
    // A GUID survives parsing and formatting back, in upper case with dashes.
    EXPECT_EQ(Fen::GuidToString(Fen::GetXmlAttrGUID(mItem, "id")),
              "66127325-2C65-4532-AFDF-54717C56E988");
}

TEST_F(XmlTest, MissingAttributeGivesDefaultAndReportsThePath) {
    // The path lists each ancestor and adds an element's name attribute in quotes.
    EXPECT_EQ(Fen::XmlElementPath(mImage), "Root/Item(\"can\")/Image");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Fen::GetXmlAttr(mImage, "file", "dflt"), "dflt");
    EXPECT_EQ(Fen::GetXmlAttrD(mImage, "n", 5), 5);
    EXPECT_FLOAT_EQ(Fen::GetXmlAttrF(mImage, "f", 1.5f), 1.5f);
    EXPECT_EQ(Fen::GetXmlAttrX(mImage, "x", 3), 3);
    EXPECT_TRUE(Fen::GetXmlAttrGUID(mImage, "id").IsZero());
    std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("Try to get Attribute \"file\" that doesn't exists (Root/Item(\"can\")/Image)"),
              std::string::npos)
        << reported;
    EXPECT_NE(reported.find("Try to get Attribute \"id\""), std::string::npos);

    testing::internal::CaptureStderr();
    // Passing false suppresses the report, and a null element simply returns the default.
    EXPECT_EQ(Fen::GetXmlAttrD(mImage, "n", 5, false), 5);
    EXPECT_EQ(Fen::GetXmlAttrD(nullptr, "n", 6, false), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(XmlFileTest, BrokenDocumentsAreRefusedWithALogLine) {
    // The cases are mismatched nesting, an unclosed element, empty input, an unterminated
    // attribute and bytes that are not XML.
    const char* broken[] = {"<a><b></a></b>", "<a>", "", "<a x=\"1></a>", "\xFF\xFE<"};
    for (const char* text : broken) {
        tinyxml2::XMLDocument doc;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Fen::ParseXmlBytes(doc, text, strlen(text), "bad.xml")) << text;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Can't parse XML file: \"bad.xml\""), std::string::npos) << err;
        // A refused parse leaves the document with no root element.
        EXPECT_EQ(doc.FirstChildElement(), nullptr);
    }
    tinyxml2::XMLDocument doc;
    testing::internal::CaptureStderr();
    // A missing file returns false and logs a load error quoting the path as given.
    EXPECT_FALSE(Fen::LoadXmlFile(doc, "data\\no-such.xml"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't load file: \"data\\no-such.xml\""),
              std::string::npos);
}

} // namespace
