#include "framework/graphics/codecs/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "framework/graphics/codecs/CodecLimits.h"

namespace Fen {

namespace {

// libjpeg's default error handler ends the process; ours jumps back instead. As with
// libpng, everything with a destructor lives outside the frame that calls setjmp.
struct JpegErrorManager {
    jpeg_error_mgr mPub;
    jmp_buf mJump;
    char mMessage[JMSG_LENGTH_MAX] = "";
};

struct JpegReadState {
    jpeg_decompress_struct mInfo{};
    JpegErrorManager mErrors{};
    bool mCreated = false;
    std::unique_ptr<MemoryImage> mImage;
    std::vector<JSAMPLE> mRow;
};

void JpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    info->err->format_message(info, errors->mMessage);
    longjmp(errors->mJump, 1);
}

// Warnings are mostly harmless (stray bytes before a marker), but running out of data or
// undecodable entropy codes would leave a half-grey picture: those count as errors.
void JpegEmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HUFF_BAD_CODE) JpegErrorExit(info);
    info->err->num_warnings++;
}

void JpegOutputMessage(j_common_ptr) {}

bool ReadJpeg(JpegReadState& state, const uint8_t* data, size_t size, char* reason,
              size_t reasonSize) {
    if (setjmp(state.mErrors.mJump)) return false;

    jpeg_create_decompress(&state.mInfo);
    state.mCreated = true;
    jpeg_mem_src(&state.mInfo, data, (unsigned long)size);
    if (jpeg_read_header(&state.mInfo, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(reason, reasonSize, "no image in the file");
        return false;
    }
    jpeg_decompress_struct& info = state.mInfo;
    if (!ImageSizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(reason, reasonSize, "unsupported size %ux%u", info.image_width,
                      info.image_height);
        return false;
    }
    // In a sequential Huffman-coded file every 8 x 8 block costs at least two bits (a DC
    // code and an end-of-block code), so a header claiming more blocks than that is a lie.
    if (!info.progressive_mode && !info.arith_code) {
        uint64_t blocks = uint64_t((info.image_width + 7) / 8) * ((info.image_height + 7) / 8);
        if (blocks > uint64_t(size) * 4) {
            std::snprintf(reason, reasonSize, "too little data for %ux%u", info.image_width,
                          info.image_height);
            return false;
        }
    }
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    default: info.out_color_space = JCS_RGB; break;
    }
    jpeg_start_decompress(&info);
    int components = info.output_components;
    int width = int(info.output_width), height = int(info.output_height);
    bool grey = info.out_color_space == JCS_GRAYSCALE;
    bool cmyk = info.out_color_space == JCS_CMYK;
    if (components != (grey ? 1 : cmyk ? 4 : 3)) {
        std::snprintf(reason, reasonSize, "unexpected %d components", components);
        return false;
    }
    // Files written by Adobe software store CMYK inverted.
    bool inverted = cmyk && info.saw_Adobe_marker;

    state.mImage = std::make_unique<MemoryImage>(width, height);
    state.mRow.resize(size_t(width) * components);
    uint32_t* bits = state.mImage->GetBits();
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = state.mRow.data();
        uint32_t* out = bits + size_t(info.output_scanline) * width;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            std::snprintf(reason, reasonSize, "truncated data");
            return false;
        }
        const JSAMPLE* p = state.mRow.data();
        for (int x = 0; x < width; ++x, p += components) {
            if (grey) {
                out[x] = PackArgb(255, p[0], p[0], p[0]);
            } else if (cmyk) {
                uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
                if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                out[x] = PackArgb(255, c * k / 255, m * k / 255, y * k / 255);
            } else {
                out[x] = PackArgb(255, p[0], p[1], p[2]);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::unique_ptr<MemoryImage> DecodeJpeg(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
        SetCodecError(error, "not a JPEG file");
        return nullptr;
    }
    JpegReadState state;
    state.mInfo.err = jpeg_std_error(&state.mErrors.mPub);
    state.mErrors.mPub.error_exit = JpegErrorExit;
    state.mErrors.mPub.emit_message = JpegEmitMessage;
    state.mErrors.mPub.output_message = JpegOutputMessage;

    char reason[JMSG_LENGTH_MAX] = "";
    bool ok = ReadJpeg(state, data, size, reason, sizeof reason);
    if (state.mCreated) jpeg_destroy_decompress(&state.mInfo);
    if (!ok) {
        SetCodecError(error, std::string("JPEG: ") + (reason[0] ? reason : state.mErrors.mMessage));
        return nullptr;
    }
    state.mImage->BitsChanged();
    return std::move(state.mImage);
}

} // namespace Fen
