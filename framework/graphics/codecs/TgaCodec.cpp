#include "framework/graphics/codecs/TgaCodec.h"

#include <algorithm>
#include <vector>

#include "framework/graphics/codecs/CodecLimits.h"

namespace Fen {

namespace {

enum TgaType {
    TGA_TRUE_COLOUR = 2,
    TGA_GREY = 3,
    TGA_RLE_TRUE_COLOUR = 10,
    TGA_RLE_GREY = 11,
};

constexpr size_t kTgaHeaderSize = 18;

uint32_t ReadTgaPixel(const uint8_t* p, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1: return PackArgb(255, p[0], p[0], p[0]);
    case 3: return PackArgb(255, p[2], p[1], p[0]);
    default: return PackArgb(p[3], p[2], p[1], p[0]);
    }
}

} // namespace

std::unique_ptr<MemoryImage> DecodeTga(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < kTgaHeaderSize) {
        SetCodecError(error, "TGA: file too short for its header");
        return nullptr;
    }
    int idLength = data[0];
    int colourMapType = data[1];
    int type = data[2];
    int mapLength = data[5] | (data[6] << 8);
    int mapEntryBits = data[7];
    int width = data[12] | (data[13] << 8);
    int height = data[14] | (data[15] << 8);
    int depth = data[16];
    int descriptor = data[17];

    bool grey = type == TGA_GREY || type == TGA_RLE_GREY;
    bool rle = type == TGA_RLE_TRUE_COLOUR || type == TGA_RLE_GREY;
    bool trueColour = type == TGA_TRUE_COLOUR || type == TGA_RLE_TRUE_COLOUR;
    if ((!grey && !trueColour) || colourMapType > 1) {
        SetCodecError(error, "TGA: unsupported image type " + std::to_string(type));
        return nullptr;
    }
    if ((grey && depth != 8) || (trueColour && depth != 24 && depth != 32)) {
        SetCodecError(error, "TGA: unsupported pixel depth " + std::to_string(depth));
        return nullptr;
    }
    if (!ImageSizeAllowed(width, height)) {
        SetCodecError(error, "TGA: unsupported size " + std::to_string(width) + "x" +
                                 std::to_string(height));
        return nullptr;
    }
    int bytesPerPixel = depth / 8;
    size_t pos = kTgaHeaderSize + idLength;
    // A true-colour file may still carry a colour map; it is skipped.
    if (colourMapType == 1) pos += size_t(mapLength) * ((mapEntryBits + 7) / 8);
    if (pos > size) {
        SetCodecError(error, "TGA: truncated header");
        return nullptr;
    }
    // Enough bytes for every pixel? Raw data needs all of them, and a run-length packet
    // gives at most 128 pixels, so lying sizes are refused before allocating.
    size_t pixels = size_t(width) * height;
    size_t available = size - pos;
    size_t needed = rle ? (pixels + 127) / 128 * (1 + bytesPerPixel) : pixels * bytesPerPixel;
    if (available < needed) {
        SetCodecError(error, "TGA: truncated pixel data");
        return nullptr;
    }

    // Pixels in file order first; the orientation is fixed up while copying rows.
    std::vector<uint32_t> stream(pixels);
    if (!rle) {
        for (size_t i = 0; i < pixels; ++i)
            stream[i] = ReadTgaPixel(data + pos + i * bytesPerPixel, bytesPerPixel);
    } else {
        // Packets may run across row ends.
        size_t i = 0;
        while (i < pixels) {
            if (pos >= size) {
                SetCodecError(error, "TGA: truncated run-length data");
                return nullptr;
            }
            int header = data[pos++];
            size_t count = size_t(header & 0x7F) + 1;
            bool run = header & 0x80;
            size_t bytes = run ? bytesPerPixel : count * bytesPerPixel;
            if (size - pos < bytes) {
                SetCodecError(error, "TGA: truncated run-length data");
                return nullptr;
            }
            count = std::min(count, pixels - i);
            for (size_t k = 0; k < count; ++k, ++i)
                stream[i] = ReadTgaPixel(data + pos + (run ? 0 : k * bytesPerPixel), bytesPerPixel);
            pos += bytes;
        }
    }

    // A 32-bit file whose descriptor claims no alpha bits and whose alpha bytes are all
    // zero was written by a tool that left alpha unused: such a picture is opaque.
    if (bytesPerPixel == 4 && (descriptor & 0x0F) == 0) {
        bool allZero = true;
        for (uint32_t c : stream) {
            if (c >> 24) {
                allZero = false;
                break;
            }
        }
        if (allZero)
            for (uint32_t& c : stream) c |= 0xFF000000;
    }

    bool topDown = descriptor & 0x20;
    bool rightToLeft = descriptor & 0x10;
    auto image = std::make_unique<MemoryImage>(width, height);
    uint32_t* bits = image->GetBits();
    for (int row = 0; row < height; ++row) {
        const uint32_t* src = stream.data() + size_t(row) * width;
        int y = topDown ? row : height - 1 - row;
        uint32_t* out = bits + size_t(y) * width;
        for (int x = 0; x < width; ++x) out[rightToLeft ? width - 1 - x : x] = src[x];
    }
    image->BitsChanged();
    return image;
}

} // namespace Fen
