#include "src/ui/ScreenFlow.h"

namespace Fen {

ScreenFlow* theScreens = nullptr;

} // namespace Fen
