// Broken files of every format: truncated, garbage, flipped bytes and headers that lie
// about the size all end in "no image", quickly, and never in a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/codecs/Jpeg2000Codec.h"
#include "tests/graphics/CodecFixtures.h"

namespace Fen {
namespace {

using namespace CodecFixtures;

struct Sample {
    const char* mExtension;
    Bytes mFile;
    // Bytes at the end whose loss still leaves a whole picture (a GIF's trailer).
    size_t mOptionalTail = 0;
};

std::vector<Sample> ValidSamples() {
    std::vector<Sample> samples;
    samples.push_back({"png", MakePng(6, 5, Pattern(6, 5, true))});
    {
        RawPng p = NewRawPng(9, 9, PNG_COLOR_TYPE_PALETTE, 8, true);
        for (int i = 0; i < 16; ++i) p.mPalette.push_back({uint8_t(i * 16), 0, 0});
        p.mTrnsAlpha = {0, 128};
        for (int y = 0; y < 9; ++y) {
            Bytes row;
            for (int x = 0; x < 9; ++x) row.push_back(uint8_t((x + y) % 16));
            p.mRows.push_back(row);
        }
        samples.push_back({"png", WriteRawPng(p)});
    }
    Bytes rgb;
    for (uint32_t c : Pattern(16, 16, false))
        rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    samples.push_back({"jpg", MakeJpeg(16, 16, rgb, 3)});
    samples.push_back({"jpg", MakeJpeg(16, 16, rgb, 3, true)});
    {
        GifSpec s;
        s.mGlobalPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
        s.mIndices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};
        s.mTransparent = 3;
        samples.push_back({"gif", MakeGif(s), 1});
    }
    samples.push_back({"tga", MakeTga(7, 3, Pattern(7, 3, true), 32, false, false)});
    samples.push_back({"tga", MakeTga(7, 3, Pattern(7, 3, false), 24, true, true)});
    if (Jpeg2000Available()) {
        samples.push_back({"j2k", ReadFixture("rgb6x4.j2k")});
        samples.push_back({"jp2", ReadFixture("greyalpha5x3.jp2")});
    }
    return samples;
}

std::unique_ptr<MemoryImage> Decode(const Bytes& bytes, size_t size, const char* ext) {
    return std::unique_ptr<MemoryImage>(DecodeImage(bytes.data(), size, ext));
}

TEST(CodecBrokenInput, EveryTruncationFails) {
    for (const Sample& s : ValidSamples()) {
        SCOPED_TRACE(std::string(s.mExtension) + " of " + std::to_string(s.mFile.size()) + " bytes");
        ASSERT_FALSE(s.mFile.empty());
        ASSERT_NE(Decode(s.mFile, s.mFile.size(), s.mExtension), nullptr);
        for (size_t cut = 0; cut + s.mOptionalTail < s.mFile.size(); ++cut) {
            // A copy of exactly `cut` bytes, so that a read past the end is a real one.
            Bytes prefix(s.mFile.begin(), s.mFile.begin() + cut);
            EXPECT_EQ(Decode(prefix, prefix.size(), s.mExtension), nullptr) << "cut at " << cut;
        }
    }
}

TEST(CodecBrokenInput, GarbageFailsForEveryFormat) {
    std::mt19937 random(1234);
    const char* hints[] = {"png", "jpg", "gif", "tga", "j2k", "jp2", ""};
    for (int trial = 0; trial < 50; ++trial) {
        Bytes garbage(1 + random() % 300);
        for (uint8_t& b : garbage) b = uint8_t(random());
        garbage[0] = 0xAA;  // no format begins with this byte, so sniffing picks TGA
        garbage[2] = 0x07;  // and that TGA has an unknown image type
        for (const char* hint : hints)
            EXPECT_EQ(Decode(garbage, garbage.size(), hint), nullptr) << hint;
    }
    // A real signature followed by garbage.
    for (const Sample& s : ValidSamples()) {
        Bytes file(s.mFile.begin(), s.mFile.begin() + std::min<size_t>(12, s.mFile.size()));
        for (int i = 0; i < 200; ++i) file.push_back(uint8_t(random()));
        Decode(file, file.size(), s.mExtension);  // must merely not crash
    }
}

// Flipped bytes may still decode to something; all that matters is a clean return.
TEST(CodecBrokenInput, CorruptedBytesNeverCrash) {
    std::mt19937 random(99);
    for (const Sample& s : ValidSamples()) {
        SCOPED_TRACE(s.mExtension);
        for (int trial = 0; trial < 300; ++trial) {
            Bytes file = s.mFile;
            int flips = 1 + int(random() % 4);
            for (int f = 0; f < flips; ++f) file[random() % file.size()] ^= uint8_t(1 + random() % 255);
            std::unique_ptr<MemoryImage> image = Decode(file, file.size(), s.mExtension);
            if (image) {
                EXPECT_GT(image->GetWidth(), 0);
                EXPECT_GT(image->GetHeight(), 0);
            }
        }
    }
}

// The CRC-32 that PNG chunks carry.
uint32_t Crc(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

// Headers claiming huge pictures over a few bytes of data: refused before anything is
// allocated for them, which shows as a quick failure.
TEST(CodecBrokenInput, LyingSizesAreRefusedQuickly) {
    struct Case {
        const char* name;
        const char* ext;
        Bytes file;
    };
    std::vector<Case> cases;
    for (uint32_t side : {16384u, 16385u, 0x7FFFFFFFu}) {
        Bytes png = MakePng(2, 2, Pattern(2, 2, false));
        PutBigEndian(png, 16, side);  // IHDR width and height, then a valid CRC
        PutBigEndian(png, 20, side);
        PutBigEndian(png, 29, Crc(&png[12], 17));
        cases.push_back({"png", "png", png});
    }
    {
        Bytes tga = MakeTga(2, 2, Pattern(2, 2, false), 24, true, false);
        tga[12] = tga[13] = tga[14] = tga[15] = 0xFF;
        cases.push_back({"rle tga 65535x65535", "tga", tga});
        tga[13] = tga[15] = 0x3F;
        cases.push_back({"rle tga 16383x16383", "tga", tga});
    }
    {
        GifSpec s;
        s.mGlobalPalette = {{0, 0, 0}, {255, 255, 255}};
        s.mIndices = Bytes(16, 1);
        Bytes gif = MakeGif(s);
        gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;  // logical screen 65535 x 65535
        cases.push_back({"gif screen", "gif", gif});
    }
    for (uint16_t side : {4000, 16000}) {
        Bytes rgb(16 * 16 * 3, 128);
        Bytes jpeg = MakeJpeg(16, 16, rgb, 3);
        // The frame header (SOF0: FF C0, length, precision, height, width) claims the size.
        for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
                jpeg[i + 5] = jpeg[i + 7] = uint8_t(side >> 8);
                jpeg[i + 6] = jpeg[i + 8] = uint8_t(side);
                break;
            }
        }
        cases.push_back({"jpeg", "jpg", jpeg});
    }
    if (Jpeg2000Available()) {
        Bytes j2k = ReadFixture("rgb6x4.j2k");
        // SIZ follows SOC: FF4F FF51 Lsiz(2) Rsiz(2) Xsiz(4) Ysiz(4)
        PutBigEndian(j2k, 8, 0x10000);
        PutBigEndian(j2k, 12, 0x10000);
        cases.push_back({"j2k 65536x65536", "j2k", j2k});
        // A picture of allowed size in tiles of the fixture's 6 x 4 pixels: 2731 x 256 tiles
        // (the decoder would set up each of them before reading a pixel), and one too wide
        // by far, which the decoder's own header reading once set up 21846 tiles for.
        j2k = ReadFixture("rgb6x4.j2k");
        PutBigEndian(j2k, 8, 16384);
        PutBigEndian(j2k, 12, 1024);
        cases.push_back({"j2k 16384x1024 in 6x4 tiles", "j2k", j2k});
        std::string error;
        EXPECT_EQ(DecodeImage(j2k.data(), j2k.size(), "j2k", &error), nullptr);
        EXPECT_NE(error.find("too many tiles (699136 of 3 components)"), std::string::npos) << error;
        PutBigEndian(j2k, 8, 131078);
        PutBigEndian(j2k, 12, 4);
        cases.push_back({"j2k 131078x4 in 6x4 tiles", "j2k", j2k});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Decode(c.file, c.file.size(), c.ext), nullptr);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(ms, 2000);
    }
}

TEST(CodecBrokenInput, EmptyAndUnknownInputs) {
    Bytes png = MakePng(2, 2, Pattern(2, 2, false));
    std::string error;
    EXPECT_EQ(DecodeImage(nullptr, 0, "png", &error), nullptr);
    EXPECT_EQ(DecodeImage(png.data(), 0, "png", &error), nullptr);
    EXPECT_EQ(DecodeImage(png.data(), png.size(), "bmp", &error), nullptr);
    EXPECT_NE(error.find("bmp"), std::string::npos);
    // Another format's bytes under an extension are not guessed at.
    EXPECT_EQ(DecodeImage(png.data(), png.size(), "gif", &error), nullptr);
}

} // namespace
} // namespace Fen
