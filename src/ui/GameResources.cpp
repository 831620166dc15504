/*
 * Defines the font and image handles of the groups "Common" and "Dialog", each null until bound,
 * and one binding table per group and kind that pairs each handle with its name. The Bind and
 * Unbind calls hand the same tables to BindAll and UnbindAll, so both walk exactly the same
 * handles.
 */
#include "src/ui/GameResources.h"

#include "framework/resources/ResourceBinding.h"

namespace Fen {

// Every handle starts null, so code that runs before BindCommon sees null: TGameButton, for one,
// checks FONT_DEFAULT before using it.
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

// These tables are the only list of each group's members: a handle declared in the header but left
// out here is never bound or cleared.
const FontBinding kCommonFonts[] = {
    FEN_BIND(FONT_CENTURY_GOTHIC), FEN_BIND(FONT_CORBEL), FEN_BIND(FONT_DEFAULT),
    FEN_BIND(FONT_MENU), FEN_BIND(FONT_MENU_BUTTON),
};
const ImageBinding kCommonImages[] = {
    FEN_BIND(IMAGE_BACK), FEN_BIND(IMAGE_BUTTON_GLOW), FEN_BIND(IMAGE_CURSOR_POINTER),
    FEN_BIND(IMAGE_LEFT), FEN_BIND(IMAGE_LOOP),        FEN_BIND(IMAGE_PARTS),
    FEN_BIND(IMAGE_RIGHT),
};
const ImageBinding kDialogImages[] = {
    FEN_BIND(IMAGE_DIALOG_BACK),           FEN_BIND(IMAGE_DIALOG_BUTTON),
    FEN_BIND(IMAGE_DIALOG_BUTTON_NEAR),    FEN_BIND(IMAGE_DIALOG_BUTTON_TRACERY),
    FEN_BIND(IMAGE_DIALOG_COLOUMN_BOT),    FEN_BIND(IMAGE_DIALOG_COLOUMN_TILE),
    FEN_BIND(IMAGE_DIALOG_COLOUMN_TOP),    FEN_BIND(IMAGE_DIALOG_FRAME),
    FEN_BIND(IMAGE_DIALOG_TRACERY),        FEN_BIND(IMAGE_DIALOG_TRACERY_BOT),
};

} // namespace

bool BindCommon(ResourceManager& manager) {
    // The font result is kept in a local so that the images are bound even after a font lookup
    // failed; `BindAll(fonts) && BindAll(images)` would skip the images.
    bool fonts = BindAll(manager, kCommonFonts);
    return BindAll(manager, kCommonImages) && fonts;
}

bool BindDialog(ResourceManager& manager) { return BindAll(manager, kDialogImages); }

// Clearing needs no manager and reports nothing.
void UnbindCommon() {
    UnbindAll(kCommonFonts);
    UnbindAll(kCommonImages);
}

void UnbindDialog() { UnbindAll(kDialogImages); }

} // namespace Fen
