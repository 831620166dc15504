#pragma once
// Reading a whole data file into memory by its game path (backslashes allowed), through
// the data layer: archive entries win over loose files.
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

// True when the file was found; its bytes are in `out`.
bool ReadFileData(const std::string& path, std::vector<uint8_t>& out);
bool DataFileExists(const std::string& path);

} // namespace Fen
