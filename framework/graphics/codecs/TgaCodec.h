#pragma once
// Our own TGA reader: true-colour 24/32 bit and 8-bit grey, raw or run-length encoded,
// stored from the bottom or from the top. Colour-mapped and 16-bit files are refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// A new image, or nullptr with the reason in `error` (when given).
std::unique_ptr<MemoryImage> DecodeTga(const uint8_t* data, size_t size,
                                       std::string* error = nullptr);

} // namespace Fen
