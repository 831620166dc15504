#pragma once
// Conversions at the I/O boundary: UTF-16 little-endian files to and from std::wstring,
// wide text to UTF-8 for terminals, and the byte-for-character widening that narrow ini
// files use.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fen {

// Surrogate pairs are combined; a lone surrogate or an odd last byte becomes U+FFFD and
// sets `*invalid`.
std::wstring DecodeUtf16LE(const uint8_t* data, size_t size, bool* invalid = nullptr);
// Characters above U+FFFF become surrogate pairs; no byte-order mark.
std::string EncodeUtf16LE(const std::wstring& text);
std::string EncodeUtf8(const std::wstring& text);

// Each byte becomes the character of the same value, and back; characters above 0xFF
// cannot be narrowed and become "?".
std::wstring WidenBytes(const std::string& text);
std::string NarrowBytes(const std::wstring& text);

} // namespace Fen
