// Every format decodes to the pixels its reference encoder was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/codecs/CodecLimits.h"
#include "framework/graphics/codecs/GifCodec.h"
#include "framework/graphics/codecs/Jpeg2000Codec.h"
#include "framework/graphics/codecs/JpegCodec.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/graphics/codecs/TgaCodec.h"
#include "tests/graphics/CodecFixtures.h"

namespace Fen {
namespace {

using namespace CodecFixtures;

// Compares the decoded image with a row-major ARGB vector, reading expected[y * w + x]. The width
// and height are checked first, so the pixel loop cannot read past `expected` when the decoder
// returns a different size. ASSERT inside a void helper returns from the helper only, so the first
// wrong pixel is the one reported.
void ExpectPixels(const MemoryImage* image, int w, int h, const std::vector<uint32_t>& expected) {
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), w);
    ASSERT_EQ(image->GetHeight(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(image->GetPixel(x, y), expected[size_t(y) * w + x]) << "at " << x << "," << y;
}

// Lossy formats: each channel within `tolerance`.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance, const std::string& where) {
    // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha in turn. For example, 0xFFC83516
    // against 0xFFC83214 with tolerance 4 differs by 2 in blue and 3 in green, so it passes.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance)
            << where << std::hex << " actual " << actual << " expected " << expected;
    }
}

// Goes through the codec's own encoder and decoder, and a successful decode must leave the error
// string empty. The alpha in the pattern makes the round trip check all four channels.
TEST(CodecPng, RoundTripKeepsEveryChannel) {
    auto pixels = Pattern(7, 5, true);
    Bytes png = MakePng(7, 5, pixels);
    ASSERT_FALSE(png.empty());
    std::string error;
    auto image = DecodePng(png.data(), png.size(), &error);
    ExpectPixels(image.get(), 7, 5, pixels);
    EXPECT_TRUE(error.empty());
}

// Each colour type and depth, written by libpng itself, gives the same 3 x 2 picture.
TEST(CodecPng, DecodesEveryColourTypeAndDepth) {
    // grey levels 0, 85, 170, 255, 255, 0 as 2-bit samples: 0, 1, 2, 3, 3, 0
    std::vector<uint32_t> greys = {0xFF000000, 0xFF555555, 0xFFAAAAAA,
                                   0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    // Each case pairs a libpng description of the picture with the six ARGB pixels it must decode
    // to.
    struct Case {
        const char* name;
        RawPng png;
        std::vector<uint32_t> expected;
    };
    std::vector<Case> cases;
    {
        // Three 2-bit samples are packed into one byte, most significant first, with the last two
        // bits as padding. 0b00011000 gives 0, 1, 2 and 0b11110000 gives 3, 3, 0, and each sample
        // scales by 85 to 0, 85, 170 and 255, 255, 0.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_GRAY, 2);
        p.mRows = {{0b00011000}, {0b11110000}};
        cases.push_back({"grey 2 bit", p, greys});
    }
    {
        // Each sample is two big-endian bytes such as 0x55 0x55. It is expected as the 8-bit value
        // 0x55.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_GRAY, 16);
        p.mRows = {{0x00, 0x00, 0x55, 0x55, 0xAA, 0xAA}, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}};
        cases.push_back({"grey 16 bit", p, greys});
    }
    {
        // Only the pixel equal to the key 0x55 loses its alpha, and its colour stays as 0x00555555
        // rather than becoming 0.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_GRAY, 8);
        p.mRows = {{0, 0x55, 0xAA}, {0xFF, 0xFF, 0}};
        p.mHasTrnsColour = true;
        p.mTrnsColour.gray = 0x55;  // colour key
        auto e = greys;
        e[1] = 0x00555555;
        cases.push_back({"grey with colour key", p, e});
    }
    {
        // Grey and alpha bytes alternate. Pixel i expects alpha 10 * (i + 1), so the last pixel
        // gets alpha 60, which is 0x3C in the top byte.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8);
        p.mRows = {{0, 10, 0x55, 20, 0xAA, 30}, {0xFF, 40, 0xFF, 50, 0, 60}};
        auto e = greys;
        for (int i = 0; i < 6; ++i) e[i] = (e[i] & 0xFFFFFF) | uint32_t(10 * (i + 1)) << 24;
        cases.push_back({"grey alpha", p, e});
    }
    {
        // Each channel is a big-endian 16-bit pair, and the expected channel is the high byte. The
        // pair 0x12 0x00 gives 0x12, and 1 0 gives 0x01.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_RGB, 16);
        p.mRows = {{0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0},
                   {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0}};
        cases.push_back({"rgb 16 bit", p,
                         {0xFF123456, 0xFF000000, 0xFFFFFFFF, 0xFF010203, 0xFF040506, 0xFF070809}});
    }
    {
        // Bytes come in R, G, B, A order and are repacked as A, R, G, B, so (1, 2, 3, 4) gives
        // 0x04010203. A pixel with alpha 0 keeps its colour, as in 0x000D0E0F.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8);
        p.mRows = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 0, 17, 18, 19, 255, 21, 22, 23, 128}};
        cases.push_back({"rgba 8 bit", p,
                         {0x04010203, 0x08050607, 0x0C090A0B, 0x000D0E0F, 0xFF111213, 0x80151617}});
    }
    {
        // Two 4-bit indices share a byte, high nibble first. Row 0 (0x01, 0x20) gives 0, 1, 2 and
        // row 1 (0x21, 0x00) gives 2, 1, 0, with the trailing nibble as padding.
        RawPng p = NewRawPng(3, 2, PNG_COLOR_TYPE_PALETTE, 4);
        p.mPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        p.mTrnsAlpha = {255, 0};  // entry 1 transparent, entry 2 without tRNS is opaque
        p.mRows = {{0x01, 0x20}, {0x21, 0x00}};
        cases.push_back({"palette 4 bit with tRNS", p,
                         {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0xFF0000FF, 0x0000FF00, 0xFFFF0000}});
    }
    // No error pointer is passed here. Only the pixels are checked.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = WriteRawPng(c.png);
        ASSERT_FALSE(bytes.empty());
        auto image = DecodePng(bytes.data(), bytes.size());
        ExpectPixels(image.get(), 3, 2, c.expected);
    }
}

// Rows are handed to libpng in plain order, and libpng writes them as Adam7 passes. The decoder
// must put each pass's pixels back at their own (x, y).
TEST(CodecPng, InterlacedImageDecodesInPlace) {
    const int w = 11, h = 9;  // not a multiple of 8: every Adam7 pass is partial
    RawPng p = NewRawPng(w, h, PNG_COLOR_TYPE_RGB, 8, true);
    std::vector<uint32_t> expected;
    for (int y = 0; y < h; ++y) {
        Bytes row;
        for (int x = 0; x < w; ++x) {
            uint32_t c = PatternPixel(x, y, false);
            row.insert(row.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            expected.push_back(c);
        }
        p.mRows.push_back(row);
    }
    Bytes bytes = WriteRawPng(p);
    auto image = DecodePng(bytes.data(), bytes.size());
    ExpectPixels(image.get(), w, h, expected);
}

// Saves to disk with WritePng and reads the file back through the general loader, not through
// DecodePng.
TEST(CodecPng, WritePngWritesAFileTheLoaderReads) {
    std::string dir = FreshDir("writepng");
    auto pixels = Pattern(5, 4, true);
    MemoryImage image = MakeImage(5, 4, pixels);
    ASSERT_TRUE(WritePng(image, dir + "/shot.png"));
    std::unique_ptr<MemoryImage> loaded(LoadImageFile(dir + "/shot.png", false));
    ExpectPixels(loaded.get(), 5, 4, pixels);

    // WritePng is expected to fail when the folder is missing. It does not create folders, unlike
    // WriteBytes. A default-constructed, empty image must also fail.
    EXPECT_FALSE(WritePng(image, dir + "/no/such/folder/shot.png"));
    EXPECT_FALSE(WritePng(MemoryImage(), dir + "/empty.png"));
}

// Flat colour quadrants survive quality 100 almost exactly.
uint32_t Quadrant(int x, int y) {
    // Index (y / 8) * 2 + x / 8 picks one colour per 8 x 8 block. For example, (9, 3) gives 0 * 2
    // + 1 = 1, which is 0xFF14C832. Each quadrant is one JPEG block of flat colour, so quality 100
    // keeps it within the tolerance.
    static const uint32_t colours[4] = {0xFFC83214, 0xFF14C832, 0xFF3214C8, 0xFF808080};
    return colours[(y / 8) * 2 + x / 8];
}

// x * 16 over x = 0..15 gives 0..240, and multiplying by 0x010101 copies that value into red,
// green and blue. For example, x = 15 gives 0xFFF0F0F0. The row is ignored.
uint32_t GreyRamp(int x, int) { return 0xFF000000u | uint32_t(x * 16) * 0x010101u; }

// One 16 x 16 picture is encoded four ways, and every decode must come back opaque and within 4
// per channel of the source.
TEST(CodecJpeg, DecodesRgbGreyAndCmykAsOpaque) {
    const int w = 16, h = 16;
    Bytes rgb, grey, cmyk;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = Quadrant(x, y);
            uint8_t r = uint8_t(c >> 16), g = uint8_t(c >> 8), b = uint8_t(c);
            rgb.insert(rgb.end(), {r, g, b});
            // The low byte of GreyRamp is the grey level x * 16, and it is the one sample stored
            // per pixel.
            grey.push_back(uint8_t(GreyRamp(x, y)));
            // Stored the Adobe way (inverted): C' = 255 - C, here with K = 0.
            cmyk.insert(cmyk.end(), {r, g, b, 255});
        }
    }
    struct Case {
        const char* name;
        Bytes file;
        uint32_t (*expected)(int, int);
    };
    // `expected` names the function that gives the source colour for any (x, y), so grey and
    // colour cases share one check.
    const Case cases[] = {
        {"rgb", MakeJpeg(w, h, rgb, 3), Quadrant},
        {"progressive rgb", MakeJpeg(w, h, rgb, 3, true), Quadrant},
        {"grey", MakeJpeg(w, h, grey, 1), GreyRamp},
        {"cmyk", MakeJpeg(w, h, cmyk, 4), Quadrant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        auto image = DecodeJpeg(c.file.data(), c.file.size());
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->GetWidth(), w);
        ASSERT_EQ(image->GetHeight(), h);
        // Steps of 3 check 36 of the 256 pixels: x and y each take 0, 3, 6, 9, 12, 15.
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 3)
                ExpectNear(image->GetPixel(x, y), c.expected(x, y), 4,
                           std::to_string(x) + "," + std::to_string(y));
    }
}

// Four entries, a power of two as the GIF palette needs, and each colour is easy to tell apart in
// the expected pixels.
std::vector<GifColorType> FourColours() {
    return {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
}

// The first six bytes must be the signature for the version asked of giflib, so each decode path
// is known to be exercised.
TEST(CodecGif, Gif87aAndGif89aDecode) {
    for (bool gif89 : {false, true}) {
        SCOPED_TRACE(gif89 ? "89a" : "87a");
        GifSpec s;
        s.mGif89 = gif89;
        s.mGlobalPalette = FourColours();
        s.mIndices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};
        Bytes file = MakeGif(s);
        ASSERT_EQ(std::string(file.begin(), file.begin() + 6), gif89 ? "GIF89a" : "GIF87a");
        auto image = DecodeGif(file.data(), file.size());
        ExpectPixels(image.get(), 4, 4,
                     {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF,
                      0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                      0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF});
    }
}

// The transparent index decodes to 0 in all four channels, not just in alpha.
TEST(CodecGif, TransparentIndexBecomesAlphaZero) {
    GifSpec s;
    s.mScreenW = s.mWidth = 2;
    s.mScreenH = s.mHeight = 2;
    s.mGlobalPalette = FourColours();
    s.mIndices = {0, 2, 2, 3};
    s.mTransparent = 2;
    Bytes file = MakeGif(s);
    auto image = DecodeGif(file.data(), file.size());
    ExpectPixels(image.get(), 2, 2, {0xFFFF0000, 0, 0, 0xFFFFFFFF});
}

// The 2 x 2 frame sits at (1, 1) on a 4 x 3 screen and takes its colours from the local map.
// Screen pixels outside the frame stay 0. A is {10, 20, 30}, which gives 0xFF0A141E.
TEST(CodecGif, LocalColourMapAndFramePlacedOnTheScreen) {
    GifSpec s;
    s.mScreenW = 4;
    s.mScreenH = 3;
    s.mLeft = 1;
    s.mTop = 1;
    s.mWidth = 2;
    s.mHeight = 2;
    s.mGlobalPalette = FourColours();
    s.mLocalPalette = {{10, 20, 30}, {40, 50, 60}};
    s.mIndices = {0, 1, 1, 0};
    Bytes file = MakeGif(s);
    auto image = DecodeGif(file.data(), file.size());
    const uint32_t A = 0xFF0A141E, B = 0xFF28323C;
    ExpectPixels(image.get(), 4, 3, {0, 0, 0, 0, 0, A, B, 0, 0, B, A, 0});
}

// MakeGif writes the rows of a 10-row interlaced frame in pass order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
// Palette entry y has red y, so a row placed wrongly shows up as the wrong red. The palette is
// padded to 16 entries.
TEST(CodecGif, InterlacedFrameRowsLandInOrder) {
    GifSpec s;
    s.mScreenW = s.mWidth = 1;
    s.mScreenH = s.mHeight = 10;
    s.mInterlace = true;
    s.mGlobalPalette = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0},
                        {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {0, 0, 0}, {0, 0, 0},
                        {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    s.mIndices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Bytes file = MakeGif(s);
    auto image = DecodeGif(file.data(), file.size());
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(image->GetPixel(0, y), 0xFF000000u | uint32_t(y) << 16);
}

// Ten header variants over one picture must all decode to it.
TEST(CodecTga, AllLayoutsDecodeToTheSamePicture) {
    const int w = 9, h = 5;
    // Runs for the run-length cases: pairs of equal pixels, some running over row ends.
    std::vector<uint32_t> withAlpha, opaque, grey;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel number y * w + x, from 0 to 44, maps to value index i = 0..14. Each value
            // therefore repeats for three consecutive pixels in row-major order, which gives the
            // run-length encoder runs to make.
            int i = (y * w + x) / 3;
            withAlpha.push_back(PatternPixel(i % 7, i / 7, true));
            opaque.push_back(PatternPixel(i % 7, i / 7, false));
            // i * 19 keeps the 15 grey levels distinct. For example, i = 14 gives 266 & 0xFF = 10.
            uint32_t v = uint32_t(i * 19) & 0xFF;
            grey.push_back(0xFF000000u | v * 0x010101u);
        }
    }
    struct Case {
        int depth;
        bool rle, topDown;
    };
    const Case cases[] = {{24, false, false}, {24, false, true}, {24, true, false},
                          {24, true, true},   {32, false, false}, {32, false, true},
                          {32, true, false},  {32, true, true},   {8, false, false},
                          {8, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.rle ? " rle" : " raw") +
                     (c.topDown ? " top-left" : " bottom-left"));
        // The grey file stores only the low byte of each pixel. The grey list has equal red, green
        // and blue and is opaque, so nothing is lost.
        const auto& pixels = c.depth == 32 ? withAlpha : c.depth == 24 ? opaque : grey;
        Bytes file = MakeTga(w, h, pixels, c.depth, c.rle, c.topDown);
        auto image = DecodeTga(file.data(), file.size());
        ExpectPixels(image.get(), w, h, pixels);
    }
}

// Alpha bits 0 in the descriptor mean the fourth byte is ignored, so the zero alpha bytes decode
// as 0xFF.
TEST(CodecTga, ThirtyTwoBitWithUnusedAlphaIsOpaque) {
    std::vector<uint32_t> clear = {0x00102030, 0x00405060};
    Bytes file = MakeTga(2, 1, clear, 32, false, true, /*alphaBits=*/0);
    auto image = DecodeTga(file.data(), file.size());
    ExpectPixels(image.get(), 2, 1, {0xFF102030, 0xFF405060});
    // With alpha bits declared, zero alpha is meant.
    file = MakeTga(2, 1, clear, 32, false, true, 8);
    image = DecodeTga(file.data(), file.size());
    ExpectPixels(image.get(), 2, 1, clear);
}

// Each case overwrites one header byte of a valid 2 x 2 file. Offset 2 is the image type, 16 the
// pixel depth and 12 the low byte of the width.
TEST(CodecTga, UnsupportedKindsFail) {
    Bytes valid = MakeTga(2, 2, Pattern(2, 2, false), 24, false, false);
    struct Case {
        const char* name;
        int offset;
        uint8_t value;
    };
    const Case cases[] = {{"colour-mapped", 2, 1},   {"rle colour-mapped", 2, 9},
                          {"no image", 2, 0},        {"16-bit", 16, 16},
                          {"8-bit true colour", 16, 8}, {"grey 24-bit", 2, 3},
                          {"zero width", 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = valid;
        file[c.offset] = c.value;
        // The width is little-endian at bytes 12 and 13, so both must be zero for a zero width.
        if (c.offset == 12) file[13] = 0;
        std::string error;
        // Every refusal must also explain itself through the error string.
        EXPECT_EQ(DecodeTga(file.data(), file.size(), &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// The fixtures hold a lossless pattern: sample c of (x, y) is (40x + 70y + 90c) mod 256.
TEST(CodecJpeg2000, CodestreamAndJp2FilesDecode) {
    // For example, (1, 2) in component 2 gives 40 + 140 + 180 = 360 & 0xFF = 104.
    auto sample = [](int x, int y, int c) { return uint32_t(x * 40 + y * 70 + c * 90) & 0xFF; };
    Bytes j2k = ReadFixture("rgb6x4.j2k");
    Bytes jp2 = ReadFixture("greyalpha5x3.jp2");
    ASSERT_FALSE(j2k.empty());
    ASSERT_FALSE(jp2.empty());
    // The extensions are given with a leading dot and in upper case, and both must still choose
    // the JPEG 2000 decoder.
    std::unique_ptr<MemoryImage> rgb(DecodeImage(j2k.data(), j2k.size(), ".j2k"));
    std::unique_ptr<MemoryImage> grey(DecodeImage(jp2.data(), jp2.size(), "JP2"));
    // Both files are decoded before this check, so a build without OpenJPEG still has to return
    // null for them before skipping.
    if (!Jpeg2000Available()) {
        EXPECT_EQ(rgb, nullptr);
        EXPECT_EQ(grey, nullptr);
        GTEST_SKIP() << "built without OpenJPEG";
    }
    std::vector<uint32_t> expectRgb, expectGrey;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            expectRgb.push_back(PackArgb(255, sample(x, y, 0), sample(x, y, 1), sample(x, y, 2)));
    // The grey-alpha file's component 0 fills red, green and blue, and component 1 is the alpha.
    // PackArgb takes alpha first, as the opaque 255 in the RGB loop shows.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expectGrey.push_back(
                PackArgb(sample(x, y, 1), sample(x, y, 0), sample(x, y, 0), sample(x, y, 0)));
    ExpectPixels(rgb.get(), 6, 4, expectRgb);
    ExpectPixels(grey.get(), 5, 3, expectGrey);
}

} // namespace
} // namespace Fen
