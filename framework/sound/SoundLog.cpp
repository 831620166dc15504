/*
 * Formats a printf-style message into a 1024-byte line, cutting anything longer, and writes it to
 * standard error with a newline.
 */
#include "framework/sound/SoundLog.h"

#include <cstdarg>
#include <cstdio>

namespace Fen {

void SoundLogError(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
}

} // namespace Fen
