#pragma once
// The file handle of the data layer and the stdio-like functions every module reads data
// files with. They go through the process's active PakInterface (archive entries first,
// then the disk) and straight to the disk when there is none.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/files/PakEntry.h"

namespace Fen {

class PakInterfaceBase;

// Exactly one of mEntry and mStream is set. The entry is shared so that a later mount
// replacing the table's record never pulls it from under an open file.
struct PFILE {
    std::shared_ptr<const PakEntry> mEntry;
    int32_t mPosition = 0;  // read position inside the entry
    std::FILE* mStream = nullptr;
};

// The process-wide slot: the interface the pak_* functions use, or none.
PakInterfaceBase* GetActivePakInterface();
// Returns the interface that was active before.
PakInterfaceBase* SetActivePakInterface(PakInterfaceBase* pak);

PFILE* pak_fopen(const char* name, const char* mode);
PFILE* pak_fopen(const std::string& name, const char* mode);
int pak_fclose(PFILE* file);
int pak_fseek(PFILE* file, long offset, int origin);
long pak_ftell(PFILE* file);
size_t pak_fread(void* destination, size_t size, size_t count, PFILE* file);
int pak_fgetc(PFILE* file);
int pak_ungetc(int c, PFILE* file);
char* pak_fgets(char* buffer, int size, PFILE* file);
int pak_feof(PFILE* file);
// Writes only to files opened on disk; nothing for archive entries.
size_t pak_fwrite(const void* source, size_t bytes, PFILE* file);

// The disk side shared by the interface and the functions without one: the game path
// goes through ResolvePath.
PFILE* OpenDiskFile(const std::string& name, const char* mode);

} // namespace Fen
