/*
 * Every value passes through ReadBytes or WriteBytes, and multi-byte numbers are built byte by
 * byte in little-endian order whatever the host order. Failure is sticky: once a call fails, every
 * later call on the same reader or writer fails too, so callers may check Failed once at the end.
 */
#include "src/game/BinaryRecord.h"

#include <cstring>
#include <vector>

#include "framework/files/ProcessLog.h"

namespace Fen {

bool BinaryReader::ReadBytes(void* out, size_t n) {
    if (mFailed || !mFile) return mFailed = true, false;
    // A zero-length read succeeds without touching the file, but only when nothing has failed
    // before.
    if (n == 0) return true;
    if (pak_fread(out, 1, n, mFile) != n) mFailed = true;
    return !mFailed;
}

bool BinaryReader::ReadU32(uint32_t& v) {
    uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    // Example: the bytes 01 02 00 00 give 0x00000201, that is 513.
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool BinaryReader::ReadI32(int32_t& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    v = int32_t(u);
    return true;
}

bool BinaryReader::ReadFloat(float& v) {
    uint32_t u;
    if (!ReadU32(u)) return false;
    // A bit copy: the four bytes are taken as the float's own representation, not converted from
    // an integer value.
    std::memcpy(&v, &u, 4);
    return true;
}

bool BinaryReader::ReadByte(uint8_t& v) { return ReadBytes(&v, 1); }

bool BinaryReader::ReadString(std::string& s) {
    uint32_t n;
    if (!ReadU32(n)) return false;
    // An over-long length fails before anything is allocated or any of the string's bytes are
    // read.
    if (n > kMaxBinaryString) {
        FEN_LOG_ERROR("Binary string of %u bytes is longer than %u", n, kMaxBinaryString);
        mFailed = true;
        return false;
    }
    std::vector<char> bytes(n);
    if (!ReadBytes(bytes.data(), n)) return false;
    s.assign(bytes.begin(), bytes.end());
    return true;
}

bool BinaryReader::ReadGuid(Guid& g) {
    uint8_t b[16];
    if (!ReadBytes(b, 16)) return false;
    g.mData1 = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    g.mData2 = uint16_t(b[4] | b[5] << 8);
    g.mData3 = uint16_t(b[6] | b[7] << 8);
    // Only the first three fields are assembled little-endian; the last eight bytes keep their
    // stream order.
    std::memcpy(g.mData4, b + 8, 8);
    return true;
}

bool BinaryWriter::WriteBytes(const void* in, size_t n) {
    if (mFailed || !mFile) return mFailed = true, false;
    if (n && pak_fwrite(in, n, mFile) != n) mFailed = true;
    return !mFailed;
}

bool BinaryWriter::WriteU32(uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return WriteBytes(b, 4);
}

bool BinaryWriter::WriteFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return WriteU32(u);
}

bool BinaryWriter::WriteString(const std::string& s) {
    // A refused string writes nothing at all, not even its length.
    if (s.size() > kMaxBinaryString) return mFailed = true, false;
    return WriteU32(uint32_t(s.size())) && WriteBytes(s.data(), s.size());
}

bool BinaryWriter::WriteGuid(const Guid& g) {
    uint8_t b[16] = {uint8_t(g.mData1), uint8_t(g.mData1 >> 8), uint8_t(g.mData1 >> 16),
                     uint8_t(g.mData1 >> 24), uint8_t(g.mData2), uint8_t(g.mData2 >> 8),
                     uint8_t(g.mData3), uint8_t(g.mData3 >> 8)};
    std::memcpy(b + 8, g.mData4, 8);
    return WriteBytes(b, 16);
}

} // namespace Fen
