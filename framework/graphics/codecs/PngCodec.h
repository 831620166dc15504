#pragma once
// PNG through libpng: decoding of every colour type, bit depth and interlace into ARGB,
// and writing of RGBA files (screenshots).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// A new image, or nullptr with the reason in `error` (when given).
std::unique_ptr<MemoryImage> DecodePng(const uint8_t* data, size_t size,
                                       std::string* error = nullptr);

// The image as an 8-bit RGBA PNG file in memory; false for an empty image.
bool EncodePng(const MemoryImage& image, std::vector<uint8_t>& out);
// Writes the image to `path` (a path on disk); logs and returns false on failure.
bool WritePng(const MemoryImage& image, const std::string& path);

} // namespace Fen
