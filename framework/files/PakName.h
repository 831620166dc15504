#pragma once
// The key under which a file is looked up in the archive table: both slashes become "\\",
// runs of separators collapse, ".." removes the component before it, letters are upper
// case, and an absolute path into the working folder loses that prefix.
#include <string>

namespace Fen {

constexpr size_t kPakNameMax = 255;

std::string NormalizePakName(const std::string& name);

} // namespace Fen
