/*
 * Turns a game path into a decoded image. The path is split into folder, name and extension, and
 * each candidate file is read and handed to the decoder its extension picks. When asked, a mask
 * file beside it supplies the alpha. LoadByBase tries extensions in kImageExtensions order and
 * relies on LoadExactFile staying silent for missing files. DecodeImage decodes bytes already in
 * memory, choosing the format by hint or by signature.
 */
#include "framework/graphics/ImageLoader.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/files/FileData.h"
#include "framework/graphics/codecs/GifCodec.h"
#include "framework/graphics/codecs/Jpeg2000Codec.h"
#include "framework/graphics/codecs/JpegCodec.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/graphics/codecs/TgaCodec.h"

namespace Fen {

// Order decides ties: when both foo.tga and foo.png exist and decode, foo.tga is loaded.
const char* const kImageExtensions[6] = {".tga", ".jpg", ".png", ".gif", ".j2k", ".jp2"};

namespace {

using Decoder = std::unique_ptr<MemoryImage> (*)(const uint8_t*, size_t, std::string*);

Decoder DecoderForExtension(std::string ext) {
    // Drops one leading dot and lowercases, so ".PNG", "png" and "Png" all pick the PNG decoder;
    // an unknown extension yields nullptr.
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "tga") return DecodeTga;
    if (ext == "jpg" || ext == "jpeg") return DecodeJpeg;
    if (ext == "png") return DecodePng;
    if (ext == "gif") return DecodeGif;
    if (ext == "j2k" || ext == "jp2" || ext == "j2c") return DecodeJpeg2000;
    return nullptr;
}

// TGA has no signature, so it is what remains when nothing else matches.
Decoder DecoderForBytes(const uint8_t* b, size_t n) {
    if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return DecodeJpeg;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return DecodeGif;
    if (n >= 12 && std::memcmp(b, "\0\0\0\x0CjP  \r\n\x87\n", 12) == 0) return DecodeJpeg2000;
    if (n >= 4 && std::memcmp(b, "\xFF\x4F\xFF\x51", 4) == 0) return DecodeJpeg2000;
    // Any bytes that no check recognises go to the TGA decoder, so its error reason is the one
    // reported.
    return DecodeTga;
}

// Reads and decodes one file; a missing file is silent, a broken one is logged.
std::unique_ptr<MemoryImage> LoadExactFile(const std::string& path, const std::string& ext) {
    std::vector<uint8_t> bytes;
    // A file that can't be read returns here without a message, which lets LoadByBase try each
    // extension quietly.
    if (!ReadFileData(path, bytes)) return nullptr;
    std::string reason;
    Decoder decode = DecoderForExtension(ext);
    std::unique_ptr<MemoryImage> image;
    if (!decode) reason = "unsupported image format \"" + ext + "\"";
    else image = decode(bytes.data(), bytes.size(), &reason);
    if (!image) {
        std::fprintf(stderr, "Can't decode image \"%s\": %s\n", path.c_str(), reason.c_str());
        return nullptr;
    }
    // The recorded path includes the extension actually tried.
    image->mFilePath = path;
    return image;
}

// `base` is folder + name; with no extension every known one is tried in order.
std::unique_ptr<MemoryImage> LoadByBase(const std::string& base, const std::string& ext) {
    if (!ext.empty()) return LoadExactFile(base + ext, ext);
    for (const char* e : kImageExtensions) {
        // A file that exists but fails to decode is logged, and the next extension is still tried.
        if (auto image = LoadExactFile(base + e, e)) return image;
    }
    return nullptr;
}

} // namespace

ImagePathParts SplitImagePath(const std::string& path) {
    ImagePathParts parts;
    size_t slash = path.find_last_of("/\\");
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.mFolder = path.substr(0, nameStart);
    std::string file = path.substr(nameStart);
    size_t dot = file.find_last_of('.');
    // A leading dot belongs to the name, not to an extension.
    if (dot == std::string::npos || dot == 0) {
        parts.mName = file;
    } else {
        parts.mName = file.substr(0, dot);
        parts.mExtension = file.substr(dot);
    }
    return parts;
}

MemoryImage* DecodeImage(const uint8_t* bytes, size_t size, const std::string& extensionHint,
                         std::string* error) {
    if (!bytes || size == 0) {
        if (error) *error = "no data";
        return nullptr;
    }
    // A non-empty hint decides alone, and the bytes are not inspected.
    Decoder decode = extensionHint.empty() ? DecoderForBytes(bytes, size)
                                           : DecoderForExtension(extensionHint);
    if (!decode) {
        if (error) *error = "unsupported image format \"" + extensionHint + "\"";
        return nullptr;
    }
    return decode(bytes, size, error).release();
}

MemoryImage* LoadImageFile(const std::string& path, bool lookForAlpha, uint32_t alphaColour) {
    ImagePathParts parts = SplitImagePath(path);
    // The image may be null here; the mask search still runs, since a mask alone also yields an
    // image.
    std::unique_ptr<MemoryImage> image = LoadByBase(parts.mFolder + parts.mName, parts.mExtension);
    if (!lookForAlpha) return image.release();

    std::unique_ptr<MemoryImage> mask = LoadByBase(parts.mFolder + "_" + parts.mName,
                                                   parts.mExtension);
    if (!mask) mask = LoadByBase(parts.mFolder + parts.mName + "_", parts.mExtension);
    // A file named with a trailing "_" is a mask by convention: it stands alone.
    if (!mask && !parts.mName.empty() && parts.mName.back() == '_') mask = std::move(image);
    if (!mask) return image.release();

    if (image) {
        if (image->GetWidth() != mask->GetWidth() || image->GetHeight() != mask->GetHeight()) {
            std::fprintf(stderr, "Alpha mask \"%s\" (%dx%d) does not match image \"%s\" (%dx%d): ignored\n",
                         mask->mFilePath.c_str(), mask->GetWidth(), mask->GetHeight(),
                         image->mFilePath.c_str(), image->GetWidth(), image->GetHeight());
            return image.release();
        }
        uint32_t* bits = image->GetBits();
        const uint32_t* alpha = mask->GetBits();
        for (size_t i = 0, n = size_t(image->GetWidth()) * image->GetHeight(); i < n; ++i)
            bits[i] = (bits[i] & 0xFFFFFF) | ((alpha[i] & 0xFF) << 24);
        image->BitsChanged();
        return image.release();
    }

    // The top byte of alphaColour is dropped; with the default 0xFFFFFF, a mask pixel 0xFF404040
    // becomes 0x40FFFFFF.
    uint32_t colour = alphaColour & 0xFFFFFF;
    uint32_t* bits = mask->GetBits();
    for (size_t i = 0, n = size_t(mask->GetWidth()) * mask->GetHeight(); i < n; ++i)
        bits[i] = ((bits[i] & 0xFF) << 24) | colour;
    mask->BitsChanged();
    return mask.release();
}

} // namespace Fen
