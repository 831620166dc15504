#pragma once
// Frame timing of an animated manifest image: how the cells of its grid play (once, in a
// loop, back and forth) and how long each frame shows. Shared by the image and its record.
#include <string>
#include <vector>

namespace Fen {

enum AnimType { ANIM_NONE = 0, ANIM_ONCE = 1, ANIM_LOOP = 2, ANIM_PINGPONG = 3 };

struct AnimInfo {
    AnimType mType = ANIM_NONE;
    int mNumFrames = 1;      // max(rows, cols) of the image's grid
    int mFrameDelay = 100;   // ms per frame when no per-frame delays are given
    int mBeginDelay = 0;     // ms held on the first frame
    int mEndDelay = 0;       // ms held on the last frame
    std::vector<int> mPerFrameDelay;  // ms per frame, as listed (may be shorter than the frames)
    std::vector<int> mFrameMap;       // frame -> cell, as listed (empty: frame i is cell i)

    // The delay of one frame: its per-frame entry when listed, else the frame delay.
    int DelayOf(int frame) const {
        if (frame >= 0 && size_t(frame) < mPerFrameDelay.size()) return mPerFrameDelay[size_t(frame)];
        return mFrameDelay;
    }
    // The cell shown for a frame: through the frame map when it lists that frame.
    int CelOf(int frame) const {
        if (frame >= 0 && size_t(frame) < mFrameMap.size()) return mFrameMap[size_t(frame)];
        return frame;
    }
};

// "none", "once", "loop", "pingpong" (exact); false for anything else.
inline bool ParseAnimType(const std::string& text, AnimType& type) {
    static const char* const kNames[] = {"none", "once", "loop", "pingpong"};
    for (int i = 0; i < 4; ++i) {
        if (text == kNames[i]) {
            type = AnimType(i);
            return true;
        }
    }
    return false;
}

} // namespace Fen
