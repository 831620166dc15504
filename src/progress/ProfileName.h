#pragma once
// How a profile's name is stored and ordered. The file keeps the name as hexadecimal
// text, four lower-case digits per UTF-16 code unit, so any name survives a narrow ini
// file; names sort by plain UTF-16 code-unit comparison.
#include <string>

namespace Fen {

// "Bob" gives "0042006f0062"; characters above U+FFFF are written as surrogate pairs.
std::string EncodeProfileName(const std::wstring& name);
// Four digits per code unit, most significant first; "0"-"9", "a"-"f" and "A"-"F" are
// digits and any other character counts as 0; a trailing group of fewer than four
// characters is ignored. Surrogate pairs are joined; a lone surrogate stays as it is.
std::wstring DecodeProfileName(const std::string& hex);

// Order of UTF-16 code units (which differs from code-point order above U+FFFF).
struct ProfileNameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

} // namespace Fen
