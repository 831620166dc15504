#pragma once
// JPEG 2000 (raw .j2k codestreams and .jp2 files) through OpenJPEG when the build found
// it; without it every such file fails to decode.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

// True when this build can decode JPEG 2000 at all.
bool Jpeg2000Available();

// The container is recognised by its first bytes, whatever the file's extension.
// A new image, or nullptr with the reason in `error` (when given). A codestream that
// stops before its end marker is refused rather than shown half decoded.
std::unique_ptr<MemoryImage> DecodeJpeg2000(const uint8_t* data, size_t size,
                                            std::string* error = nullptr);

} // namespace Fen
