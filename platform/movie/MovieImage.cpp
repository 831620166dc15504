/*
 * Premultiplies in place, scaling each colour channel by alpha/255 with rounding.
 */
#include "platform/movie/MovieImage.h"

namespace Fen {

void MovieImage::Premultiply() {
    for (uint32_t& p : mPixels) {
        uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        // Red and blue share one multiply; the add-and-shift divides by 255, rounded.
        uint32_t rb = (p & 0xFF00FF) * a + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        uint32_t g = (p & 0xFF00) * a + 0x8000;
        g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
        p = (a << 24) | rb | g;
    }
}

} // namespace Fen
