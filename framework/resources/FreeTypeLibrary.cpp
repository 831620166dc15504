#include "framework/resources/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/files/ProcessLog.h"

namespace Fen {

std::mutex& FreeTypeMutex() {
    static std::mutex mutex;
    return mutex;
}

FT_LibraryRec_* FreeTypeLibrary() {
    // Kept for the life of the process: fonts may be destroyed during static teardown.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            FEN_LOG_ERROR("FreeType could not start: system fonts are unavailable");
            return FT_Library(nullptr);
        }
        return lib;
    }();
    return library;
}

} // namespace Fen
