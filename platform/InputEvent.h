#pragma once
// One input event as the window delivers it, in window pixels. Window input, input
// scripts and demo playback all produce these.
#include <cstdint>

namespace Fen {

enum class InputType {
    MouseMove,    // x, y
    MouseDown,    // x, y, clickCount (1 left, 2 left double, -1 right, -2 right double, 3 middle)
    MouseUp,      // x, y, clickCount (1 left, -1 right, 3 middle)
    MouseWheel,   // wheel (notches, +1 away from the user)
    MouseLeave,   // the pointer left the window
    KeyDown,      // key (KeyCode), repeat
    KeyUp,        // key
    Char,         // ch (a Unicode code point)
    FocusGained,
    FocusLost,
    Minimised,
    Restored,
    Maximised,
    Exposed,      // the window needs its picture again
    Close,        // the user closed the window or logs off
};

struct InputEvent {
    InputType type = InputType::MouseMove;
    int x = 0, y = 0;
    int clickCount = 0;
    int wheel = 0;
    int key = 0;
    bool repeat = false;
    uint32_t ch = 0;
};

} // namespace Fen
