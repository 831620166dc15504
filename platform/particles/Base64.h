#pragma once
// Base64 (standard alphabet, "=" padding) for the pixel data inside effect files.
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

std::string EncodeBase64(const uint8_t* bytes, size_t size);
// Appends the decoded bytes; blanks are skipped. False on any other character outside
// the alphabet or on padding in the middle.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out);

// CRC-32 (the zlib polynomial) of a byte run.
uint32_t Crc32(const uint8_t* bytes, size_t size);

} // namespace Fen
