/*
 * Asks fontconfig for the installed font that best matches a family name, weight, slant and pixel
 * size. It reports the matched file, the face index, the family, and whether the face itself is
 * bold or italic. The whole lookup runs while holding FreeTypeMutex.
 */
#include "framework/resources/SystemFontFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <mutex>

#include "framework/files/ProcessLog.h"
#include "framework/resources/FreeTypeLibrary.h"

namespace Fen {

bool FindSystemFont(const std::string& faceName, bool bold, bool italic, int pixelSize,
                    SystemFontMatch& match) {
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    // Initialised once, under the lock; if that first start fails, every later call fails too.
    static bool started = FcInit() == FcTrue;
    if (!started) {
        FEN_LOG_ERROR("fontconfig could not start: system fonts are unavailable");
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    if (!faceName.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    // Requests a scalable face so that the glyph cache can render it at the requested pixel size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitution steps fill in configured and default values that the pattern needs before
    // FcFontMatch can rank fonts against it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return false;

    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        match.mFile = reinterpret_cast<const char*>(file);
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        FcChar8* family = nullptr;
        if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch && family)
            match.mFamily = reinterpret_cast<const char*>(family);
        match.mFaceIndex = index;
        // Demibold or heavier counts as bold, and any slant other than roman, oblique included,
        // counts as italic.
        match.mIsBold = weight >= FC_WEIGHT_DEMIBOLD;
        match.mIsItalic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(found);
    return ok;
}

} // namespace Fen
