/*
 * Builds small test images in memory: a fixed ARGB pattern, plus files in PNG, JPEG and GIF
 * written through libpng, libjpeg and giflib, and TGA written byte by byte. Pixel lists are
 * row-major 32-bit ARGB, indexed y * w + x, and each builder returns the finished file as a byte
 * vector. WriteRawPng and MakeGif return an empty vector when the library reports a failure.
 * RawPng and GifSpec are plain descriptions the test fills in and hands to WriteRawPng and
 * MakeGif. ReadFixture and WriteBytes move bytes to and from disk, and FreshDir gives a test its
 * own emptied folder.
 */
#pragma once
// Small images built at run time for the codec and loader tests: each format is written
// by its own reference encoder (libpng, libjpeg, giflib) or by hand (TGA).
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"

namespace Fen::CodecFixtures {

using Bytes = std::vector<uint8_t>;

// A pattern in which every pixel differs from its neighbours and alpha varies too.
inline uint32_t PatternPixel(int x, int y, bool withAlpha) {
    // Alpha falls with x and y. For example, (1, 2) gives 255 - (31 + 34) = 190, and the opaque
    // variant fixes alpha at 255. Red at x = 7 is 290 & 0xFF = 34.
    uint32_t a = withAlpha ? uint32_t(255 - (x * 31 + y * 17) % 256) : 255u;
    uint32_t r = uint32_t(x * 40 + 10) & 0xFF, g = uint32_t(y * 50 + 20) & 0xFF,
             b = uint32_t(x * 13 + y * 29 + 5) & 0xFF;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The product is taken in size_t so w * h is not computed in int.
inline std::vector<uint32_t> Pattern(int w, int h, bool withAlpha) {
    std::vector<uint32_t> p(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y) * w + x] = PatternPixel(x, y, withAlpha);
    return p;
}

// `argb` must hold w * h row-major pixels.
inline MemoryImage MakeImage(int w, int h, const std::vector<uint32_t>& argb) {
    MemoryImage image(w, h);
    image.SetBits(argb.data(), w, h);
    return image;
}

// Uses the project's own encoder, so tests built on it check a round trip rather than a reference
// encoder.
inline Bytes MakePng(int w, int h, const std::vector<uint32_t>& argb) {
    Bytes out;
    EncodePng(MakeImage(w, h, argb), out);
    return out;
}

// A PNG of any colour type and depth through libpng; `rows` are already packed as the
// type demands. `palette` is RGB triples, `trns` the tRNS chunk bytes.
struct RawPng {
    // mDepth is bits per sample, not per pixel, as libpng's IHDR takes it.
    int mWidth = 1, mHeight = 1, mColourType = PNG_COLOR_TYPE_RGB, mDepth = 8;
    bool mInterlace = false;
    std::vector<Bytes> mRows;
    std::vector<png_color> mPalette;
    Bytes mTrnsAlpha;             // palette alpha values
    png_color_16 mTrnsColour{};   // colour key for grey and RGB
    // Gates mTrnsColour, since an all-zero colour key is a valid key and cannot mean "none".
    bool mHasTrnsColour = false;
};

// Rows, palette and tRNS data are left empty for the caller to fill.
inline RawPng NewRawPng(int w, int h, int colourType, int depth, bool interlace = false) {
    RawPng p;
    p.mWidth = w, p.mHeight = h, p.mColourType = colourType, p.mDepth = depth;
    p.mInterlace = interlace;
    return p;
}

// libpng's write callback. The io pointer is the output vector passed to png_set_write_fn.
inline void AppendPngBytes(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Taken by value so the rows and the colour key can be handed to libpng as non-const pointers
// without touching the caller's description.
inline Bytes WriteRawPng(RawPng raw) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error during writing. The partial output is discarded and an
    // empty vector is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, raw.mWidth, raw.mHeight, raw.mDepth, raw.mColourType,
                 raw.mInterlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PLTE is written only when entries are given. Palette colour types need it.
    if (!raw.mPalette.empty())
        png_set_PLTE(png, info, raw.mPalette.data(), int(raw.mPalette.size()));
    if (!raw.mTrnsAlpha.empty())
        png_set_tRNS(png, info, raw.mTrnsAlpha.data(), int(raw.mTrnsAlpha.size()), nullptr);
    // The colour-key form of tRNS, used for grey and RGB images.
    if (raw.mHasTrnsColour) png_set_tRNS(png, info, nullptr, 0, &raw.mTrnsColour);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (Bytes& r : raw.mRows) rows.push_back(r.data());
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A TGA file written by hand: depth 8 (grey), 24 or 32; optionally run-length encoded
// (runs of equal pixels become run packets) and stored from the top.
inline Bytes MakeTga(int w, int h, const std::vector<uint32_t>& argb, int depth, bool rle,
                     bool topDown, int alphaBits = -1) {
    bool grey = depth == 8;
    Bytes out(18, 0);
    // The type byte is 2 for true colour and 3 for grey, or 10 and 11 for their run-length forms.
    out[2] = uint8_t(grey ? (rle ? 11 : 3) : (rle ? 10 : 2));
    // Width and height are little-endian 16-bit values, so sizes above 65535 wrap.
    out[12] = uint8_t(w), out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h), out[15] = uint8_t(h >> 8);
    out[16] = uint8_t(depth);
    // Unless given, alpha bits are 8 for 32-bit files and 0 otherwise. Bit 0x20 of the descriptor
    // marks rows stored from the top.
    if (alphaBits < 0) alphaBits = depth == 32 ? 8 : 0;
    out[17] = uint8_t(alphaBits | (topDown ? 0x20 : 0));
    // Pixels are written low byte first: blue, green, red, then alpha for 32-bit. For example,
    // 0x11223344 becomes 44 33 22 11.
    auto pixelBytes = [&](uint32_t c) {
        Bytes b;
        if (grey) b.push_back(uint8_t(c));
        else {
            b = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
            if (depth == 32) b.push_back(uint8_t(c >> 24));
        }
        return b;
    };
    // Pixels are put in file order. A bottom-up file of h = 3 takes rows 2, 1, 0.
    std::vector<uint32_t> order;
    for (int row = 0; row < h; ++row) {
        int y = topDown ? row : h - 1 - row;
        for (int x = 0; x < w; ++x) order.push_back(argb[size_t(y) * w + x]);
    }
    if (!rle) {
        for (uint32_t c : order) {
            Bytes b = pixelBytes(c);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }
    // Packets run across row ends on purpose: readers must allow it.
    size_t i = 0;
    while (i < order.size()) {
        // A run is capped at 128 so that 0x80 | (run - 1) fits in one header byte.
        size_t run = 1;
        while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
        if (run > 1) {
            out.push_back(uint8_t(0x80 | (run - 1)));
            Bytes b = pixelBytes(order[i]);
            out.insert(out.end(), b.begin(), b.end());
            i += run;
            continue;
        }
        // A raw packet stops just before two equal pixels so that they can start a run packet. For
        // A B C C, the raw packet takes A and B, and the two Cs become a run of 2.
        size_t raw = 1;
        while (i + raw < order.size() && raw < 128 &&
               (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
            ++raw;
        // A header byte with the high bit clear marks a raw packet of raw - 1 + 1 pixels.
        out.push_back(uint8_t(raw - 1));
        for (size_t k = 0; k < raw; ++k) {
            Bytes b = pixelBytes(order[i + k]);
            out.insert(out.end(), b.begin(), b.end());
        }
        i += raw;
    }
    return out;
}

// A JPEG of `components` samples per pixel (1 grey, 3 RGB, 4 CMYK), written at quality 100.
inline Bytes MakeJpeg(int w, int h, const Bytes& samples, int components, bool progressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The default error manager handles libjpeg errors by ending the process, so there is no
    // failure return here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `buffer` and updates `size` when compression finishes. The buffer is
    // released with free once it has been copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quality-100 quantisation tables within baseline limits.
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // `samples` holds `components` bytes per pixel, row after row. The const_cast only
        // satisfies JSAMPROW's type.
        JSAMPROW row = const_cast<JSAMPLE*>(&samples[size_t(info.next_scanline) * w * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A one-frame GIF: `indices` (w x h) into `palette` (RGB triples, a power of two long),
// placed at (left, top) on a screen of screenW x screenH.
struct GifSpec {
    // The defaults are a 4 x 4 screen with a 4 x 4 frame at its origin.
    int mScreenW = 4, mScreenH = 4;
    int mLeft = 0, mTop = 0, mWidth = 4, mHeight = 4;
    std::vector<GifColorType> mGlobalPalette;
    std::vector<GifColorType> mLocalPalette;  // empty: none
    Bytes mIndices;
    // With the default value, no graphics control extension is written at all.
    int mTransparent = NO_TRANSPARENT_COLOR;
    bool mInterlace = false;
    bool mGif89 = true;
};

// giflib's output function. Returning n tells giflib that every byte was taken.
inline int AppendGifBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

inline Bytes MakeGif(const GifSpec& s) {
    Bytes out;
    int error = 0;
    // The output vector rides along as giflib's UserData for AppendGifBytes.
    GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, s.mGif89);
    auto makeMap = [](const std::vector<GifColorType>& colours) -> ColorMapObject* {
        return colours.empty() ? nullptr : GifMakeMapObject(int(colours.size()), colours.data());
    };
    ColorMapObject* global = makeMap(s.mGlobalPalette);
    ColorMapObject* local = makeMap(s.mLocalPalette);
    // Colour resolution 8, background index 0.
    EGifPutScreenDesc(gif, s.mScreenW, s.mScreenH, 8, 0, global);
    if (s.mTransparent != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = s.mTransparent;
        GifByteType ext[4];
        size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
    }
    EGifPutImageDesc(gif, s.mLeft, s.mTop, s.mWidth, s.mHeight, s.mInterlace, local);
    std::vector<int> rowOrder;
    if (s.mInterlace) {
        // The GIF interlace passes start at rows 0, 4, 2, 1 with steps 8, 8, 4, 2. For 10 rows
        // this gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int r = start[p]; r < s.mHeight; r += step[p]) rowOrder.push_back(r);
    } else {
        for (int r = 0; r < s.mHeight; ++r) rowOrder.push_back(r);
    }
    // Each row is copied into a writable buffer, since EGifPutLine takes a non-const pointer.
    Bytes line(s.mWidth);
    for (int r : rowOrder) {
        std::memcpy(line.data(), &s.mIndices[size_t(r) * s.mWidth], s.mWidth);
        EGifPutLine(gif, line.data(), s.mWidth);
    }
    // Closing writes the trailer. The colour maps are freed only afterwards.
    EGifCloseFile(gif, &error);
    if (global) GifFreeMapObject(global);
    if (local) GifFreeMapObject(local);
    return out;
}

inline Bytes ReadFixture(const std::string& name) {
    Bytes out;
    // FEN_FIXTURES_DIR comes from the build. A missing file yields an empty vector, which the
    // tests assert against.
    std::string path = std::string(FEN_FIXTURES_DIR) + "/images/" + name;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
        std::fclose(f);
    }
    return out;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    // Parent folders are created first. If the file cannot be opened, nothing is written and no
    // error is reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A fresh, empty folder below the test temp dir.
inline std::string FreshDir(const std::string& name) {
    // Removing the folder first keeps files from an earlier run from affecting this one.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("fen_codecs_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace Fen::CodecFixtures
