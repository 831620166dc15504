/*
 * Turns profile names into hexadecimal text and back, and orders them, all through one UTF-16
 * code-unit view of a wide string. Units splits each wchar_t into one unit or a surrogate pair,
 * and both the encoder and the comparison work on those units, so a name that is written, read
 * back and sorted behaves the same whether wchar_t holds 16 or 32 bits.
 */
#include "src/progress/ProfileName.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fen {

namespace {

void AppendUnits(wchar_t c, std::vector<uint16_t>& units) {
    uint32_t cp = uint32_t(c);
    // Only a 32-bit wchar_t can hold such a value: U+1F600 less 0x10000 is 0xF600, which gives the
    // pair 0xD83D and 0xDE00.
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
        cp -= 0x10000;
        units.push_back(uint16_t(0xD800 + (cp >> 10)));
        units.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
    } else {
        units.push_back(uint16_t(cp));  // beyond U+10FFFF cannot occur in a name read from a file
    }
}

std::vector<uint16_t> Units(const std::wstring& text) {
    std::vector<uint16_t> units;
    units.reserve(text.size());
    for (wchar_t c : text) AppendUnits(c, units);
    return units;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

} // namespace

std::string EncodeProfileName(const std::wstring& name) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint16_t u : Units(name)) {
        // Highest nibble first, so unit 0x0042 becomes "0042".
        for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(u >> shift) & 0xF];
    }
    return hex;
}

std::wstring DecodeProfileName(const std::string& hex) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        uint16_t u = 0;
        for (size_t k = 0; k < 4; ++k) u = uint16_t((u << 4) | HexDigit(hex[i + k]));
        units.push_back(u);
    }
    std::wstring name;
    for (size_t i = 0; i < units.size(); ++i) {
        uint16_t u = units[i];
        // A high surrogate is joined only when a low surrogate follows it; any other unit is kept
        // alone, so every digit string decodes to something.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // The reverse of AppendUnits: 0xD83D then 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            name += wchar_t(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            name += wchar_t(u);
        }
    }
    return name;
}

bool ProfileNameLess::operator()(const std::wstring& a, const std::wstring& b) const {
    std::vector<uint16_t> ua = Units(a), ub = Units(b);
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

} // namespace Fen
