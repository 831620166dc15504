#include "src/menu/Options.h"

namespace Fen {

Options::Options() = default;
Options::~Options() = default;

} // namespace Fen
