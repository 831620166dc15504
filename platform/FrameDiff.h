#pragma once
// What changed between two frames: the window keeps a copy of the frame it showed last and
// uploads only the rectangles that differ, and shows nothing new when nothing did.
#include <cstdint>
#include <vector>

#include "platform/Window.h"

namespace Fen {

class FrameDiff {
public:
    // Rows are compared in bands of this height; a band's changed part is one rectangle.
    static constexpr int kBand = 16;

    // Compares the frame (width x height pixels, `stride` pixels per row) with the one given
    // last, remembers it, and returns the changed parts: disjoint rectangles, top to bottom,
    // that cover every changed pixel. The first frame, a frame of another size and the first
    // after Reset are changed as a whole.
    // With `only`, the rows outside those rectangles are taken as unchanged (the caller
    // knows that nothing was drawn there) and are not compared.
    const std::vector<WindowRect>& Update(const uint32_t* pixels, int width, int height,
                                          int stride, const std::vector<WindowRect>* only = nullptr);
    // The next frame counts as changed everywhere (the copy on the other side was lost).
    void Reset() { mValid = false; }
    const std::vector<WindowRect>& Changed() const { return mChanged; }

private:
    std::vector<uint32_t> mLast;
    std::vector<WindowRect> mChanged;
    std::vector<uint8_t> mRowWanted;
    int mWidth = 0, mHeight = 0;
    bool mValid = false;
};

// What a window did with the frames it was given.
struct PresentStats {
    uint64_t mFrames = 0;          // calls to Present
    uint64_t mShown = 0;           // frames actually shown (something changed or was exposed)
    uint64_t mPixelsUploaded = 0;  // pixels copied into the streaming texture (or surface copy)
    uint64_t mRects = 0;           // rectangles uploaded
    bool mWindowSurface = false;   // shown on the window's own surface, not by a renderer
};
PresentStats GetPresentStats(const Window& window);
// The pixels on the window's drawing surface (0xAARRGGBB, the window's size), as the last
// shown frame left them. False when the display cannot be read back.
bool ReadShownPixels(Window& window, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace Fen
