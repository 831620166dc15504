#pragma once
// The data layer: a table of the files inside mounted archives, answered before the disk.
// Archives are mapped read-only and checked whole when mounted; mounting may happen while
// another thread opens files (the table is guarded by a shared mutex).
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "framework/files/PakInterfaceBase.h"

namespace Fen {

class PakInterface : public PakInterfaceBase {
public:
    // Becomes the active interface when none is active yet.
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Maps the archive and enters its files; entries of a later archive replace
    // same-named ones. A broken archive is refused whole (false, one log line).
    bool MountArchive(const std::string& path);

    // The archive entry a name finds, or none (the disk is not consulted).
    std::shared_ptr<const PakEntry> FindEntry(const std::string& name) const;
    size_t EntryCount() const;

    PFILE* OpenWide(const wchar_t* name, const wchar_t* mode) override;
    PFILE* Open(const char* name, const char* mode) override;
    int Close(PFILE* file) override;
    int Seek(PFILE* file, long offset, int origin) override;
    long Tell(PFILE* file) override;
    size_t Read(void* destination, size_t size, size_t count, PFILE* file) override;
    int GetChar(PFILE* file) override;
    int UngetChar(int c, PFILE* file) override;
    wchar_t* GetLineWide(wchar_t* buffer, int size, PFILE* file) override;
    char* GetLine(char* buffer, int size, PFILE* file) override;
    int AtEnd(PFILE* file) override;
    PakFindHandle FindFirst(const char* pattern, PakFindData* data) override;
    bool FindNext(PakFindHandle handle, PakFindData* data) override;
    bool FindClose(PakFindHandle handle) override;

private:
    // The next archive entry after `state`'s last key that matches its pattern.
    bool NextArchiveMatch(PakFindState* state, PakFindData* data);

    mutable std::shared_mutex mMutex;
    std::vector<std::unique_ptr<PakMapping>> mMappings;
    std::map<std::string, std::shared_ptr<const PakEntry>> mTable;  // by normalised name
};

// The game's interface, created before main() runs; it claims the process-wide slot.
PakInterface& GamePakInterface();

} // namespace Fen
