// Binding the game's handles: every name of a group found, or the binding fails with
// the missing resource's text.
#include <gtest/gtest.h>

#include <string>

#include "src/ui/GameResources.h"
#include "framework/resources/ResourceManager.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;

// These lists name every handle the test expects BindCommon and BindDialog to look up; leaving one
// out of the manifest makes its Bind call fail.
const char* const kCommonImages[] = {"IMAGE_BACK", "IMAGE_BUTTON_GLOW", "IMAGE_CURSOR_POINTER",
                                     "IMAGE_LEFT", "IMAGE_LOOP", "IMAGE_PARTS", "IMAGE_RIGHT"};
const char* const kCommonFonts[] = {"FONT_CENTURY_GOTHIC", "FONT_CORBEL", "FONT_DEFAULT",
                                    "FONT_MENU", "FONT_MENU_BUTTON"};
const char* const kDialogImages[] = {
    "IMAGE_DIALOG_BACK",        "IMAGE_DIALOG_BUTTON",      "IMAGE_DIALOG_BUTTON_NEAR",
    "IMAGE_DIALOG_BUTTON_TRACERY", "IMAGE_DIALOG_COLOUMN_BOT", "IMAGE_DIALOG_COLOUMN_TILE",
    "IMAGE_DIALOG_COLOUMN_TOP", "IMAGE_DIALOG_FRAME",       "IMAGE_DIALOG_TRACERY",
    "IMAGE_DIALOG_TRACERY_BOT"};

// A manifest declaring the Common and Dialog groups, leaving out `skip`.
std::string WriteManifest(const std::string& dir, const std::string& skip) {
    // Every image points to one 2 by 2 picture, and every font refers to FONT_BASE through !ref:;
    // with an empty skip the manifest declares all names.
    WriteSolid(dir + "/pixel.png", 2, 2, 0xFFFFFFFF);
    WriteTestFont(dir);
    std::string body = "<ResourceManifest>\n<Resources id=\"Common\">\n";
    for (const char* name : kCommonImages)
        if (skip != name) body += "<Image id=\"" + std::string(name) + "\" path=\"" + dir + "/pixel.png\"/>\n";
    body += "<Font id=\"FONT_BASE\" path=\"" + dir + "/test.fnt\"/>\n";
    for (const char* name : kCommonFonts)
        if (skip != name) body += "<Font id=\"" + std::string(name) + "\" path=\"!ref:FONT_BASE\"/>\n";
    body += "</Resources>\n<Resources id=\"Dialog\">\n";
    for (const char* name : kDialogImages)
        if (skip != name) body += "<Image id=\"" + std::string(name) + "\" path=\"" + dir + "/pixel.png\"/>\n";
    body += "</Resources>\n</ResourceManifest>\n";
    WriteText(dir + "/resources.xml", body);
    return dir + "/resources.xml";
}

TEST(GameResources, BindEveryHandleOfTheGroups) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifest(WriteManifest(FreshDir("all"), "")));
    ASSERT_TRUE(manager.LoadGroup("Common")) << manager.GetErrorText();
    ASSERT_TRUE(manager.LoadGroup("Dialog")) << manager.GetErrorText();
    // Both groups are loaded before binding; each handle then equals what the manager returns for
    // its name.
    ASSERT_TRUE(BindCommon(manager)) << manager.GetErrorText();
    ASSERT_TRUE(BindDialog(manager)) << manager.GetErrorText();

    EXPECT_EQ(IMAGE_PARTS, manager.GetImage("IMAGE_PARTS"));
    EXPECT_EQ(IMAGE_CURSOR_POINTER, manager.GetImage("IMAGE_CURSOR_POINTER"));
    EXPECT_EQ(FONT_CORBEL, manager.GetFont("FONT_CORBEL"));
    // FONT_MENU and FONT_DEFAULT refer to the same base font, yet they are separate handles.
    EXPECT_NE(FONT_MENU, FONT_DEFAULT);
    EXPECT_EQ(IMAGE_DIALOG_TRACERY_BOT, manager.GetImage("IMAGE_DIALOG_TRACERY_BOT"));
    EXPECT_EQ(IMAGE_DIALOG_COLOUMN_TILE, manager.GetImage("IMAGE_DIALOG_COLOUMN_TILE"));

    // Unbinding sets the handles back to null.
    UnbindCommon();
    UnbindDialog();
    EXPECT_EQ(IMAGE_PARTS, nullptr);
    EXPECT_EQ(FONT_CORBEL, nullptr);
    EXPECT_EQ(IMAGE_DIALOG_FRAME, nullptr);
}

TEST(GameResources, BindingFailsWhenAnyNameIsMissing) {
    struct Case {
        const char* missing;
        const char* error;
        bool common;
    };
    // A missing Common name makes BindCommon fail while BindDialog succeeds; a missing Dialog name
    // does the reverse, and the error text gives the kind and the id.
    const Case cases[] = {
        {"IMAGE_RIGHT", "Image resource not found: IMAGE_RIGHT", true},
        {"FONT_MENU_BUTTON", "Font resource not found: FONT_MENU_BUTTON", true},
        {"IMAGE_DIALOG_BUTTON_NEAR", "Image resource not found: IMAGE_DIALOG_BUTTON_NEAR", false},
    };
    for (const Case& c : cases) {
        ResourceManager manager;
        // Each case starts with a new manager and a manifest from FreshDir, so one case leaves
        // nothing behind for the next.
        ASSERT_TRUE(manager.ParseManifest(WriteManifest(FreshDir("missing"), c.missing)));
        ASSERT_TRUE(manager.LoadGroup("Common"));
        ASSERT_TRUE(manager.LoadGroup("Dialog"));
        EXPECT_EQ(BindCommon(manager), !c.common) << c.missing;
        EXPECT_EQ(BindDialog(manager), c.common) << c.missing;
        EXPECT_EQ(manager.GetErrorText(), c.error) << c.missing;
    }
    // The successful Bind calls in the loop leave handles set, so they are cleared before the next
    // test.
    UnbindCommon();
    UnbindDialog();
}

} // namespace
} // namespace Fen
