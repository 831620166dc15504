#pragma once
// The localised strings are written as UTF-8 and read by the game as UTF-16 LE with a
// byte-order mark. Converting also checks what the game's ini reader would silently cut:
// a comment character inside a value, a key given twice, bytes that are not UTF-8.
#include <string>
#include <vector>

namespace Fen {

// `problems` gets one "line N: ..." per fault; the output is only made when there is none.
bool ConvertLangFile(const std::string& utf8, std::string& utf16, std::vector<std::string>& problems);

} // namespace Fen
