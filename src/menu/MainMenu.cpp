#include "src/menu/MainMenu.h"

namespace Fen {

MainMenu::MainMenu(bool mailPending) : mMailPending(mailPending) {}
MainMenu::~MainMenu() = default;

} // namespace Fen
