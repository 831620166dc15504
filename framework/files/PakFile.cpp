/*
 * Holds one process-wide pointer to the active interface. Each pak_* call forwards to that
 * interface when one is set, and otherwise works on a plain stdio stream wrapped in a heap PFILE.
 * OpenDiskFile resolves the game path and refuses folders. pak_fwrite never goes through the
 * interface.
 */
#include "framework/files/PakFile.h"

#include <sys/stat.h>

#include <cstring>

#include "framework/files/PakInterfaceBase.h"
#include "platform/Folders.h"

namespace Fen {

namespace {
// All modules share one address space, so the slot is a plain global.
PakInterfaceBase* gActivePak = nullptr;
} // namespace

PakInterfaceBase* GetActivePakInterface() { return gActivePak; }

// Returning the old value lets a caller restore it after a temporary switch.
PakInterfaceBase* SetActivePakInterface(PakInterfaceBase* pak) {
    PakInterfaceBase* previous = gActivePak;
    gActivePak = pak;
    return previous;
}

PFILE* OpenDiskFile(const std::string& name, const char* mode) {
    std::FILE* stream = std::fopen(ResolvePath(name).c_str(), mode);
    if (!stream) return nullptr;
    struct stat st;
    if (fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {  // folders open on Linux
        std::fclose(stream);
        return nullptr;
    }
    // The caller owns the handle until pak_fclose deletes it.
    PFILE* f = new PFILE();
    f->mStream = stream;
    return f;
}

PFILE* pak_fopen(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    // With an interface set, it alone decides between archive and disk; there is no fallback here.
    if (PakInterfaceBase* pak = gActivePak) return pak->Open(name, mode);
    return OpenDiskFile(name, mode);
}

PFILE* pak_fopen(const std::string& name, const char* mode) { return pak_fopen(name.c_str(), mode); }

// Without an interface only disk files exist (an entry needs the interface that made it).

int pak_fclose(PFILE* file) {
    // While an interface is active, even handles opened before it was set are closed through it.
    if (PakInterfaceBase* pak = gActivePak) return pak->Close(file);
    if (!file) return EOF;
    // The handle is freed whether or not fclose succeeds; its result is passed on.
    int result = file->mStream ? std::fclose(file->mStream) : 0;
    delete file;
    return result;
}

int pak_fseek(PFILE* file, long offset, int origin) {
    if (PakInterfaceBase* pak = gActivePak) return pak->Seek(file, offset, origin);
    // A null handle or one without a stream gives -1, matching fseek's failure value.
    return file && file->mStream ? std::fseek(file->mStream, offset, origin) : -1;
}

long pak_ftell(PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->Tell(file);
    return file && file->mStream ? std::ftell(file->mStream) : -1;
}

size_t pak_fread(void* destination, size_t size, size_t count, PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->Read(destination, size, count, file);
    return file && file->mStream ? std::fread(destination, size, count, file->mStream) : 0;
}

int pak_fgetc(PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->GetChar(file);
    return file && file->mStream ? std::fgetc(file->mStream) : EOF;
}

int pak_ungetc(int c, PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->UngetChar(c, file);
    return file && file->mStream ? std::ungetc(c, file->mStream) : EOF;
}

char* pak_fgets(char* buffer, int size, PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->GetLine(buffer, size, file);
    return file && file->mStream && buffer && size > 0 ? std::fgets(buffer, size, file->mStream)
                                                       : nullptr;
}

int pak_feof(PFILE* file) {
    if (PakInterfaceBase* pak = gActivePak) return pak->AtEnd(file);
    // A null handle counts as at the end.
    return file && file->mStream ? std::feof(file->mStream) : 1;
}

size_t pak_fwrite(const void* source, size_t bytes, PFILE* file) {
    // Ignores the active interface; handles for archive entries have no stream and write 0 bytes.
    if (!file || !file->mStream || !source) return 0;
    return std::fwrite(source, 1, bytes, file->mStream);
}

} // namespace Fen
