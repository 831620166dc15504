#pragma once
// Turns the text source of the legacy emitters into their 128-byte parameter files, one
// per "[name]" section, in the folder given. Keys (angles in degrees, times in seconds):
//   frame, blend (normal | additive), emission, lifetime (-1 for ever), life MIN MAX,
//   direction, spread, relative (0 | 1), speed MIN MAX, gravity MIN MAX, radial MIN MAX,
//   tangential MIN MAX, size START END VAR, spin START END VAR, colour_start R G B A,
//   colour_end R G B A (0..1), colour_var, alpha_var.
#include <string>
#include <vector>

namespace Fen {

// False with `error` (file and line) on an unknown key or a wrong value. `written`
// receives the names made.
bool BuildLegacyFiles(const std::string& sourcePath, const std::string& outDir,
                      std::vector<std::string>& written, std::string& error);

} // namespace Fen
