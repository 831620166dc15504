/*
 * Decodes only the first image of a GIF held in memory, with giflib pulling bytes from the buffer
 * through a read callback. DecodeGif checks the signature, opens the decoder over a GifSource
 * cursor and hands it to ReadFirstFrame. ReadFirstFrame walks records until the first image
 * descriptor, remembering the transparent index from any graphic control extension met on the way.
 * The frame is drawn into a zeroed canvas the size of the logical screen, so pixels outside it
 * stay transparent black. Every failure returns null and puts a one-line reason into error.
 */
#include "framework/graphics/codecs/GifCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/graphics/codecs/CodecLimits.h"

#ifdef FEN_HAVE_GIF
#include <gif_lib.h>
#endif

namespace Fen {

#ifdef FEN_HAVE_GIF

namespace {

struct GifSource {
    const uint8_t* mData;
    size_t mSize;
    size_t mPos;
};

int GifRead(GifFileType* gif, GifByteType* out, int count) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    // Copies at most the bytes left, with a negative count read as zero, and returns fewer than
    // asked once the buffer runs out rather than reading past it.
    size_t n = std::min(size_t(std::max(count, 0)), src->mSize - src->mPos);
    std::memcpy(out, src->mData + src->mPos, n);
    src->mPos += n;
    return int(n);
}

std::string GifReason(int code) {
    const char* text = GifErrorString(code);
    // GifErrorString may give no text for a code, hence the fallback.
    return std::string("GIF: ") + (text ? text : "unknown error");
}

struct GifCloser {
    // Serves as the unique_ptr deleter so the decoder is closed on every return path; the close
    // status is not looked at.
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// Reads the first frame's pixels onto a canvas the size of the logical screen.
std::unique_ptr<MemoryImage> ReadFirstFrame(GifFileType* gif, std::string* error) {
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            SetCodecError(error, GifReason(gif->Error));
            return nullptr;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            SetCodecError(error, "GIF: no image in the file");
            return nullptr;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                SetCodecError(error, GifReason(gif->Error));
                return nullptr;
            }
            // Only the control block before the first image describes it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The remaining sub-blocks of each extension must be read out before the next record
            // type can be read; block turns null after the last one.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    SetCodecError(error, GifReason(gif->Error));
                    return nullptr;
                }
            }
            continue;
        }
        // Any other record type is passed over.
        if (type != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            SetCodecError(error, GifReason(gif->Error));
            return nullptr;
        }
        const GifImageDesc& frame = gif->Image;
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        if (!colours || !colours->Colors || colours->ColorCount <= 0) {
            SetCodecError(error, "GIF: no colour table");
            return nullptr;
        }
        // A screen of size zero (some writers leave it out) takes the frame's extent.
        int64_t screenW = gif->SWidth > 0 ? gif->SWidth : int64_t(frame.Left) + frame.Width;
        int64_t screenH = gif->SHeight > 0 ? gif->SHeight : int64_t(frame.Top) + frame.Height;
        // Both canvas and frame are checked, since the canvas is screenW x screenH and the line
        // buffer frame.Width long; example: Left 10 and Width 20 on a screen of width 0 give a
        // 30-pixel canvas.
        if (!ImageSizeAllowed(screenW, screenH) || !ImageSizeAllowed(frame.Width, frame.Height)) {
            SetCodecError(error, "GIF: unsupported size " + std::to_string(screenW) + "x" +
                                     std::to_string(screenH));
            return nullptr;
        }
        int width = int(screenW), height = int(screenH);
        auto image = std::make_unique<MemoryImage>(width, height);
        uint32_t* bits = image->GetBits();
        std::vector<GifPixelType> line(frame.Width);

        // Interlaced frames store rows in four passes.
        static const int kPassStart[4] = {0, 4, 2, 1};
        static const int kPassStep[4] = {8, 8, 4, 2};
        // Interlaced frames take rows 0, 8, 16… then 4, 12… then 2, 6… then 1, 3, 5…, the order
        // their lines are stored in; others run one pass over every row.
        int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            int start = frame.Interlace ? kPassStart[pass] : 0;
            int step = frame.Interlace ? kPassStep[pass] : 1;
            for (int row = start; row < frame.Height; row += step) {
                // Each call returns the next stored line, so it is made for every row, even one
                // off the canvas, to keep the stream in step.
                if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
                    SetCodecError(error, GifReason(gif->Error));
                    return nullptr;
                }
                int64_t y = int64_t(frame.Top) + row;
                // Frames reaching past the logical screen are cropped here by row and below by
                // column.
                if (y < 0 || y >= height) continue;
                uint32_t* out = bits + size_t(y) * width;
                for (int i = 0; i < frame.Width; ++i) {
                    int64_t x = int64_t(frame.Left) + i;
                    if (x < 0 || x >= width) continue;
                    int index = line[i];
                    // The transparent index is checked before the colour table, giving alpha 0.
                    if (index == transparent) {
                        out[x] = 0;
                    } else if (index < colours->ColorCount) {
                        const GifColorType& c = colours->Colors[index];
                        out[x] = PackArgb(255, c.Red, c.Green, c.Blue);
                    } else {
                        out[x] = 0xFF000000;  // index beyond the table: opaque black
                    }
                }
            }
        }
        // Pixels were written through GetBits, so the image must be told of the change.
        image->BitsChanged();
        return image;
    }
}

} // namespace

std::unique_ptr<MemoryImage> DecodeGif(const uint8_t* data, size_t size, std::string* error) {
    // The six-byte signature is checked before giflib sees the data.
    if (!data || size < 6 || (std::memcmp(data, "GIF87a", 6) != 0 &&
                              std::memcmp(data, "GIF89a", 6) != 0)) {
        SetCodecError(error, "not a GIF file");
        return nullptr;
    }
    GifSource source{data, size, 0};
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, GifRead, &code));
    if (!gif) {
        SetCodecError(error, GifReason(code));
        return nullptr;
    }
    return ReadFirstFrame(gif.get(), error);
}

#else

std::unique_ptr<MemoryImage> DecodeGif(const uint8_t*, size_t, std::string* error) {
    SetCodecError(error, "GIF support was not built in");
    return nullptr;
}

#endif

} // namespace Fen
