#pragma once
// The stdio-like operations of the data layer, plus a wildcard search over the archives
// and the disk. PakInterface is the one implementation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/files/PakFile.h"

namespace Fen {

constexpr uint32_t kPakAttributeFolder = 0x10;

struct PakFindData {
    uint32_t mAttributes = 0;  // kPakAttributeFolder for folders found on disk
    std::string mFileName;     // the part after the last separator
    uint32_t mFileSize = 0;
    uint64_t mCreationTime = 0;  // 100-ns units since 1601-01-01
    uint64_t mAccessTime = 0;
    uint64_t mWriteTime = 0;
};

struct PakFindState;
using PakFindHandle = PakFindState*;
constexpr PakFindHandle kInvalidPakFind = nullptr;

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;

    // Wide names are not supported: always no file.
    virtual PFILE* OpenWide(const wchar_t* name, const wchar_t* mode) = 0;
    virtual PFILE* Open(const char* name, const char* mode) = 0;
    virtual int Close(PFILE* file) = 0;
    // origin: 0 from the start, 1 from the position, 2 from the end.
    virtual int Seek(PFILE* file, long offset, int origin) = 0;
    virtual long Tell(PFILE* file) = 0;
    virtual size_t Read(void* destination, size_t size, size_t count, PFILE* file) = 0;
    virtual int GetChar(PFILE* file) = 0;
    virtual int UngetChar(int c, PFILE* file) = 0;
    // Not supported: returns the buffer untouched.
    virtual wchar_t* GetLineWide(wchar_t* buffer, int size, PFILE* file) = 0;
    virtual char* GetLine(char* buffer, int size, PFILE* file) = 0;
    virtual int AtEnd(PFILE* file) = 0;
    virtual PakFindHandle FindFirst(const char* pattern, PakFindData* data) = 0;
    virtual bool FindNext(PakFindHandle handle, PakFindData* data) = 0;
    virtual bool FindClose(PakFindHandle handle) = 0;
};

} // namespace Fen
