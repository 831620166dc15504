#pragma once
// JPEG through libjpeg: grey, RGB/YCbCr and CMYK/YCCK files become opaque ARGB images.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// A new image, or nullptr with the reason in `error` (when given). Truncated data is a
// failure, not a grey-padded picture.
std::unique_ptr<MemoryImage> DecodeJpeg(const uint8_t* data, size_t size,
                                        std::string* error = nullptr);

} // namespace Fen
