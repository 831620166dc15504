/*
 * Maps a key name to a key code. It tries a case-insensitive table of named keys and their
 * aliases, then a single letter or digit, then F1 to F12. Anything else, including a null or empty
 * name, gives KEYCODE_UNKNOWN.
 */
#include "platform/KeyCodes.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Fen {

int KeyCodeFromName(const char* name) {
    static const struct { const char* name; int code; } kNames[] = {
        {"BACK", KEYCODE_BACK}, {"BACKSPACE", KEYCODE_BACK}, {"TAB", KEYCODE_TAB},
        {"RETURN", KEYCODE_RETURN}, {"ENTER", KEYCODE_RETURN}, {"SHIFT", KEYCODE_SHIFT},
        {"CONTROL", KEYCODE_CONTROL}, {"CTRL", KEYCODE_CONTROL}, {"ALT", KEYCODE_MENU},
        {"MENU", KEYCODE_MENU}, {"PAUSE", KEYCODE_PAUSE}, {"ESCAPE", KEYCODE_ESCAPE},
        {"ESC", KEYCODE_ESCAPE}, {"SPACE", KEYCODE_SPACE}, {"PRIOR", KEYCODE_PRIOR},
        {"PAGEUP", KEYCODE_PRIOR}, {"NEXT", KEYCODE_NEXT}, {"PAGEDOWN", KEYCODE_NEXT},
        {"END", KEYCODE_END}, {"HOME", KEYCODE_HOME}, {"LEFT", KEYCODE_LEFT},
        {"UP", KEYCODE_UP}, {"RIGHT", KEYCODE_RIGHT}, {"DOWN", KEYCODE_DOWN},
        {"INSERT", KEYCODE_INSERT}, {"DELETE", KEYCODE_DELETE},
    };
    if (!name || !*name) return KEYCODE_UNKNOWN;
    for (const auto& n : kNames)
        if (strcasecmp(n.name, name) == 0) return n.code;
    if (std::strlen(name) == 1) {
        char c = name[0];
        // A lower-case letter returns the upper-case character code, so "a" and "A" both give 'A';
        // a digit returns its own character.
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    if ((name[0] == 'F' || name[0] == 'f') && name[1]) {
        // atoi stops at the first non-digit, so "F1x" also gives F1, while "F0" and "F13" fall
        // through to unknown.
        int n = std::atoi(name + 1);
        if (n >= 1 && n <= 12) return KEYCODE_F1 + n - 1;
    }
    return KEYCODE_UNKNOWN;
}

} // namespace Fen
