#pragma once
// Loading of image files by game path: the format chosen by extension (or found by trying
// each known one), an optional alpha mask beside the file, all reading through the file layer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// The extensions tried, in this order, for a path without one.
extern const char* const kImageExtensions[6];

// Loads "images\\foo", "images/foo.png" and the like. Without an extension the first of
// kImageExtensions that exists and decodes wins. With `lookForAlpha`, "_foo" and then
// "foo_" beside it are tried as a mask (a file whose own name ends in "_" is its own mask):
// the mask's blue channel becomes the image's alpha when both are the same size; a mask
// without an image becomes `alphaColour` with the mask as alpha.
// Returns a new image that the caller owns (delete it, or hand it to a std::unique_ptr),
// or nullptr. mFilePath is the file that was read. A file that exists but does not
// decode is logged on stderr.
MemoryImage* LoadImageFile(const std::string& path, bool lookForAlpha,
                           uint32_t alphaColour = 0xFFFFFF);

// Decodes bytes as the format of `extensionHint` ("png" or ".png", any letter case); an
// empty hint recognises the format from the bytes. Returns a new image the caller owns,
// or nullptr with the reason in `error` (when given). Nothing is logged.
MemoryImage* DecodeImage(const uint8_t* bytes, size_t size, const std::string& extensionHint,
                         std::string* error = nullptr);

// A path cut into folder (with its trailing separator), name and extension (with its
// dot); '/' and '\\' both separate folders.
struct ImagePathParts {
    std::string mFolder, mName, mExtension;
};
ImagePathParts SplitImagePath(const std::string& path);

} // namespace Fen
