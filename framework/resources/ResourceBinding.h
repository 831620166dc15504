#pragma once
// Binding of process-wide resource handles: a program keeps its images and fonts in
// global pointers named like their resource ids and binds a table of them once their group
// is loaded. The handles stay valid until the group is deleted.
#include <cstddef>

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"

namespace Fen {

class ResourceManager;

struct FontBinding {
    const char* mName;
    Font** mHandle;
};
struct ImageBinding {
    const char* mName;
    Image** mHandle;
};

// One table entry whose resource id is the handle's own name.
#define FEN_BIND(handle) {#handle, &handle}

// Looks every handle up, so that the log names every missing resource at once; false when
// any lookup fails (the manager keeps the error text). The handles found are bound all the
// same.
bool BindFonts(ResourceManager& manager, const FontBinding* table, size_t count);
bool BindImages(ResourceManager& manager, const ImageBinding* table, size_t count);
void UnbindFonts(const FontBinding* table, size_t count);
void UnbindImages(const ImageBinding* table, size_t count);

template <size_t N>
bool BindAll(ResourceManager& manager, const FontBinding (&table)[N]) { return BindFonts(manager, table, N); }
template <size_t N>
bool BindAll(ResourceManager& manager, const ImageBinding (&table)[N]) { return BindImages(manager, table, N); }
template <size_t N>
void UnbindAll(const FontBinding (&table)[N]) { UnbindFonts(table, N); }
template <size_t N>
void UnbindAll(const ImageBinding (&table)[N]) { UnbindImages(table, N); }

} // namespace Fen
