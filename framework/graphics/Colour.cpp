/*
 * Defines the black and white constants and builds a colour whose alpha comes from a fraction,
 * truncated and clamped.
 */
#include "framework/graphics/Colour.h"

namespace Fen {

const Colour Colour::Black(0, 0, 0, 255);
const Colour Colour::White(255, 255, 255, 255);

Colour Colour::Fade(uint32_t rgb, double f) {
    int a = int(f * 255);
    if (a < 0) a = 0;
    if (a > 255) a = 255;
    return Colour(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), a);
}

} // namespace Fen
