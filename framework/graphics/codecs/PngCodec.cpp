/*
 * Decodes PNG bytes held in memory into a MemoryImage of packed ARGB words, and encodes such an
 * image back into an 8-bit RGBA PNG in memory or on disk. For reading, libpng pulls bytes from a
 * PngReadState through PngReadBytes. Its errors go to PngReadError, which records the message and
 * jumps back to the setjmp in ReadPng. DecodePng then frees the libpng structs and repacks the
 * RGBA bytes in place. For writing, the ARGB words become an RGBA byte buffer with one row pointer
 * per row, and PngWriteBytes appends libpng's output to the caller's vector.
 */
#include "framework/graphics/codecs/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "framework/graphics/codecs/CodecLimits.h"

namespace Fen {

namespace {

// libpng reports errors by longjmp. Everything with a destructor lives in this state,
// outside the frame that calls setjmp, so a jump never skips a destructor.
struct PngReadState {
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    size_t mPos = 0;
    char mError[200] = "";
    std::unique_ptr<MemoryImage> mImage;
    std::vector<png_bytep> mRows;
};

void PngReadError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    std::snprintf(state->mError, sizeof state->mError, "%s", message);
    png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp, png_const_charp) {}

void PngReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // Written as a subtraction so that mPos + count cannot overflow. png_error does not return, so
    // the memcpy only runs when enough bytes remain, and mPos never passes mSize.
    if (count > state->mSize - state->mPos) png_error(png, "truncated data");
    std::memcpy(out, state->mData + state->mPos, count);
    state->mPos += count;
}

bool ReadPng(png_structp png, png_infop info, PngReadState& state) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &state, PngReadBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!ImageSizeAllowed(width, height)) {
        std::snprintf(state.mError, sizeof state.mError, "unsupported size %ux%u",
                      unsigned(width), unsigned(height));
        return false;
    }
    // Deflate expands at most about 1032:1, so a header claiming far more pixels than
    // the file could hold is a lie; refuse it before allocating anything.
    int channels = png_get_channels(png, info);
    // Each row is one filter byte plus its packed samples. For a 1000x1000 8-bit RGBA header,
    // rawBytes = 1000 * (1 + 4000) = 4001000, and 4001000 / 1032 = 3876, so any file shorter than
    // 3876 bytes is refused.
    uint64_t rawBytes = uint64_t(height) * (1 + (uint64_t(width) * channels * depth + 7) / 8);
    if (rawBytes / 1032 > state.mSize) {
        std::snprintf(state.mError, sizeof state.mError, "too little data for %ux%u",
                      unsigned(width), unsigned(height));
        return false;
    }

    png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // With tRNS present, png_set_expand already supplies alpha, so a filler is added only when the
    // file has no alpha source at all; either way every pixel ends up as four bytes.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must come before png_read_update_info so that png_read_image runs every interlace pass into
    // the full-size rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows below are exactly width * 4 bytes, so any other layout would overrun them;
    // png_error reports it through the same longjmp path.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");

    state.mImage = std::make_unique<MemoryImage>(int(width), int(height));
    state.mRows.resize(height);
    // libpng writes R, G, B, A bytes straight into the image's own buffer, one row pointer per
    // row; DecodePng turns them into words afterwards.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(state.mImage->GetBits());
    for (png_uint_32 y = 0; y < height; ++y) state.mRows[y] = bytes + size_t(y) * width * 4;
    png_read_image(png, state.mRows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::unique_ptr<MemoryImage> DecodePng(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        SetCodecError(error, "not a PNG file");
        return nullptr;
    }
    PngReadState state;
    state.mData = data;
    state.mSize = size;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngReadError, PngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetCodecError(error, "libpng could not start");
        return nullptr;
    }
    bool ok = ReadPng(png, info, state);
    // Runs on both the success and the longjmp path, so the libpng structs are freed exactly once
    // whichever way ReadPng returned.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        SetCodecError(error, std::string("PNG: ") + state.mError);
        return nullptr;
    }
    // The rows hold R, G, B, A bytes; turn each into one 0xAARRGGBB word in place.
    MemoryImage& image = *state.mImage;
    uint32_t* bits = image.GetBits();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(bits);
    size_t count = size_t(image.mWidth) * image.mHeight;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes + i * 4;
        // All four bytes of pixel i are read before that same word is overwritten, so the in-place
        // repack never reads a byte it has already changed.
        bits[i] = PackArgb(p[3], p[0], p[1], p[2]);
    }
    image.BitsChanged();
    return std::move(state.mImage);
}

namespace {

struct PngWriteState {
    std::vector<uint8_t>* mOut = nullptr;
    std::vector<uint8_t> mPixels;
    std::vector<png_bytep> mRows;
};

void PngWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWriteBytes(png_structp png, png_bytep data, size_t count) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    // Each chunk libpng emits is appended, so out grows to the whole file; EncodePng cleared it
    // first.
    state->mOut->insert(state->mOut->end(), data, data + count);
}

void PngFlush(png_structp) {}

bool WritePngRows(png_structp png, png_infop info, PngWriteState& state, int width,
                  int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &state, PngWriteBytes, PngFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, state.mRows.data());
    png_write_end(png, info);
    return true;
}

} // namespace

bool EncodePng(const MemoryImage& image, std::vector<uint8_t>& out) {
    out.clear();
    const uint32_t* bits = image.GetBits();
    int width = image.GetWidth(), height = image.GetHeight();
    if (!bits || width <= 0 || height <= 0) return false;

    PngWriteState state;
    state.mOut = &out;
    // The inverse of the decoder's packing: 0x80FF0000 becomes the bytes FF 00 00 80 (R, G, B, A).
    state.mPixels.resize(size_t(width) * height * 4);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        uint32_t c = bits[i];
        uint8_t* p = &state.mPixels[i * 4];
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        p[3] = uint8_t(c >> 24);
    }
    state.mRows.resize(height);
    for (int y = 0; y < height; ++y) state.mRows[y] = &state.mPixels[size_t(y) * width * 4];

    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngWriteError, PngIgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    bool ok = WritePngRows(png, info, state, width, height);
    png_destroy_write_struct(&png, &info);
    // A failed encode leaves out empty rather than holding a partial file.
    if (!ok) out.clear();
    return ok;
}

bool WritePng(const MemoryImage& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) {
        std::fprintf(stderr, "Can't encode PNG for \"%s\": empty image\n", path.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "Can't write file: \"%s\"\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short fwrite, so the file is always closed; a failing close also
    // counts as a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "Can't write file: \"%s\"\n", path.c_str());
    return ok;
}

} // namespace Fen
