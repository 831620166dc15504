#pragma once
// Little-endian records of the binary level and data-block forms, read and written through
// the file layer. Every read is checked against the end of the file: a short read fails and
// leaves the reader failed, so a truncated file can never be read past its end.
#include <cstdint>
#include <string>

#include "framework/files/Guid.h"
#include "framework/files/PakFile.h"

namespace Fen {

// Binary strings are a 32-bit length and that many bytes; longer ones are refused.
constexpr uint32_t kMaxBinaryString = 4096;

class BinaryReader {
public:
    explicit BinaryReader(PFILE* file) : mFile(file) {}

    bool ReadU32(uint32_t& v);
    bool ReadI32(int32_t& v);
    bool ReadFloat(float& v);
    bool ReadByte(uint8_t& v);
    bool ReadString(std::string& s);
    bool ReadGuid(Guid& g);
    bool Failed() const { return mFailed; }

private:
    bool ReadBytes(void* out, size_t n);
    PFILE* mFile;
    bool mFailed = false;
};

class BinaryWriter {
public:
    explicit BinaryWriter(PFILE* file) : mFile(file) {}

    bool WriteU32(uint32_t v);
    bool WriteI32(int32_t v) { return WriteU32(uint32_t(v)); }
    bool WriteFloat(float v);
    bool WriteByte(uint8_t v) { return WriteBytes(&v, 1); }
    bool WriteString(const std::string& s);
    bool WriteGuid(const Guid& g);
    bool Failed() const { return mFailed; }

private:
    bool WriteBytes(const void* in, size_t n);
    PFILE* mFile;
    bool mFailed = false;
};

} // namespace Fen
