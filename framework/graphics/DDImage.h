#pragma once
// An image that can also live on the display: the screen image is one. The pixels stay in
// memory; the display refreshes its copy whenever the change counter has moved.
#include "framework/graphics/MemoryImage.h"

namespace Fen {

// Texture formats a display copy may use.
enum class TextureFormat { A8R8G8B8, A4R4G4B4, R5G6B5, Palette8 };

class DDImage : public MemoryImage {
public:
    using MemoryImage::MemoryImage;

    bool mIsScreen = false;                 // the screen image of the widget manager
    TextureFormat mTextureFormat = TextureFormat::A8R8G8B8;
    uint32_t mDisplayCopyCount = ~0u;       // change count the display copy was made from
    bool mDropBitsAfterCopy = false;        // "nobits": memory pixels may go once copied

    bool DisplayCopyIsStale() const { return mDisplayCopyCount != GetChangeCount(); }
    void DisplayCopyMade() { mDisplayCopyCount = GetChangeCount(); }
};

} // namespace Fen
