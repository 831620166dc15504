/*
 * Binds tables of global handles to loaded fonts and images by name, and clears them again; each
 * lookup goes through the manager, which logs and records every miss.
 */
#include "framework/resources/ResourceBinding.h"

#include "framework/resources/ResourceManager.h"

namespace Fen {

bool BindFonts(ResourceManager& manager, const FontBinding* table, size_t count) {
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        *table[i].mHandle = manager.GetFont(table[i].mName);
        // ok turns false at the first null handle and stays false, while the loop goes on binding
        // the rest.
        ok = *table[i].mHandle != nullptr && ok;
    }
    return ok;
}

bool BindImages(ResourceManager& manager, const ImageBinding* table, size_t count) {
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        *table[i].mHandle = manager.GetImage(table[i].mName);
        ok = *table[i].mHandle != nullptr && ok;
    }
    return ok;
}

void UnbindFonts(const FontBinding* table, size_t count) {
    for (size_t i = 0; i < count; ++i) *table[i].mHandle = nullptr;
}

void UnbindImages(const ImageBinding* table, size_t count) {
    for (size_t i = 0; i < count; ++i) *table[i].mHandle = nullptr;
}

} // namespace Fen
