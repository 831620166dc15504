#pragma once
// Flags of one line of the HTML log: colour, size, style, the kind of line (error, info,
// block head, block end) and, for entries, which prefixes are left out.

namespace Fen {

enum LogFlags {
    LOG_RED = 0x1,
    LOG_RED_HALF = 0x2,
    LOG_GREEN = 0x4,
    LOG_GREEN_HALF = 0x8,
    LOG_BLUE = 0x10,
    LOG_BLUE_HALF = 0x20,
    LOG_BIGGER = 0x40,
    LOG_SMALLER = 0x80,
    LOG_BOLD = 0x100,
    LOG_ITALIC = 0x200,
    LOG_UNDERLINE = 0x400,
    LOG_FIXED_FONT = 0x800,
    LOG_NO_CLOSE = 0x1000,
    LOG_ERROR = 0x2000,
    LOG_INFO = 0x4000,
    LOG_BLOCK_HEAD = 0x8000,
    LOG_BLOCK_END = 0x10000,
    LOG_NO_TIME = 0x20000,
    LOG_NO_LOCATION = 0x40000
};

} // namespace Fen
