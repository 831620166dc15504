#pragma once
// A 128-bit type identifier and its text form "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX": the
// 32-bit field, the two 16-bit fields, then the eight bytes in storage order.
#include <cstdint>
#include <string>

namespace Fen {

struct Guid {
    uint32_t mData1 = 0;
    uint16_t mData2 = 0;
    uint16_t mData3 = 0;
    uint8_t mData4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    bool IsZero() const;
    bool operator==(const Guid& other) const;
    bool operator!=(const Guid& other) const { return !(*this == other); }
    bool operator<(const Guid& other) const;
};

// Always 36 characters, upper-case digits.
std::string GuidToString(const Guid& guid);
// Either case; fields that cannot be read stay 0.
Guid GuidFromString(const std::string& text);

} // namespace Fen
