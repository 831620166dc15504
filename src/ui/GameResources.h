#pragma once
// The game's process-wide handles of the resources every screen uses, bound by name once
// their group is loaded: BindCommon after group "Common", BindDialog after group "Dialog".
// A handle stays valid until its group is deleted.
#include "framework/graphics/Image.h"
#include "framework/graphics/Font.h"

namespace Fen {

class ResourceManager;

// Group "Common"
extern Font* FONT_CENTURY_GOTHIC;
extern Font* FONT_CORBEL;
extern Font* FONT_DEFAULT;
extern Font* FONT_MENU;
extern Font* FONT_MENU_BUTTON;
extern Image* IMAGE_BACK;
extern Image* IMAGE_BUTTON_GLOW;
extern Image* IMAGE_CURSOR_POINTER;
extern Image* IMAGE_LEFT;
extern Image* IMAGE_LOOP;
extern Image* IMAGE_PARTS;
extern Image* IMAGE_RIGHT;

// Group "Dialog"
extern Image* IMAGE_DIALOG_BACK;
extern Image* IMAGE_DIALOG_BUTTON;
extern Image* IMAGE_DIALOG_BUTTON_NEAR;
extern Image* IMAGE_DIALOG_BUTTON_TRACERY;
extern Image* IMAGE_DIALOG_COLOUMN_BOT;
extern Image* IMAGE_DIALOG_COLOUMN_TILE;
extern Image* IMAGE_DIALOG_COLOUMN_TOP;
extern Image* IMAGE_DIALOG_FRAME;
extern Image* IMAGE_DIALOG_TRACERY;
extern Image* IMAGE_DIALOG_TRACERY_BOT;

// Each handle is looked up by its own name as the resource id. False when any lookup
// fails (the manager keeps the error text); the handles found are bound all the same.
bool BindCommon(ResourceManager& manager);
bool BindDialog(ResourceManager& manager);
// Clears the handles of a group before the group is deleted.
void UnbindCommon();
void UnbindDialog();

} // namespace Fen
