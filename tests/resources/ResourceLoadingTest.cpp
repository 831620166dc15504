// Loading groups: images with their masks, grids and animation, sounds through the sound
// loader, deleting and reloading, lookups that fail, and loading from two threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/resources/ResourceManager.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;

std::string Manifest(const std::string& body) {
    return "<ResourceManifest>\n" + body + "</ResourceManifest>\n";
}

// Writes the wrapped body to dir/resources.xml and parses it from disk. On failure the callers
// print GetErrorText.
bool ParseFile(ResourceManager& manager, const std::string& dir, const std::string& body) {
    WriteText(dir + "/resources.xml", Manifest(body));
    return manager.ParseManifest(dir + "/resources.xml");
}

// Gives the top byte of an ARGB pixel. For example, 0x0DFF0000 gives 13.
uint32_t Alpha(uint32_t argb) { return argb >> 24; }

TEST(ImageResources, LoadWithMasksGridAndAnimation) {
    std::string dir = FreshDir("img");
    // Solid opaque red, 8x4. Both IMAGE_boat and IMAGE_MASKED are loaded from this one file.
    WriteSolid(dir + "/images/boat.png", 8, 4, 0xFFFF0000);
    // The mask's blue channel varies by column: it becomes the alpha.
    WriteImage(dir + "/images/boat_alpha.png", 8, 4, [](int x, int) { return 0xFF000000u | uint32_t(x * 30); });
    WriteImage(dir + "/images/strip.png", 256, 16, [](int x, int) { return 0xFF000000u | uint32_t(x) << 8; });
    WriteImage(dir + "/images/cell.png", 64, 16, [](int x, int y) { return 0xFF000000u | uint32_t(x + y); });
    // A mask alone (its name ends in "_") is coloured by "alphacolor".
    WriteSolid(dir + "/images/glow_.png", 4, 4, 0xFF202040);

    ResourceManager manager;
    // An Image without id takes the idprefix plus its path's stem: boat.png becomes IMAGE_boat.
    // STRIP names its file without an extension and still loads strip.png.
    ASSERT_TRUE(ParseFile(manager, dir,
        "<Resources id=\"Game\">\n"
        "<SetDefaults path=\"" + dir + "/images\" idprefix=\"IMAGE_\"/>\n"
        "<Image path=\"boat.png\"/>\n"
        "<Image id=\"MASKED\" path=\"boat.png\" alphaimage=\"boat_alpha.png\"/>\n"
        "<Image id=\"STRIP\" path=\"strip\" cols=\"4\" alphagrid=\"cell.png\" anim=\"loop\" framedelay=\"50\"/>\n"
        "<Image id=\"GLOW\" path=\"glow_.png\" alphacolor=\"FF8000\" a8r8g8b8 nobits2d/>\n"
        "</Resources>\n"))
        << manager.GetErrorText();
    // Counts progress callbacks. The four Image entries give 4, so the callback runs once per
    // resource, and SetDefaults adds none.
    int steps = 0;
    ASSERT_TRUE(manager.LoadGroup("Game", [&] { ++steps; })) << manager.GetErrorText();
    EXPECT_EQ(steps, 4);

    DDImage* boat = manager.GetImage("IMAGE_boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetWidth(), 8);
    EXPECT_EQ(boat->GetPixel(3, 2), 0xFFFF0000u);
    // No anim attribute leaves mAnimInfo null.
    EXPECT_EQ(boat->mAnimInfo, nullptr);

    DDImage* masked = manager.GetImage("IMAGE_MASKED");
    ASSERT_NE(masked, nullptr);
    // The same file under two ids gives two separate images, so masking MASKED leaves boat's alpha
    // alone.
    EXPECT_NE(masked, boat);
    // The alpha is the mask's blue, x*30, while the red colour stays. At x=7 that is 210, giving
    // 0xD2FF0000.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(masked->GetPixel(x, 1), (uint32_t(x * 30) << 24) | 0xFF0000u) << x;

    // 4 columns of a 256-pixel strip: the one-cell mask is 64 wide and applies to each cell.
    DDImage* strip = manager.GetImage("IMAGE_STRIP");
    ASSERT_NE(strip, nullptr);
    // cols sets mNumCols, rows defaults to 1, and the cel width is 256/4 = 64.
    EXPECT_EQ(strip->mNumCols, 4);
    EXPECT_EQ(strip->mNumRows, 1);
    EXPECT_EQ(strip->GetCelWidth(), 64);
    for (int cell = 0; cell < 4; ++cell) {
        // The same alpha, 13, in every cell shows the 64-wide mask is repeated per cell, not
        // stretched across the strip.
        EXPECT_EQ(Alpha(strip->GetPixel(cell * 64 + 10, 3)), 13u) << cell;
        // The colour bits stay the strip's own. For cell 2, x = 138 = 0x8A, so the RGB is
        // 0x008A00.
        EXPECT_EQ(strip->GetPixel(cell * 64 + 10, 3) & 0xFFFFFF, uint32_t(cell * 64 + 10) << 8) << cell;
    }
    ASSERT_NE(strip->mAnimInfo, nullptr);
    // anim="loop" maps to ANIM_LOOP, the frame count is the cell count (4 cols x 1 row), and
    // framedelay is kept as given.
    EXPECT_EQ(strip->mAnimInfo->mType, ANIM_LOOP);
    EXPECT_EQ(strip->mAnimInfo->mNumFrames, 4);
    EXPECT_EQ(strip->mAnimInfo->mFrameDelay, 50);

    DDImage* glow = manager.GetImage("IMAGE_GLOW");
    ASSERT_NE(glow, nullptr);
    // The mask's blue 0x40 becomes the alpha, and alphacolor FF8000 supplies the RGB.
    EXPECT_EQ(glow->GetPixel(1, 1), 0x40FF8000u);
    EXPECT_EQ(glow->mTextureFormat, TextureFormat::A8R8G8B8);
    EXPECT_TRUE(glow->mDropBitsAfterCopy);
    EXPECT_FALSE(boat->mDropBitsAfterCopy);
}

TEST(ImageResources, LoadFailuresGiveTheirTexts) {
    std::string dir = FreshDir("fail");
    std::string images = dir + "/images";
    WriteSolid(images + "/strip.png", 256, 16, 0xFFFFFFFF);
    WriteSolid(images + "/small.png", 8, 4, 0xFFFFFFFF);
    WriteSolid(images + "/cell.png", 64, 16, 0xFFFFFFFF);
    struct Case {
        std::string image;
        std::string error;
    };
    // Error texts carry full paths, made of the SetDefaults path, '/' and the attribute. With cols
    // 4 and rows 2 a cell is 64x8, so the 64x16 grid mask fails just as it does against the whole
    // 256x16 strip.
    const Case cases[] = {
        {"<Image id=\"X\" path=\"nothere.png\"/>", "Failed to load image: " + images + "/nothere.png"},
        {"<Image id=\"X\" path=\"strip.png\" alphaimage=\"small.png\"/>",
         "AlphaImage size mismatch between " + images + "/strip.png and " + images + "/small.png"},
        {"<Image id=\"X\" path=\"strip.png\" alphaimage=\"nomask.png\"/>",
         "Failed to load image: " + images + "/nomask.png"},
        // Without cols the cell is the whole strip.
        {"<Image id=\"X\" path=\"strip.png\" alphagrid=\"cell.png\"/>",
         "GridAlphaImage size mismatch between " + images + "/strip.png and " + images + "/cell.png"},
        {"<Image id=\"X\" path=\"strip.png\" cols=\"4\" rows=\"2\" alphagrid=\"cell.png\"/>",
         "GridAlphaImage size mismatch between " + images + "/strip.png and " + images + "/cell.png"},
    };
    for (const Case& c : cases) {
        // A fresh manager per case keeps the error text and image table of one case out of the
        // next.
        ResourceManager manager;
        // Parsing succeeds for every case: the bad files and sizes only surface when the group
        // loads.
        ASSERT_TRUE(ParseFile(manager, dir,
                              "<Resources id=\"G\">\n<SetDefaults path=\"" + images + "\"/>\n" + c.image +
                                  "\n</Resources>\n"))
            << manager.GetErrorText();
        EXPECT_FALSE(manager.LoadGroup("G")) << c.image;
        EXPECT_EQ(manager.GetErrorText(), c.error) << c.image;
        // A failed load registers nothing under X.
        EXPECT_EQ(manager.GetImage("X"), nullptr);
    }
}

TEST(ImageResources, ProgramImagesLookupsAndDeletion) {
    std::string dir = FreshDir("del");
    WriteSolid(dir + "/a.png", 2, 2, 0xFF00FF00);
    ResourceManager manager;
    // A is a 2x2 image with rows="2". SHOT's path "!program" makes LoadGroup read no file for it.
    ASSERT_TRUE(ParseFile(manager, dir,
                          "<Resources id=\"G\">\n<Image id=\"A\" path=\"" + dir + "/a.png\" rows=\"2\"/>\n"
                          "<Image id=\"SHOT\" path=\"!program\" cols=\"2\"/>\n</Resources>\n"));
    ASSERT_TRUE(manager.LoadGroup("G")) << manager.GetErrorText();

    // The program supplies its own image; the manifest's grid applies to it.
    EXPECT_EQ(manager.GetImage("SHOT"), nullptr);
    // Each failed lookup sets the error text, so the tests read it right after the Get call.
    EXPECT_EQ(manager.GetErrorText(), "Image resource not found: SHOT");
    ASSERT_TRUE(manager.SetProgramImage("SHOT", std::make_unique<MemoryImage>(4, 2)));
    ASSERT_NE(manager.GetImage("SHOT"), nullptr);
    EXPECT_EQ(manager.GetImage("SHOT")->mNumCols, 2);
    // Fails for an id the manifest never declared.
    EXPECT_FALSE(manager.SetProgramImage("NOPE", std::make_unique<MemoryImage>(1, 1)));

    EXPECT_EQ(manager.GetImage("B"), nullptr);
    EXPECT_EQ(manager.GetErrorText(), "Image resource not found: B");
    // A is an image, yet GetSound("A") misses: each resource kind is looked up on its own.
    EXPECT_EQ(manager.GetSound("A"), -1);
    EXPECT_EQ(manager.GetErrorText(), "Sound resource not found: A");
    EXPECT_EQ(manager.GetFont("A"), nullptr);
    EXPECT_EQ(manager.GetErrorText(), "Font resource not found: A");

    // Deletion unloads file and program images alike. Reloading rebuilds A from the manifest, rows
    // included.
    manager.DeleteGroup("G");
    EXPECT_EQ(manager.GetImage("A"), nullptr);
    EXPECT_EQ(manager.GetImage("SHOT"), nullptr);
    ASSERT_TRUE(manager.LoadGroup("G"));
    ASSERT_NE(manager.GetImage("A"), nullptr);
    EXPECT_EQ(manager.GetImage("A")->mNumRows, 2);
}

// Records every call as text. Ids count down from mFree, which drops only after a successful load,
// so a failed "broken" load leaves its id unused.
class FakeSounds : public SoundLoader {
public:
    // Only reports the next id without reserving it. LoadSound is what moves the counter.
    int GetFreeSoundId() override { return mFree; }
    bool LoadSound(int id, const std::string& path) override {
        mLoaded.push_back(std::to_string(id) + " " + path);
        if (path.find("broken") != std::string::npos) return false;
        --mFree;
        return true;
    }
    void SetBaseVolume(int id, double volume) override {
        mVolumes.push_back(std::to_string(id) + " " + std::to_string(volume));
    }
    void ReleaseSound(int id) override { mReleased.push_back(id); }

    int mFree = 255;
    std::vector<std::string> mLoaded, mVolumes;
    std::vector<int> mReleased;
};

TEST(SoundResources, LoadThroughTheSoundLoader) {
    FakeSounds sounds;  // outlives the manager, which gives its sounds back when destroyed
    ResourceManager manager;
    const std::string text = Manifest(
        "<Resources id=\"S\">\n<SetDefaults path=\"sound\" idprefix=\"SOUND_\"/>\n"
        "<Sound path=\"splash\" volume=\"0.25\"/>\n<Sound path=\"click\"/>\n</Resources>\n"
        "<Resources id=\"Broken\">\n<Sound path=\"broken\"/>\n</Resources>\n"
        "<Resources id=\"More\">\n<Sound path=\"more\"/>\n</Resources>\n");
    // Parses the same manifest text from memory under the name r.xml, so no file is written.
    ASSERT_TRUE(manager.ParseManifestBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "r.xml"));

    // Without a sound manager every sound loads as a stand-in with an id of its own.
    ASSERT_TRUE(manager.LoadGroup("S")) << manager.GetErrorText();
    // Ids count down from 255 in manifest order: splash 255, click 254.
    EXPECT_EQ(manager.GetSound("SOUND_splash"), 255);
    EXPECT_EQ(manager.GetSound("SOUND_click"), 254);
    manager.DeleteGroup("S");
    // Deleting the group forgets its ids, so the lookup misses with -1.
    EXPECT_EQ(manager.GetSound("SOUND_splash"), -1);

    // From here loads go through FakeSounds. Its counter is still 255, so the ids repeat the
    // earlier ones.
    manager.SetSoundLoader(&sounds);
    ASSERT_TRUE(manager.LoadGroup("S")) << manager.GetErrorText();
    // Each path is the SetDefaults path, '/', and the Sound path without extension, in manifest
    // order.
    EXPECT_EQ(sounds.mLoaded, (std::vector<std::string>{"255 sound/splash", "254 sound/click"}));
    // Only splash has a volume attribute, so one call. std::to_string prints 0.25 as 0.250000.
    EXPECT_EQ(sounds.mVolumes, (std::vector<std::string>{"255 0.250000"}));
    EXPECT_EQ(manager.GetSound("SOUND_click"), 254);

    // FakeSounds refuses any path containing "broken", so the group fails. mFree stays 253.
    EXPECT_FALSE(manager.LoadGroup("Broken"));
    // The defaults ended with their group.
    EXPECT_EQ(manager.GetErrorText(), "Failed to load sound: broken");

    // A negative free id makes LoadGroup fail with its own error text.
    sounds.mFree = -1;
    EXPECT_FALSE(manager.LoadGroup("More"));
    EXPECT_EQ(manager.GetErrorText(), "Out of free sound ids");

    manager.DeleteGroup("S");
    // Deleting S gives back both of its ids through ReleaseSound.
    EXPECT_EQ(sounds.mReleased, (std::vector<int>{255, 254}));
}

// A board's group loads on the loading thread while the main thread looks resources up.
TEST(ResourceThreads, GroupsLoadOnTwoThreadsAtOnce) {
    std::string dir = FreshDir("threads");
    std::string body;
    for (const char* group : {"One", "Two"}) {
        body += "<Resources id=\"" + std::string(group) + "\">\n";
        for (int i = 0; i < 20; ++i) {
            std::string name = std::string(group) + std::to_string(i);
            WriteSolid(dir + "/" + name + ".png", 16, 16, 0xFF000000u | uint32_t(i));
            body += "<Image id=\"" + name + "\" path=\"" + dir + "/" + name + ".png\"/>\n";
        }
        body += "</Resources>\n";
    }
    ResourceManager manager;
    ASSERT_TRUE(ParseFile(manager, dir, body)) << manager.GetErrorText();
    bool loadedOne = false;
    // loadedOne is written on the loader thread and read only after join, which orders the two
    // accesses.
    std::thread loader([&] { loadedOne = manager.LoadGroup("One"); });
    ASSERT_TRUE(manager.LoadGroup("Two"));
    // Looks up One's images while the other thread may still be adding them. The results are
    // ignored; only the concurrent access matters.
    for (int i = 0; i < 200; ++i) manager.FindImageResource("One" + std::to_string(i % 20));
    loader.join();
    ASSERT_TRUE(loadedOne);
    for (int i = 0; i < 20; ++i) {
        // After join every image of One is present, and each image of Two carries its own index.
        ASSERT_NE(manager.GetImage("One" + std::to_string(i)), nullptr);
        EXPECT_EQ(manager.GetImage("Two" + std::to_string(i))->GetPixel(0, 0), 0xFF000000u | uint32_t(i));
    }
}

} // namespace
} // namespace Fen
