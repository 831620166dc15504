#pragma once
// What every image decoder shares: the largest image it will allocate, and how a decoder
// reports why it gave up (one short reason the loader puts into its log line).
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fen {

// A header may claim any size; nothing larger than this is ever allocated.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t(1) << 25;  // 32M pixels = 128 MiB of ARGB

inline bool ImageSizeAllowed(int64_t width, int64_t height,
                             int64_t maxPixels = kMaxImagePixels) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= maxPixels;
}

inline void SetCodecError(std::string* error, const std::string& reason) {
    if (error) *error = reason;
}

inline uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace Fen
