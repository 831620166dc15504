#pragma once
// Finds the installed font file that best stands in for a face name (fontconfig's match:
// "Arial" finds a metric-compatible or the default sans face when Arial is absent).
#include <string>

namespace Fen {

struct SystemFontMatch {
    std::string mFile;
    int mFaceIndex = 0;       // face inside a collection file
    std::string mFamily;      // the family actually found
    bool mIsBold = false;     // the face itself is bold (no need to embolden)
    bool mIsItalic = false;   // the face itself is italic or oblique
};

// False when fontconfig finds nothing at all. Takes FreeTypeMutex() itself.
bool FindSystemFont(const std::string& faceName, bool bold, bool italic, int pixelSize,
                    SystemFontMatch& match);

} // namespace Fen
