// Serialises a Module as an extended module (.xm) file with linear frequencies.
#pragma once

#include <string>

#include "tools/soundmaker/Module.h"

namespace Fen {

// False (with a message on stderr) when the module does not fit the format or the file fails.
bool WriteXm(const std::string& path, const Module& module);

} // namespace Fen
