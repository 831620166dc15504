/*
 * Works out the centred rectangle a frame fills inside a window, by whole-number scaling, by
 * keeping the frame's shape, or by stretching it to the whole window.
 */
#include <algorithm>
#include <cstdint>

#include "platform/Window.h"

namespace Fen {

WindowRect FrameRect(int windowW, int windowH, int frameW, int frameH, bool keepAspect,
                     bool integerScale) {
    WindowRect r{0, 0, windowW, windowH};
    if (windowW <= 0 || windowH <= 0 || frameW <= 0 || frameH <= 0) return r;
    if (integerScale) {
        // Example: a 1920x1080 window and a 640x480 frame give n = min(3, 2) = 2, so the frame is
        // 1280x960 at (320, 60).
        int n = std::min(windowW / frameW, windowH / frameH);
        if (n >= 1) {
            r.width = frameW * n;
            r.height = frameH * n;
            r.x = (windowW - r.width) / 2;
            r.y = (windowH - r.height) / 2;
            return r;
        }
    }
    if (!keepAspect) return r;
    // Cross-multiplying in 64 bits compares the two shapes without dividing or overflowing; a
    // wider window gets bars at the sides, otherwise at the top and bottom.
    if (int64_t(windowW) * frameH > int64_t(windowH) * frameW) {
        r.width = int(int64_t(windowH) * frameW / frameH);
        r.x = (windowW - r.width) / 2;
    } else {
        r.height = int(int64_t(windowW) * frameH / frameW);
        r.y = (windowH - r.height) / 2;
    }
    return r;
}

} // namespace Fen
