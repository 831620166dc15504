#include "src/menu/ExitScreen.h"

namespace Fen {

ExitScreen::ExitScreen() = default;
ExitScreen::~ExitScreen() = default;

} // namespace Fen
