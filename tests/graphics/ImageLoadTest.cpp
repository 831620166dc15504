// Loading by game path: which file of a name wins, and how alpha masks beside it apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/codecs/Jpeg2000Codec.h"
#include "tests/graphics/CodecFixtures.h"

namespace Fen {
namespace {

using namespace CodecFixtures;

// Takes ownership of the loader's raw result. By default there is no mask lookup and the alpha
// colour is white.
std::unique_ptr<MemoryImage> Load(const std::string& path, bool lookForAlpha = false,
                                  uint32_t alphaColour = 0xFFFFFF) {
    return std::unique_ptr<MemoryImage>(LoadImageFile(path, lookForAlpha, alphaColour));
}

// The part after the last slash of either kind, used to tell which file the loader picked from
// mFilePath.
std::string EndOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size is multiplied as size_t before the vector is built.
Bytes Solid(int w, int h, uint32_t argb) { return MakePng(w, h, std::vector<uint32_t>(size_t(w) * h, argb)); }

// The folder keeps its trailing separator, and both slash kinds split. Only a dot inside the last
// part starts the extension: "dir.d" is no extension, and a leading dot stays in the name.
TEST(ImageLoadPath, SplitsOnBothSlashes) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {"images\\foo", "images\\", "foo", ""},
        {"images/foo.png", "images/", "foo", ".png"},
        {"data\\gui/menu\\btn.v2.tga", "data\\gui/menu\\", "btn.v2", ".tga"},
        {"foo", "", "foo", ""},
        {"dir.d\\foo", "dir.d\\", "foo", ""},
        {"images\\.hidden", "images\\", ".hidden", ""},
    };
    for (const Case& c : cases) {
        ImagePathParts parts = SplitImagePath(c.path);
        EXPECT_EQ(parts.mFolder, c.folder) << c.path;
        EXPECT_EQ(parts.mName, c.name) << c.path;
        EXPECT_EQ(parts.mExtension, c.ext) << c.path;
    }
}

// Files appear one by one, each time of an earlier format in the order; the newest wins.
TEST(ImageLoadOrder, FirstExistingFormatInOrderWins) {
    std::string dir = FreshDir("order");
    Bytes rgb(8 * 8 * 3, 200);
    GifSpec gif;
    gif.mGlobalPalette = {{1, 2, 3}, {4, 5, 6}};
    gif.mIndices = Bytes(16, 1);
    std::vector<std::pair<std::string, Bytes>> files;
    // The JPEG 2000 files come first, when that codec exists. The rest follow in the same order
    // either way.
    if (Jpeg2000Available()) {
        files.push_back({"foo.jp2", ReadFixture("greyalpha5x3.jp2")});
        files.push_back({"foo.j2k", ReadFixture("rgb6x4.j2k")});
    }
    files.push_back({"foo.gif", MakeGif(gif)});
    files.push_back({"foo.png", Solid(2, 2, 0xFF112233)});
    files.push_back({"foo.jpg", MakeJpeg(8, 8, rgb, 3)});
    files.push_back({"foo.tga", MakeTga(3, 3, Pattern(3, 3, false), 24, false, false)});
    // After each write the loader must pick the file just written. Every new file is of a format
    // earlier in the order than all those already present. The path uses backslashes while the
    // files were written with forward slashes.
    for (const auto& [name, bytes] : files) {
        WriteBytes(dir + "/images/" + name, bytes);
        auto image = Load(dir + "\\images\\foo");
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(EndOf(image->mFilePath), name);
    }
}

TEST(ImageLoadOrder, FileThatDoesNotDecodeGivesWayToTheNext) {
    std::string dir = FreshDir("fallthrough");
    // Three bytes are not a TGA, and a JPEG start marker with nothing after it does not decode.
    // Both are logged, and the search moves on to PNG.
    WriteBytes(dir + "/foo.tga", {1, 2, 3});
    WriteBytes(dir + "/foo.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0});
    WriteBytes(dir + "/foo.png", Solid(2, 2, 0xFF445566));
    testing::internal::CaptureStderr();
    auto image = Load(dir + "/foo");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(EndOf(image->mFilePath), "foo.png");
    // One line for each broken file, naming it.
    EXPECT_NE(log.find("foo.tga\""), std::string::npos) << log;
    EXPECT_NE(log.find("foo.jpg\""), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

TEST(ImageLoadOrder, GivenExtensionIsTheOnlyOneTried) {
    std::string dir = FreshDir("onlyext");
    WriteBytes(dir + "/foo.tga", MakeTga(3, 3, Pattern(3, 3, false), 24, false, false));
    WriteBytes(dir + "/bar.png", Solid(2, 2, 0xFF000000));
    WriteBytes(dir + "/bar.gif", {'G', 'I', 'F'});
    // Given an extension, only that exact file is tried. foo.png is absent, so the existing
    // foo.tga does not stand in for it.
    auto tga = Load(dir + "/foo.tga");
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(tga->GetWidth(), 3);
    EXPECT_EQ(Load(dir + "/foo.png"), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load(dir + "/bar.gif"), nullptr);  // broken, and png is not tried instead
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bar.gif"), std::string::npos);
    EXPECT_EQ(Load(dir + "/missing"), nullptr);
}

TEST(ImageLoadOrder, ExtensionLetterCaseDoesNotMatterForTheFormat) {
    std::string dir = FreshDir("case");
    WriteBytes(dir + "/Up.PNG", Solid(1, 1, 0xFF010203));
    auto image = Load(dir + "/Up.PNG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), 0xFF010203u);
}

// Alpha masks: the mask's blue channel becomes alpha. The colour image has opaque
// red pixels; the masks carry distinct blues so that the one used can be told apart.
class ImageLoadMask : public testing::Test {
protected:
    // Each test works in its own directory named after the test, so files from one case never
    // reach another.
    void SetUp() override { mDir = FreshDir(testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void Put(const std::string& name, const Bytes& bytes) { WriteBytes(mDir + "/images/" + name, bytes); }
    // Put writes with forward slashes but loads go through backslashes, so both spellings are
    // exercised.
    std::string Path(const std::string& name) { return mDir + "\\images\\" + name; }
    std::string mDir;
};

TEST_F(ImageLoadMask, UnderscoreBeforeNameWinsOverUnderscoreAfter) {
    Put("foo.png", Solid(3, 2, 0xFFFF0000));
    Put("_foo.png", Solid(3, 2, 0xFF000040));
    Put("foo_.png", Solid(3, 2, 0xFF000080));
    auto image = Load(Path("foo"), true);
    ASSERT_NE(image, nullptr);
    // The mask blue of 0x40 from _foo becomes alpha, and red stays from the colour image.
    EXPECT_EQ(image->GetPixel(2, 1), 0x40FF0000u);
    // The recorded path is the colour image's, not the mask's.
    EXPECT_EQ(EndOf(image->mFilePath), "foo.png");
}

TEST_F(ImageLoadMask, UnderscoreAfterNameIsTheSecondChoice) {
    Put("foo.png", Solid(3, 2, 0xFFFF0000));
    Put("foo_.png", Solid(3, 2, 0xFF000080));
    EXPECT_EQ(Load(Path("foo"), true)->GetPixel(0, 0), 0x80FF0000u);
    // Without the lookup, the mask is left alone.
    EXPECT_EQ(Load(Path("foo"), false)->GetPixel(0, 0), 0xFFFF0000u);
}

// The second mask pixel has no red or green, and the first has both at full. Only blue, 0x11 and
// 0xEE, shows up as alpha, while the colour image keeps its RGB.
TEST_F(ImageLoadMask, MaskUsesOnlyItsBlueChannelPerPixel) {
    Put("foo.tga", MakeTga(2, 1, {0xFF102030, 0xFF405060}, 24, false, false));
    Put("_foo.tga", MakeTga(2, 1, {0xFFFFFF11, 0xFF0000EE}, 24, false, false));
    auto image = Load(Path("foo.tga"), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), 0x11102030u);
    EXPECT_EQ(image->GetPixel(1, 0), 0xEE405060u);
}

TEST_F(ImageLoadMask, MaskOfAnotherSizeIsIgnored) {
    // The colour image carries its own alpha of 0x80, which must survive when a 3 by 2 image meets
    // a 2 by 2 mask.
    Put("foo.png", Solid(3, 2, 0x80FF0000));
    Put("_foo.png", Solid(2, 2, 0xFF000040));
    testing::internal::CaptureStderr();
    auto image = Load(Path("foo"), true);
    // The log is captured only to keep it quiet, and it is not checked.
    testing::internal::GetCapturedStderr();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), 0x80FF0000u);
}

// With no colour file, the RGB is the alpha colour and the alpha is the mask's blue: 0x00 and
// 0x7F.
TEST_F(ImageLoadMask, MaskAloneGivesTheAlphaColourWithTheMaskAsAlpha) {
    Put("_glow.png", MakePng(2, 1, {0xFF000000, 0xFF7F7F7F}));
    auto white = Load(Path("glow"), true);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetPixel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(white->GetPixel(1, 0), 0x7FFFFFFFu);
    auto orange = Load(Path("glow"), true, 0xFF8000);
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->GetPixel(1, 0), 0x7FFF8000u);
    // Without the mask lookup there is no "glow" file to load at all.
    EXPECT_EQ(Load(Path("glow"), false), nullptr);
}

TEST_F(ImageLoadMask, NameEndingInUnderscoreIsItsOwnMask) {
    // Blues 0xCC and 0x10 become the alphas over white.
    Put("shade_.png", MakePng(2, 1, {0xFF3366CC, 0xFF000010}));
    auto image = Load(Path("shade_"), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), 0xCCFFFFFFu);
    EXPECT_EQ(image->GetPixel(1, 0), 0x10FFFFFFu);
    // A real mask beside it still comes first.
    Put("_shade_.png", MakePng(2, 1, {0xFF000001, 0xFF000002}));
    // Once _shade_ exists, shade_.png is treated as the colour image and _shade_'s blue 0x01
    // becomes the alpha.
    EXPECT_EQ(Load(Path("shade_"), true)->GetPixel(0, 0), 0x013366CCu);
}

TEST_F(ImageLoadMask, MasksAreNotLookedUpForMasks) {
    // _foo has a mask of its own (__foo); applying it would turn the mask's blue to 0x01.
    Put("foo.png", Solid(1, 1, 0xFFFF0000));
    Put("_foo.png", Solid(1, 1, 0xFF0000AA));
    Put("__foo.png", Solid(1, 1, 0xFF000001));
    // The alpha is 0xAA, the mask's own blue unchanged.
    EXPECT_EQ(Load(Path("foo"), true)->GetPixel(0, 0), 0xAAFF0000u);
}

TEST(ImageLoadBytes, EmptyHintRecognisesTheFormat) {
    struct Case {
        const char* name;
        Bytes file;
        int width;
    };
    Bytes rgb(4 * 4 * 3, 50);
    GifSpec gif;
    gif.mGlobalPalette = {{0, 0, 0}, {1, 1, 1}};
    gif.mIndices = Bytes(16, 0);
    std::vector<Case> cases = {
        {"png", Solid(5, 1, 0xFF000000), 5},
        {"jpeg", MakeJpeg(4, 4, rgb, 3), 4},
        {"gif", MakeGif(gif), 4},
        {"tga", MakeTga(3, 1, {1, 2, 3}, 24, false, false), 3},
    };
    if (Jpeg2000Available()) {
        cases.push_back({"j2k", ReadFixture("rgb6x4.j2k"), 6});
        cases.push_back({"jp2", ReadFixture("greyalpha5x3.jp2"), 5});
    }
    for (const Case& c : cases) {
        std::string error;
        // An empty hint leaves the format to be found from the bytes. On failure the message in
        // `error` goes into the assertion output.
        std::unique_ptr<MemoryImage> image(DecodeImage(c.file.data(), c.file.size(), "", &error));
        ASSERT_NE(image, nullptr) << c.name << ": " << error;
        EXPECT_EQ(image->GetWidth(), c.width) << c.name;
    }
}

} // namespace
} // namespace Fen
