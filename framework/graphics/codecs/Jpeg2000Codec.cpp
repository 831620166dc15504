#include "framework/graphics/codecs/Jpeg2000Codec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/graphics/codecs/CodecLimits.h"

#ifdef FEN_HAVE_OPENJPEG
#include <openjpeg.h>
#endif

namespace Fen {

#ifdef FEN_HAVE_OPENJPEG

namespace {

const uint8_t kJp2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
const uint8_t kJ2kStart[4] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC then SIZ

// Each component buffer holds 4 bytes per pixel, so JPEG 2000 gets a smaller budget.
constexpr int64_t kMaxJpeg2000Pixels = int64_t(1) << 24;

uint64_t ReadBigEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool EndsWithEoc(const uint8_t* begin, size_t size) {
    return size >= 2 && begin[size - 2] == 0xFF && begin[size - 1] == 0xD9;
}

// A header may ask for many tiles of a picture of allowed size (a 300-byte file for
// 20000 tiles of 6 x 4 pixels); the decoder sets up every tile of every component before
// the first pixel, at some kB each. More than this many are refused unread.
constexpr int64_t kMaxJpeg2000TileComponents = 4096;

// Walks the boxes of a .jp2 file to its codestream box and checks that the codestream is
// complete; `codestream` and `length` then give it. Returns false for truncated or
// malformed box structure.
bool Jp2CodestreamComplete(const uint8_t* data, size_t size, const uint8_t*& codestream,
                           size_t& length) {
    size_t pos = 0;
    while (size - pos >= 8) {
        uint64_t length64 = ReadBigEndian(data + pos, 4);
        bool isCodestream = std::memcmp(data + pos + 4, "jp2c", 4) == 0;
        size_t headerSize = 8;
        if (length64 == 1) {
            if (size - pos < 16) return false;
            length64 = ReadBigEndian(data + pos + 8, 8);
            headerSize = 16;
        } else if (length64 == 0) {
            length64 = size - pos;  // the last box runs to the end of the file
        }
        if (length64 < headerSize || length64 > size - pos) return false;
        if (isCodestream) {
            codestream = data + pos + headerSize;
            length = size_t(length64) - headerSize;
            return EndsWithEoc(codestream, length);
        }
        pos += size_t(length64);
    }
    return false;
}

// The picture and tile sizes of the codestream's SIZ segment (right after SOC), checked
// before the decoder sees them: "" when within limits, else why not.
std::string SizRefusal(const uint8_t* cs, size_t length) {
    // FF4F FF51 Lsiz(2) Rsiz(2) Xsiz Ysiz XOsiz YOsiz XTsiz YTsiz XTOsiz YTOsiz (4 each) Csiz(2)
    if (length < 42 || std::memcmp(cs, kJ2kStart, 4) != 0) return "bad header";
    auto at = [cs](size_t offset) { return int64_t(ReadBigEndian(cs + offset, 4)); };
    const int64_t x1 = at(8), y1 = at(12), x0 = at(16), y0 = at(20);
    const int64_t tileW = at(24), tileH = at(28), tileX0 = at(32), tileY0 = at(36);
    const int64_t components = int64_t(ReadBigEndian(cs + 40, 2));
    const int64_t width = x1 - x0, height = y1 - y0;
    if (!ImageSizeAllowed(width, height, kMaxJpeg2000Pixels))
        return "unsupported size " + std::to_string(width) + "x" + std::to_string(height);
    // Tiles must cover the picture from a corner at or before its own (the decoder refuses
    // anything else); whatever is odd here is left to it.
    if (tileW <= 0 || tileH <= 0 || tileX0 > x0 || tileY0 > y0 || components <= 0) return "";
    const int64_t tiles = ((x1 - tileX0 + tileW - 1) / tileW) * ((y1 - tileY0 + tileH - 1) / tileH);
    if (tiles * components > kMaxJpeg2000TileComponents)
        return "too many tiles (" + std::to_string(tiles) + " of " + std::to_string(components) +
               " components)";
    return "";
}

struct OpjSource {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

OPJ_SIZE_T OpjRead(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* src = static_cast<OpjSource*>(user);
    size_t n = std::min(size_t(count), src->mSize - src->mPos);
    if (n == 0) return OPJ_SIZE_T(-1);
    std::memcpy(buffer, src->mData + src->mPos, n);
    src->mPos += n;
    return n;
}

OPJ_OFF_T OpjSkip(OPJ_OFF_T count, void* user) {
    auto* src = static_cast<OpjSource*>(user);
    OPJ_OFF_T target = OPJ_OFF_T(src->mPos) + count;
    if (count < 0 || target < 0 || target > OPJ_OFF_T(src->mSize)) return -1;
    src->mPos = size_t(target);
    return count;
}

OPJ_BOOL OpjSeek(OPJ_OFF_T offset, void* user) {
    auto* src = static_cast<OpjSource*>(user);
    if (offset < 0 || offset > OPJ_OFF_T(src->mSize)) return OPJ_FALSE;
    src->mPos = size_t(offset);
    return OPJ_TRUE;
}

void OpjQuiet(const char*, void*) {}

void OpjKeepError(const char* message, void* user) {
    auto* text = static_cast<std::string*>(user);
    if (!text->empty() || !message) return;  // the first error is the telling one
    *text = message;
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
}

struct OpjResources {
    opj_stream_t* mStream = nullptr;
    opj_codec_t* mCodec = nullptr;
    opj_image_t* mImage = nullptr;
    ~OpjResources() {
        if (mImage) opj_image_destroy(mImage);
        if (mCodec) opj_destroy_codec(mCodec);
        if (mStream) opj_stream_destroy(mStream);
    }
};

// One component sample scaled to 0..255; (x, y) is in whole-image pixels.
int Sample(const opj_image_comp_t& comp, int x, int y, int width, int height) {
    int cx = int(int64_t(x) * comp.w / width);
    int cy = int(int64_t(y) * comp.h / height);
    int64_t v = comp.data[size_t(cy) * comp.w + cx];
    int prec = int(std::clamp<OPJ_UINT32>(comp.prec, 1, 31));
    if (comp.sgnd) v += int64_t(1) << (prec - 1);
    if (prec > 8) v >>= prec - 8;
    else if (prec < 8) v = v * 255 / ((int64_t(1) << prec) - 1);
    return int(std::clamp<int64_t>(v, 0, 255));
}

uint32_t YccToArgb(int alpha, int y, int cb, int cr) {
    cb -= 128;
    cr -= 128;
    int r = std::clamp(int(y + 1.402 * cr), 0, 255);
    int g = std::clamp(int(y - 0.344136 * cb - 0.714136 * cr), 0, 255);
    int b = std::clamp(int(y + 1.772 * cb), 0, 255);
    return PackArgb(alpha, r, g, b);
}

} // namespace

bool Jpeg2000Available() { return true; }

std::unique_ptr<MemoryImage> DecodeJpeg2000(const uint8_t* data, size_t size, std::string* error) {
    OPJ_CODEC_FORMAT format;
    bool complete;
    const uint8_t* codestream = data;
    size_t codestreamLength = size;
    if (data && size >= 12 && std::memcmp(data, kJp2Signature, 12) == 0) {
        format = OPJ_CODEC_JP2;
        complete = Jp2CodestreamComplete(data, size, codestream, codestreamLength);
    } else if (data && size >= 4 && std::memcmp(data, kJ2kStart, 4) == 0) {
        format = OPJ_CODEC_J2K;
        complete = EndsWithEoc(data, size);
    } else {
        SetCodecError(error, "not a JPEG 2000 file");
        return nullptr;
    }
    if (!complete) {
        SetCodecError(error, "JPEG 2000: truncated codestream");
        return nullptr;
    }
    if (std::string refusal = SizRefusal(codestream, codestreamLength); !refusal.empty()) {
        SetCodecError(error, "JPEG 2000: " + refusal);
        return nullptr;
    }

    OpjSource source{data, size, 0};
    std::string opjError;
    OpjResources r;
    r.mStream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    r.mCodec = opj_create_decompress(format);
    if (!r.mStream || !r.mCodec) {
        SetCodecError(error, "JPEG 2000: decoder could not start");
        return nullptr;
    }
    opj_stream_set_user_data(r.mStream, &source, nullptr);
    opj_stream_set_user_data_length(r.mStream, size);
    opj_stream_set_read_function(r.mStream, OpjRead);
    opj_stream_set_skip_function(r.mStream, OpjSkip);
    opj_stream_set_seek_function(r.mStream, OpjSeek);
    opj_set_info_handler(r.mCodec, OpjQuiet, nullptr);
    opj_set_warning_handler(r.mCodec, OpjQuiet, nullptr);
    opj_set_error_handler(r.mCodec, OpjKeepError, &opjError);

    auto fail = [&](const std::string& reason) {
        SetCodecError(error, "JPEG 2000: " + (opjError.empty() ? reason : opjError));
        return nullptr;
    };
    opj_dparameters_t params;
    opj_set_default_decoder_parameters(&params);
    if (!opj_setup_decoder(r.mCodec, &params)) return fail("decoder setup failed");
    if (!opj_read_header(r.mStream, r.mCodec, &r.mImage) || !r.mImage)
        return fail("bad header");

    int64_t width = int64_t(r.mImage->x1) - r.mImage->x0;
    int64_t height = int64_t(r.mImage->y1) - r.mImage->y0;
    if (!ImageSizeAllowed(width, height, kMaxJpeg2000Pixels))
        return fail("unsupported size " + std::to_string(width) + "x" + std::to_string(height));
    if (r.mImage->numcomps < 1) return fail("no components");

    if (!opj_decode(r.mCodec, r.mStream, r.mImage) || !opj_end_decompress(r.mCodec, r.mStream))
        return fail("decoding failed");

    const opj_image_t& img = *r.mImage;
    int comps = int(std::min<OPJ_UINT32>(img.numcomps, 4));
    for (int c = 0; c < comps; ++c) {
        const opj_image_comp_t& comp = img.comps[c];
        if (!comp.data || comp.w == 0 || comp.h == 0) return fail("component without data");
    }
    // Three subsampled components without a declared colour space are YCbCr in practice.
    bool ycc = comps >= 3 && (img.color_space == OPJ_CLRSPC_SYCC ||
                              ((img.color_space == OPJ_CLRSPC_UNSPECIFIED ||
                                img.color_space == OPJ_CLRSPC_UNKNOWN) &&
                               img.comps[0].dx == 1 && img.comps[1].dx > 1));
    bool cmyk = comps == 4 && img.color_space == OPJ_CLRSPC_CMYK;

    int w = int(width), h = int(height);
    auto image = std::make_unique<MemoryImage>(w, h);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int s[4] = {0, 0, 0, 255};
            for (int c = 0; c < comps; ++c) s[c] = Sample(img.comps[c], x, y, w, h);
            uint32_t& out = bits[size_t(y) * w + x];
            if (comps <= 2) {
                out = PackArgb(comps == 2 ? s[1] : 255, s[0], s[0], s[0]);
            } else if (cmyk) {
                int k = 255 - s[3];
                out = PackArgb(255, (255 - s[0]) * k / 255, (255 - s[1]) * k / 255,
                               (255 - s[2]) * k / 255);
            } else if (ycc) {
                out = YccToArgb(s[3], s[0], s[1], s[2]);
            } else {
                out = PackArgb(s[3], s[0], s[1], s[2]);
            }
        }
    }
    image->BitsChanged();
    return image;
}

#else

bool Jpeg2000Available() { return false; }

std::unique_ptr<MemoryImage> DecodeJpeg2000(const uint8_t*, size_t, std::string* error) {
    SetCodecError(error, "JPEG 2000 support was not built in");
    return nullptr;
}

#endif

} // namespace Fen
