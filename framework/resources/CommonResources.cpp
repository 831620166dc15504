/*
 * Binds named shared resources to global pointers. Each table pairs a pointer's own name, which is
 * also its lookup name, with its address. The bind functions fill the pointers from a
 * ResourceManager, and the unbind functions reset them to nullptr. Common fonts and images form
 * one group and the dialog images another, bound and cleared separately.
 */
#include "framework/resources/CommonResources.h"

#include <type_traits>

#include "framework/resources/ResourceManager.h"

namespace Fen {

Font* FONT_CENTURY_GOTHIC = nullptr;
Font* FONT_CORBEL = nullptr;
Font* FONT_DEFAULT = nullptr;
Font* FONT_MENU = nullptr;
Font* FONT_MENU_BUTTON = nullptr;
Image* IMAGE_BACK = nullptr;
Image* IMAGE_BUTTON_GLOW = nullptr;
Image* IMAGE_CURSOR_POINTER = nullptr;
Image* IMAGE_LEFT = nullptr;
Image* IMAGE_LOOP = nullptr;
Image* IMAGE_PARTS = nullptr;
Image* IMAGE_RIGHT = nullptr;

Image* IMAGE_DIALOG_BACK = nullptr;
Image* IMAGE_DIALOG_BUTTON = nullptr;
Image* IMAGE_DIALOG_BUTTON_NEAR = nullptr;
Image* IMAGE_DIALOG_BUTTON_TRACERY = nullptr;
Image* IMAGE_DIALOG_COLOUMN_BOT = nullptr;
Image* IMAGE_DIALOG_COLOUMN_TILE = nullptr;
Image* IMAGE_DIALOG_COLOUMN_TOP = nullptr;
Image* IMAGE_DIALOG_FRAME = nullptr;
Image* IMAGE_DIALOG_TRACERY = nullptr;
Image* IMAGE_DIALOG_TRACERY_BOT = nullptr;

namespace {

struct FontHandle {
    const char* mName;
    Font** mHandle;
};
struct ImageHandle {
    const char* mName;
    Image** mHandle;
};

// Stringizing makes the lookup name equal to the variable name, e.g. FEN_FONT(FONT_MENU) becomes
// {"FONT_MENU", &FONT_MENU}.
#define FEN_FONT(name) {#name, &name}
#define FEN_IMAGE(name) {#name, &name}

const FontHandle kCommonFonts[] = {
    FEN_FONT(FONT_CENTURY_GOTHIC), FEN_FONT(FONT_CORBEL), FEN_FONT(FONT_DEFAULT),
    FEN_FONT(FONT_MENU), FEN_FONT(FONT_MENU_BUTTON),
};
const ImageHandle kCommonImages[] = {
    FEN_IMAGE(IMAGE_BACK), FEN_IMAGE(IMAGE_BUTTON_GLOW), FEN_IMAGE(IMAGE_CURSOR_POINTER),
    FEN_IMAGE(IMAGE_LEFT), FEN_IMAGE(IMAGE_LOOP),        FEN_IMAGE(IMAGE_PARTS),
    FEN_IMAGE(IMAGE_RIGHT),
};
const ImageHandle kDialogImages[] = {
    FEN_IMAGE(IMAGE_DIALOG_BACK),           FEN_IMAGE(IMAGE_DIALOG_BUTTON),
    FEN_IMAGE(IMAGE_DIALOG_BUTTON_NEAR),    FEN_IMAGE(IMAGE_DIALOG_BUTTON_TRACERY),
    FEN_IMAGE(IMAGE_DIALOG_COLOUMN_BOT),    FEN_IMAGE(IMAGE_DIALOG_COLOUMN_TILE),
    FEN_IMAGE(IMAGE_DIALOG_COLOUMN_TOP),    FEN_IMAGE(IMAGE_DIALOG_FRAME),
    FEN_IMAGE(IMAGE_DIALOG_TRACERY),        FEN_IMAGE(IMAGE_DIALOG_TRACERY_BOT),
};

#undef FEN_FONT
#undef FEN_IMAGE

// Every handle is looked up, so that the log names every missing resource at once.
template <typename Handle, size_t N>
bool BindAll(ResourceManager& manager, const Handle (&handles)[N]) {
    bool ok = true;
    for (const Handle& h : handles) {
        // The branch is chosen at compile time, so the font table calls only GetFont and the image
        // tables only GetImage.
        if constexpr (std::is_same_v<Handle, FontHandle>) *h.mHandle = manager.GetFont(h.mName);
        else *h.mHandle = manager.GetImage(h.mName);
        // The lookup is stored before `ok` is tested, so a failure does not stop later lookups; a
        // null result counts as missing.
        ok = *h.mHandle != nullptr && ok;
    }
    return ok;
}

} // namespace

bool BindCommon(ResourceManager& manager) {
    // Fonts are bound in their own statement so the images are still looked up when a font is
    // missing.
    bool fonts = BindAll(manager, kCommonFonts);
    return BindAll(manager, kCommonImages) && fonts;
}

bool BindDialog(ResourceManager& manager) { return BindAll(manager, kDialogImages); }

void UnbindCommon() {
    // Only the pointers are cleared; nothing here releases the resources they pointed to.
    for (const FontHandle& h : kCommonFonts) *h.mHandle = nullptr;
    for (const ImageHandle& h : kCommonImages) *h.mHandle = nullptr;
}

void UnbindDialog() {
    for (const ImageHandle& h : kDialogImages) *h.mHandle = nullptr;
}

} // namespace Fen
