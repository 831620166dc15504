// Font resources: bitmap fonts from their files, system fonts by face and size, and
// references to fonts already loaded, with the error text of each failure.
#include <gtest/gtest.h>

#include <string>

#include "framework/resources/BMFont.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SysFont.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;

bool ParseFile(ResourceManager& manager, const std::string& dir, const std::string& body) {
    WriteText(dir + "/resources.xml", "<ResourceManifest>\n" + body + "</ResourceManifest>\n");
    return manager.ParseManifest(dir + "/resources.xml");
}

TEST(FontResources, BitmapSystemAndReferencedFonts) {
    std::string dir = FreshDir("fonts");
    WriteTestFont(dir + "/fonts");
    // The "image" attribute replaces the first page: here one whose glyphs are all blank.
    WriteSolid(dir + "/fonts/blank.png", 32, 16, 0x00FFFFFF);
    ResourceManager manager;
    ASSERT_TRUE(ParseFile(manager, dir,
        "<Resources id=\"Fonts\">\n"
        "<SetDefaults path=\"" + dir + "/fonts\" idprefix=\"FONT_\"/>\n"
        "<Font id=\"TEST\" path=\"test.fnt\"/>\n"
        "<Font id=\"BLANK\" path=\"test.fnt\" image=\"blank.png\"/>\n"
        "<Font id=\"COPY\" path=\"!ref:FONT_TEST\"/>\n"
        "<Font id=\"SHORT\" path=\"!ref:TEST\"/>\n"
        "<Font id=\"SYS\" path=\"!sys:DejaVu Sans\" size=\"12\" bold underline shadow/>\n"
        "</Resources>\n"))
        << manager.GetErrorText();
    ASSERT_TRUE(manager.LoadGroup("Fonts")) << manager.GetErrorText();

    auto* test = dynamic_cast<BMFont*>(manager.GetFont("FONT_TEST"));
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->StringWidth(L"AV"), 13);

    auto* blank = dynamic_cast<BMFont*>(manager.GetFont("FONT_BLANK"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Pages()[0]->GetPixel(0, 0), 0x00FFFFFFu);

    // A reference is a duplicate: the same glyphs and pages, a font object of its own. The
    // referenced id may leave out the id prefix.
    for (const char* id : {"FONT_COPY", "FONT_SHORT"}) {
        auto* copy = dynamic_cast<BMFont*>(manager.GetFont(id));
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_NE(copy, test);
        EXPECT_EQ(copy->Pages()[1].get(), test->Pages()[1].get());
        EXPECT_EQ(copy->StringWidth(L"AV"), 13);
    }

    auto* sys = dynamic_cast<SysFont*>(manager.GetFont("FONT_SYS"));
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->IsValid());
    EXPECT_EQ(sys->PointSize(), 12);
    EXPECT_EQ(sys->FaceName(), "DejaVu Sans");
    EXPECT_GT(sys->StringWidth(L"Hello"), 0);

    // Deleting the referenced font's group leaves the duplicate usable.
    ASSERT_TRUE(ParseFile(manager, dir + "/second",
        "<Resources id=\"Late\">\n<Font id=\"LATE\" path=\"!ref:FONT_TEST\"/>\n</Resources>\n"));
    ASSERT_TRUE(manager.LoadGroup("Late"));
    manager.DeleteGroup("Fonts");
    EXPECT_EQ(manager.GetFont("FONT_TEST"), nullptr);
    ASSERT_NE(manager.GetFont("LATE"), nullptr);
    EXPECT_EQ(manager.GetFont("LATE")->StringWidth(L"AVB"), 22);
}

TEST(FontResources, FailuresGiveTheirTexts) {
    std::string dir = FreshDir("bad");
    WriteText(dir + "/broken.fnt", "info face=x\n");
    struct Case {
        std::string font;
        std::string error;
    };
    const Case cases[] = {
        {"<Font id=\"F\" path=\"!sys:DejaVu Sans\"/>", "SysFont needs point size"},
        {"<Font id=\"F\" path=\"!sys:DejaVu Sans\" size=\"big\"/>", "SysFont needs point size"},
        {"<Font id=\"F\" path=\"!ref:NOPE\"/>", "Ref font not found: NOPE"},
        {"<Font id=\"F\" path=\"" + dir + "/none.fnt\"/>", "Failed to load font: " + dir + "/none.fnt"},
        {"<Font id=\"F\" path=\"" + dir + "/broken.fnt\"/>", "Failed to load font: " + dir + "/broken.fnt"},
    };
    for (const Case& c : cases) {
        ResourceManager manager;
        ASSERT_TRUE(ParseFile(manager, dir, "<Resources id=\"G\">\n" + c.font + "\n</Resources>\n"));
        EXPECT_FALSE(manager.LoadGroup("G")) << c.font;
        EXPECT_EQ(manager.GetErrorText(), c.error) << c.font;
        EXPECT_EQ(manager.GetFont("F"), nullptr);
    }
}

} // namespace
} // namespace Fen
