#pragma once
// One mounted archive file (mapped read-only for the life of its interface) and one file
// inside it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fen {

struct PakMapping {
    std::string mPath;
    const uint8_t* mBase = nullptr;  // the mapped view of the whole archive
    size_t mSize = 0;
};

struct PakEntry {
    const PakMapping* mMapping = nullptr;
    std::string mName;       // as stored in the archive, letter case included
    uint64_t mFileTime = 0;  // 100-ns units since 1601-01-01
    uint32_t mStart = 0;     // checked at mount: mStart + mSize lies inside the mapping
    uint32_t mSize = 0;

    const uint8_t* Data() const { return mMapping->mBase + mStart; }
};

} // namespace Fen
