#pragma once
// Turns the text source of an effect file into the effect file itself: every "image" block
// that draws its frames ("paint" and "draw" lines) gets the painted pixels as "data" lines;
// everything else is copied as it is. The result is read back and must have no problems.
#include <string>

namespace Fen {

// False with `error` (file and line) when the source is broken.
bool BuildEffectFile(const std::string& sourcePath, const std::string& outPath, std::string& error);

} // namespace Fen
