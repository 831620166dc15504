#pragma once
// The archive file: a header (magic, version), directory records and then the data of all
// entries, every byte XOR-ed with one key. `ParsePakDirectory` reads and checks the
// directory of a whole archive held in memory; it never reads outside the bytes given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

constexpr uint32_t kPakMagic = 0xBAC04AC0u;
constexpr uint32_t kPakVersion = 0;
constexpr uint8_t kPakScrambleKey = 0xF7;
constexpr uint8_t kPakEndOfDirectory = 0x80;

struct PakDirectoryEntry {
    std::string mName;       // as stored, letter case included
    uint64_t mFileTime = 0;  // 100-ns units since 1601-01-01
    uint32_t mStart = 0;     // from the start of the archive
    uint32_t mSize = 0;
};

// Fills `entries` in directory order. False with `error` set when the header is wrong,
// the directory is cut short or an entry's data lies outside the archive.
bool ParsePakDirectory(const uint8_t* data, size_t size, std::vector<PakDirectoryEntry>& entries,
                       std::string& error);

inline void UnscramblePakBytes(const uint8_t* src, uint8_t* dst, size_t count) {
    for (size_t i = 0; i < count; ++i) dst[i] = uint8_t(src[i] ^ kPakScrambleKey);
}

} // namespace Fen
