#include "src/menu/ProfileScreen.h"

namespace Fen {

ProfileScreen::ProfileScreen() = default;
ProfileScreen::~ProfileScreen() = default;

} // namespace Fen
