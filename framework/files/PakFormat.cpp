/*
 * Parses the directory of an archive held in memory. PakReader walks the bytes with a
 * bounds-checked cursor and unscrambles each field as it reads it. ParsePakDirectory reads the
 * header, then one record per entry, until a record whose flags byte carries the end mark. Entry
 * starts are first counted from the end of the directory. They are made absolute only once that
 * end is known and the total of all sizes has been checked against the buffer.
 */
#include "framework/files/PakFormat.h"

namespace Fen {

namespace {

// Reads scrambled little-endian fields, refusing to step past the end.
class PakReader {
public:
    PakReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // Each field byte is XOR-ed with kPakScrambleKey as it is read, so callers see plain values;
    // on false the position is left where it was.
    bool Byte(uint8_t& v) {
        if (mPos + 1 > mSize) return false;
        v = uint8_t(mData[mPos++] ^ kPakScrambleKey);
        return true;
    }
    bool U32(uint32_t& v) {
        if (mPos + 4 > mSize) return false;
        v = 0;
        // Little-endian: unscrambled bytes 01 02 03 04 give 0x04030201.
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(mData[mPos + i] ^ kPakScrambleKey)) << (8 * i);
        mPos += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t lo, hi;
        if (!U32(lo) || !U32(hi)) return false;
        // The low word is stored first.
        v = uint64_t(hi) << 32 | lo;
        return true;
    }
    bool Text(size_t n, std::string& s) {
        if (mPos + n > mSize) return false;
        s.resize(n);
        UnscramblePakBytes(mData + mPos, reinterpret_cast<uint8_t*>(s.data()), n);
        mPos += n;
        return true;
    }
    size_t Position() const { return mPos; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

} // namespace

bool ParsePakDirectory(const uint8_t* data, size_t size, std::vector<PakDirectoryEntry>& entries,
                       std::string& error) {
    entries.clear();
    PakReader in(data, size);
    uint32_t magic = 0, version = 0;
    if (!in.U32(magic) || magic != kPakMagic) {
        error = "not an archive (wrong magic)";
        return false;
    }
    if (!in.U32(version) || version != kPakVersion) {
        error = "unsupported archive version";
        return false;
    }
    uint64_t offset = 0;
    for (;;) {
        uint8_t flags = 0;
        if (!in.Byte(flags)) {
            error = "directory is cut short";
            entries.clear();
            return false;
        }
        if (flags & kPakEndOfDirectory) break;
        PakDirectoryEntry e;
        uint8_t nameLength = 0;
        uint32_t entrySize = 0;
        if (!in.Byte(nameLength) || !in.Text(nameLength, e.mName) || !in.U32(entrySize) ||
            !in.U64(e.mFileTime)) {
            error = "directory is cut short";
            entries.clear();
            return false;
        }
        // The offset counts from the end of the directory, which is not known until the end-mark
        // record has been read.
        e.mStart = uint32_t(offset);  // made absolute below
        e.mSize = entrySize;
        offset += entrySize;
        entries.push_back(std::move(e));
    }
    uint64_t dataStart = in.Position();
    // Example: records ending at byte 60 with sizes 10 and 20 give starts 60 and 70 and need 90
    // bytes within size; the second limit keeps every absolute start within uint32_t.
    if (dataStart + offset > size || dataStart + offset > 0xFFFFFFFFull) {
        error = "entry data runs past the end of the archive";
        entries.clear();
        return false;
    }
    for (auto& e : entries) e.mStart = uint32_t(e.mStart + dataStart);
    return true;
}

} // namespace Fen
