// Reading the resource manifest: groups in order, defaults, ids, attributes kept with the
// records, and every error text with the line and file it names.
#include <gtest/gtest.h>

#include <string>

#include "framework/resources/ResourceManager.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

// The bytes are read under the name res.xml, the file that every error text names.
bool Parse(ResourceManager& manager, const std::string& text) {
    return manager.ParseManifestBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                      "res.xml");
}

std::string Manifest(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" + body + "</ResourceManifest>\n";
}

TEST(Manifest, GroupsDefaultsAndIds) {
    ResourceManager manager;
    ASSERT_TRUE(Parse(manager, Manifest(
        "<Resources id=\"Common\">\n"
        "  <SetDefaults path=\"images\" idprefix=\"IMAGE_\"/>\n"
        "  <Image path=\"boat.png\"/>\n"
        "  <Image id=\"WAVE\" path=\"sea\\wave\" variant=\"blue\" nobits a4r4g4b4/>\n"
        "  <Image id=\"LOGO\" path=\"!program\"/>\n"
        "  <SetDefaults path=\"sounds/\" idprefix=\"SOUND_\"/>\n"
        "  <Sound path=\"splash.ogg\" volume=\"0.5\"/>\n"
        "  <Font id=\"FONT_BIG\" path=\"!sys:DejaVu Sans\" size=\"14\" bold italic tags=\"title\"/>\n"
        "</Resources>\n"
        "<Resources id=\"Dialog\">\n"
        "  <Image path=\"frames/frame.png\"/>\n"
        "</Resources>\n"
        "<Resources id=\"Empty\"></Resources>\n")))
        << manager.GetErrorText();
    EXPECT_FALSE(manager.HadError());

    // Common counts its five Image, Sound and Font records; the two SetDefaults lines are not
    // records.
    EXPECT_EQ(manager.CountGroup("Common"), 5);
    EXPECT_EQ(manager.CountGroup("Dialog"), 1);
    EXPECT_TRUE(manager.HasGroup("Empty"));
    EXPECT_EQ(manager.CountGroup("Empty"), 0);

    // The id comes from the file name under the id prefix; the path gets the default folder.
    const ImageResource* boat = manager.FindImageResource("IMAGE_boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->mPath, "images/boat.png");
    EXPECT_EQ(boat->mGroup, "Common");
    EXPECT_EQ(boat->mLine, 5);

    const ImageResource* wave = manager.FindImageResource("IMAGE_WAVE");
    ASSERT_NE(wave, nullptr);
    // The default folder is joined with a slash, and the backslash in the given path is kept as
    // written.
    EXPECT_EQ(wave->mPath, "images/sea\\wave");
    EXPECT_EQ(wave->mVariant, "blue");
    EXPECT_TRUE(wave->mHints.mNoBits);
    EXPECT_TRUE(wave->mHints.mA4R4G4B4);
    // Bare attributes set their hints; a hint that is not named stays false.
    EXPECT_FALSE(wave->mHints.mNoPalette);

    // "!" paths are taken as written.
    const ImageResource* logo = manager.FindImageResource("IMAGE_LOGO");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->mPath, "!program");
    EXPECT_TRUE(logo->mFromProgram);

    const SoundResource* splash = manager.FindSoundResource("SOUND_splash");
    ASSERT_NE(splash, nullptr);
    // This default folder already ends in a slash, and the joined path does not double it.
    EXPECT_EQ(splash->mPath, "sounds/splash.ogg");
    EXPECT_DOUBLE_EQ(splash->mVolume, 0.5);

    // The second SetDefaults replaced the first, and its prefix goes before explicit ids too, so
    // FONT_BIG is found as SOUND_FONT_BIG.
    const FontResource* big = manager.FindFontResource("SOUND_FONT_BIG");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->mPath, "!sys:DejaVu Sans");
    EXPECT_EQ(big->mSize, 14);
    EXPECT_TRUE(big->mBold);
    EXPECT_TRUE(big->mItalic);
    EXPECT_FALSE(big->mShadow);
    EXPECT_EQ(big->mTags, "title");

    // Defaults end with their group.
    const ImageResource* frame = manager.FindImageResource("frame");
    ASSERT_NE(frame, nullptr);
    // Dialog has no SetDefaults, so the id is the bare file name and the path is kept as given.
    EXPECT_EQ(frame->mPath, "frames/frame.png");
}

TEST(Manifest, AnimationAttributes) {
    ResourceManager manager;
    ASSERT_TRUE(Parse(manager, Manifest(
        "<Resources id=\"A\">\n"
        "<Image id=\"PING\" path=\"p.png\" rows=\"2\" cols=\"5\" anim=\"pingpong\" framedelay=\"40\"\n"
        "       begindelay=\"200\" enddelay=\"300\" perframedelay=\"10, 20,30\" framemap=\"0 2 1 9 12\"/>\n"
        "<Image id=\"ONCE\" path=\"o.png\" cols=\"3\" anim=\"once\"/>\n"
        "<Image id=\"LOOP\" path=\"l.png\" anim=\"loop\"/>\n"
        "<Image id=\"STILL\" path=\"s.png\" anim=\"none\" rows=\"4\"/>\n"
        "<Image id=\"BAD\" path=\"b.png\" rows=\"zero\" cols=\"-2\" alphacolor=\"nothex\"/>\n"
        "</Resources>\n")))
        << manager.GetErrorText();

    auto ping = manager.GetImageAnimInfo("PING");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->mType, ANIM_PINGPONG);
    EXPECT_EQ(ping->mNumFrames, 5);  // max(rows, cols)
    EXPECT_EQ(ping->mFrameDelay, 40);
    EXPECT_EQ(ping->mBeginDelay, 200);
    EXPECT_EQ(ping->mEndDelay, 300);
    // The per-frame list is split on commas, and spaces around them are allowed.
    EXPECT_EQ(ping->mPerFrameDelay, (std::vector<int>{10, 20, 30}));
    // DelayOf reads the per-frame list where it has an entry and falls back to framedelay past its
    // end: frame 1 gets 20, frame 4 gets 40.
    EXPECT_EQ(ping->DelayOf(1), 20);
    EXPECT_EQ(ping->DelayOf(4), 40);
    // Cell 12 is beyond the 10 cells of the grid.
    EXPECT_EQ(ping->mFrameMap, (std::vector<int>{0, 2, 1, 9, 0}));

    auto once = manager.GetImageAnimInfo("ONCE");
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->mType, ANIM_ONCE);
    EXPECT_EQ(once->mNumFrames, 3);
    // ONCE sets no frame delay, so 100 is the default.
    EXPECT_EQ(once->mFrameDelay, 100);
    ASSERT_NE(manager.GetImageAnimInfo("LOOP"), nullptr);
    EXPECT_EQ(manager.GetImageAnimInfo("LOOP")->mType, ANIM_LOOP);
    // anim none gives no animation info at all, even with 4 rows.
    EXPECT_EQ(manager.GetImageAnimInfo("STILL"), nullptr);

    // Unusable numbers are logged and replaced by the defaults.
    const ImageResource* bad = manager.FindImageResource("BAD");
    ASSERT_NE(bad, nullptr);
    // rows zero and cols -2 both end as 1, and the unreadable alphacolor leaves the default
    // 0xFFFFFF.
    EXPECT_EQ(bad->mRows, 1);
    EXPECT_EQ(bad->mCols, 1);
    EXPECT_EQ(bad->mAlphaColour, 0xFFFFFFu);
}

TEST(Manifest, EveryErrorNamesLineAndFile) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string sfx = " in File 'res.xml'";
    const Case cases[] = {
        {"<Resources id=\"A\"/>", "Expecting ResourceManifest tag on Line 1" + sfx},
        {"\n\n<!-- nothing -->\n", "Expecting ResourceManifest tag on Line 4" + sfx},
        {"<ResourceManifest>\n<Bar/>\n</ResourceManifest>", "Invalid Section 'Bar' on Line 2" + sfx},
        {"<ResourceManifest>\nstray\n</ResourceManifest>", "Unexpected element found. on Line 2" + sfx},
        {Manifest("<Resources>\n</Resources>\n"), "No id specified. on Line 3" + sfx},
        {Manifest("<Resources id=\"A\">\n<Music path=\"m.ogg\"/>\n</Resources>\n"),
         "Element Not Expected 'Music' on Line 4" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image path=\"a.png\">\n<Image path=\"b.png\"/>\n</Image>\n</Resources>\n"),
         "Unexpected element found. on Line 5" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image path=\"a.png\">text</Image>\n</Resources>\n"),
         "Unexpected element found. on Line 4" + sfx},
        {Manifest("<Resources id=\"A\">\n<SetDefaults path=\"x\">\n</SetDefaults>junk\n</Resources>\n"),
         "Unexpected element found. on Line 5" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image id=\"X\"/>\n</Resources>\n"), "No path specified. on Line 4" + sfx},
        {Manifest("<Resources id=\"A\">\n<Sound path=\"\"/>\n</Resources>\n"), "No path specified. on Line 4" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image path=\"images/boat.png\"/>\n<SetDefaults path=\"other\"/>\n"
                  "<Image id=\"boat\" path=\"b.png\"/>\n</Resources>\n"),
         "Resource already defined. on Line 6" + sfx},
        {Manifest("<Resources id=\"A\">\n<Font id=\"F\" path=\"f.fnt\"/>\n</Resources>\n"
                  "<Resources id=\"B\">\n<Font id=\"F\" path=\"g.fnt\"/>\n</Resources>\n"),
         "Resource already defined. on Line 7" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image path=\"a.png\" anim=\"bounce\"/>\n</Resources>\n"),
         "Invalid animation type. on Line 4" + sfx},
        {Manifest("<Resources id=\"A\">\n<Image path=\"a.png\" anim=\"PingPong\"/>\n</Resources>\n"),
         "Invalid animation type. on Line 4" + sfx},
        // The XML reader's own errors take the same form.
        {Manifest("<Resources id=\"A\">\n<Image path=\"a.png\"/>\n</Resource>\n"),
         "Doesn't Match Start 'Resources' End 'Resource' on Line 5" + sfx},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"a.png\"/>\n",
         "Unexpected End of File on Line 4" + sfx},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"a.png\" <x/>\n",
         "Unexpected '<' on Line 3" + sfx},
    };
    for (const Case& c : cases) {
        ResourceManager manager;
        EXPECT_FALSE(Parse(manager, c.text)) << c.text;
        EXPECT_EQ(manager.GetErrorText(), c.error) << c.text;
        // A manifest that fails leaves nothing behind.
        EXPECT_FALSE(manager.HasGroup("A")) << c.text;
    }
}

TEST(Manifest, SameIdInDifferentKindsAndAcrossManifests) {
    ResourceManager manager;
    // One id may be used once per kind: X as an image, a sound and a font together is accepted.
    ASSERT_TRUE(Parse(manager, Manifest("<Resources id=\"A\">\n<Image id=\"X\" path=\"x.png\"/>\n"
                                        "<Sound id=\"X\" path=\"x\"/>\n<Font id=\"X\" path=\"x.fnt\"/>\n"
                                        "</Resources>\n")))
        << manager.GetErrorText();
    // A second manifest may add groups but not redefine what the first declared.
    EXPECT_TRUE(Parse(manager, Manifest("<Resources id=\"B\">\n<Image id=\"Y\" path=\"y.png\"/>\n</Resources>\n")));
    EXPECT_FALSE(Parse(manager, Manifest("<Resources id=\"C\">\n<Sound id=\"X\" path=\"x2\"/>\n</Resources>\n")));
    EXPECT_EQ(manager.GetErrorText(), "Resource already defined. on Line 4 in File 'res.xml'");
    EXPECT_TRUE(manager.HasGroup("B"));
    EXPECT_FALSE(manager.HasGroup("C"));
}

TEST(Manifest, MissingFileAndUnknownGroup) {
    ResourceManager manager;
    std::string path = ResourceFixtures::FreshDir("m") + "/properties/resources.xml";
    // Nothing exists at this path yet, so the error names the full path.
    EXPECT_FALSE(manager.ParseManifest(path));
    EXPECT_EQ(manager.GetErrorText(), "Resource file not found: " + path);

    ResourceFixtures::WriteText(path, Manifest("<Resources id=\"A\"></Resources>\n"));
    EXPECT_TRUE(manager.ParseManifest(path)) << manager.GetErrorText();
    // An empty group loads; only an unknown name fails.
    EXPECT_TRUE(manager.LoadGroup("A"));
    EXPECT_FALSE(manager.LoadGroup("Nope"));
    EXPECT_EQ(manager.GetErrorText(), "Resource group not found: Nope");
}

// Cut anywhere, a manifest is either read or refused with an error text; never a crash.
TEST(Manifest, TruncatedManifestsFailCleanly) {
    const std::string doc = Manifest(
        "<Resources id=\"Common\">\n<SetDefaults path=\"images\" idprefix=\"IMAGE_\"/>\n"
        "<Image path=\"boat.png\" rows=\"2\" anim=\"loop\" framemap=\"1 0\"/>\n"
        "<Font id=\"F\" path=\"!sys:Sans\" size=\"9\"/>\n</Resources>\n");
    ResourceFixtures::QuietLog quiet;
    // n stops short of the full size, so every proper prefix is tried, starting from the empty
    // text; a prefix that is read is fine, but one that fails must leave an error text.
    for (size_t n = 0; n < doc.size(); ++n) {
        ResourceManager manager;
        std::string cut = doc.substr(0, n);
        if (!Parse(manager, cut)) {
            EXPECT_NE(manager.GetErrorText(), "") << cut;
        }
    }
}

} // namespace
} // namespace Fen
