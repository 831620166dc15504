/*
 * Compares identifiers field by field and converts them to and from dashed hexadecimal text.
 * Ordering compares mData1 to mData3 as numbers and mData4 as raw bytes, so it matches the text
 * form read left to right.
 */
#include "framework/files/Guid.h"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace Fen {

bool Guid::IsZero() const { return *this == Guid(); }

bool Guid::operator==(const Guid& o) const {
    return mData1 == o.mData1 && mData2 == o.mData2 && mData3 == o.mData3 &&
           std::memcmp(mData4, o.mData4, sizeof mData4) == 0;
}

bool Guid::operator<(const Guid& o) const {
    // The bytes of mData4 decide only when all three numeric fields are equal.
    if (std::tie(mData1, mData2, mData3) != std::tie(o.mData1, o.mData2, o.mData3))
        return std::tie(mData1, mData2, mData3) < std::tie(o.mData1, o.mData2, o.mData3);
    return std::memcmp(mData4, o.mData4, sizeof mData4) < 0;
}

std::string GuidToString(const Guid& g) {
    char buf[40];
    // Fixed widths pad each field with zeros, giving 36 characters plus the terminator in the
    // 40-byte buffer.
    std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  unsigned(g.mData1), unsigned(g.mData2), unsigned(g.mData3),
                  unsigned(g.mData4[0]), unsigned(g.mData4[1]), unsigned(g.mData4[2]),
                  unsigned(g.mData4[3]), unsigned(g.mData4[4]), unsigned(g.mData4[5]),
                  unsigned(g.mData4[6]), unsigned(g.mData4[7]));
    return buf;
}

Guid GuidFromString(const std::string& text) {
    unsigned f[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // sscanf stops at the first field it cannot read; the zeroed array leaves that field and all
    // later ones 0, so malformed text gives a partial identifier rather than a failure.
    std::sscanf(text.c_str(), "%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X", &f[0], &f[1], &f[2],
                &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10]);
    Guid g;
    g.mData1 = f[0];
    g.mData2 = uint16_t(f[1]);
    g.mData3 = uint16_t(f[2]);
    // %2X reads at most two digits, so each value fits the byte it is cast to.
    for (int i = 0; i < 8; ++i) g.mData4[i] = uint8_t(f[3 + i]);
    return g;
}

} // namespace Fen
