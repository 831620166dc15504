#pragma once
// GIF 87a/89a through giflib: the first frame placed on the logical screen, with the
// transparent index of its graphic control extension turned into alpha 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// A new image the size of the logical screen (pixels outside the first frame are
// transparent), or nullptr with the reason in `error` (when given).
std::unique_ptr<MemoryImage> DecodeGif(const uint8_t* data, size_t size,
                                       std::string* error = nullptr);

} // namespace Fen
