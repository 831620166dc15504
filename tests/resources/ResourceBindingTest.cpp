// Binding a table of handles: every handle of the table looked up, the ones found bound
// even when another is missing, and unbinding clearing them all.
#include <gtest/gtest.h>

#include <string>

#include "framework/resources/ResourceBinding.h"
#include "framework/resources/ResourceManager.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;

// BindAll writes these handles through the tables below and UnbindAll resets them to nullptr; as
// globals they keep their values between tests, so each test unbinds before it ends.
Image* IMAGE_ONE = nullptr;
Image* IMAGE_TWO = nullptr;
Font* FONT_ONE = nullptr;

// One table per resource kind; the tests expect each entry to be bound to the resource whose id is
// the handle's own name.
const ImageBinding kImages[] = {FEN_BIND(IMAGE_ONE), FEN_BIND(IMAGE_TWO)};
const FontBinding kFonts[] = {FEN_BIND(FONT_ONE)};

// Writes a 2 by 2 solid image, the test font and a one-group manifest, and returns the manifest's
// path; withTwo false leaves IMAGE_TWO out, so only that lookup fails.
std::string WriteManifest(const std::string& dir, bool withTwo) {
    WriteSolid(dir + "/pixel.png", 2, 2, 0xFFFFFFFF);
    WriteTestFont(dir);
    std::string body = "<ResourceManifest>\n<Resources id=\"Group\">\n";
    body += "<Image id=\"IMAGE_ONE\" path=\"" + dir + "/pixel.png\"/>\n";
    if (withTwo) body += "<Image id=\"IMAGE_TWO\" path=\"" + dir + "/pixel.png\"/>\n";
    body += "<Font id=\"FONT_ONE\" path=\"" + dir + "/test.fnt\"/>\n";
    body += "</Resources>\n</ResourceManifest>\n";
    WriteText(dir + "/resources.xml", body);
    return dir + "/resources.xml";
}

TEST(ResourceBinding, BindsEveryHandleByItsOwnName) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifest(WriteManifest(FreshDir("all"), true)));
    ASSERT_TRUE(manager.LoadGroup("Group")) << manager.GetErrorText();
    EXPECT_TRUE(BindAll(manager, kImages));
    EXPECT_TRUE(BindAll(manager, kFonts));
    EXPECT_EQ(IMAGE_TWO, manager.GetImage("IMAGE_TWO"));
    EXPECT_EQ(FONT_ONE, manager.GetFont("FONT_ONE"));

    UnbindAll(kImages);
    UnbindAll(kFonts);
    EXPECT_EQ(IMAGE_ONE, nullptr);
    EXPECT_EQ(IMAGE_TWO, nullptr);
    EXPECT_EQ(FONT_ONE, nullptr);
}

TEST(ResourceBinding, AMissingNameFailsButTheOthersAreBound) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifest(WriteManifest(FreshDir("missing"), false)));
    ASSERT_TRUE(manager.LoadGroup("Group"));
    EXPECT_FALSE(BindAll(manager, kImages));
    // The error names the missing id, while IMAGE_ONE from the same table is still bound.
    EXPECT_EQ(manager.GetErrorText(), "Image resource not found: IMAGE_TWO");
    EXPECT_EQ(IMAGE_ONE, manager.GetImage("IMAGE_ONE"));
    EXPECT_EQ(IMAGE_TWO, nullptr);
    UnbindAll(kImages);
}

} // namespace
} // namespace Fen
