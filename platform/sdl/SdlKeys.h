#pragma once
// Translation of SDL key symbols into the widget layer's virtual key codes.
#include <SDL.h>

namespace Fen {

int KeyCodeFromSdl(SDL_Keycode sym);

} // namespace Fen
