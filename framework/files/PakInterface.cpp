/*
 * Serves stdio-like reads from mounted archives and passes everything else to disk files.
 * MountArchive maps an archive, has its directory checked, and enters each record into a
 * name-keyed table under an exclusive lock; FindEntry looks names up under a shared lock. An
 * archive PFILE holds a shared pointer to its entry plus a position, and each read unscrambles
 * bytes straight from the mapping. A disk PFILE holds a stdio stream, and every operation branches
 * on which of the two is set. Mappings stay until the interface is destroyed.
 */
#include "framework/files/PakInterface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "framework/files/PakFormat.h"
#include "framework/files/PakName.h"
#include "framework/files/ProcessLog.h"
#include "platform/Folders.h"

namespace Fen {

namespace {

// Only these three exact strings count as reads; any other mode, such as "r+" or "wb", skips the
// archives and goes straight to the disk.
bool IsReadMode(const char* mode) {
    return !std::strcmp(mode, "r") || !std::strcmp(mode, "rb") || !std::strcmp(mode, "rt");
}

// Maps the whole file read-only. None when it is missing (`error` stays empty) or cannot
// be mapped (`error` says why).
std::unique_ptr<PakMapping> MapFile(const std::string& path, std::string& error) {
    std::string diskPath = ResolvePath(path);
    int fd = open(diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a readable file";
    } else if (st.st_size <= 0) {
        error = "empty file";
    }
    // When a check has already failed, mmap is not attempted and MAP_FAILED is used, so both
    // failures share the exit below.
    void* base = error.empty() ? mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                               : MAP_FAILED;
    close(fd);  // the mapping keeps the file
    if (base == MAP_FAILED) {
        if (error.empty()) error = "can't map the file";
        return nullptr;
    }
    auto m = std::make_unique<PakMapping>();
    m->mPath = path;
    m->mBase = static_cast<const uint8_t*>(base);
    m->mSize = size_t(st.st_size);
    return m;
}

bool FileIsMapped(const PakMapping& m) { return m.mBase != nullptr && m.mSize > 0; }

} // namespace

PakInterface& GamePakInterface() {
    // Never destroyed: modules may still read files while static objects are destroyed.
    static PakInterface* pak = new PakInterface();
    return *pak;
}

// The game's interface exists before main() and so serves every module.
[[maybe_unused]] static PakInterface& sGamePak = GamePakInterface();

PakInterface::PakInterface() {
    if (!GetActivePakInterface()) SetActivePakInterface(this);
}

PakInterface::~PakInterface() {
    if (GetActivePakInterface() == this) SetActivePakInterface(nullptr);
    // Entries point into these mappings, so they are released only here, together with the
    // interface.
    for (auto& m : mMappings)
        if (FileIsMapped(*m)) munmap(const_cast<uint8_t*>(m->mBase), m->mSize);
}

bool PakInterface::MountArchive(const std::string& path) {
    std::string error;
    std::unique_ptr<PakMapping> mapping = MapFile(path, error);
    if (!mapping) {
        // A missing archive is not an error: loose files serve.
        if (!error.empty()) FEN_LOG_ERROR("Archive refused: \"%s\" (%s)", path.c_str(), error.c_str());
        return false;
    }
    std::vector<PakDirectoryEntry> directory;
    if (!ParsePakDirectory(mapping->mBase, mapping->mSize, directory, error)) {
        FEN_LOG_ERROR("Archive refused: \"%s\" (%s)", path.c_str(), error.c_str());
        // The mapping is released here because it has not yet been handed to mMappings; on success
        // the destructor does this step.
        munmap(const_cast<uint8_t*>(mapping->mBase), mapping->mSize);
        return false;
    }
    // The exclusive lock covers both the mapping list and the table, so a concurrent FindEntry
    // sees either none or all of this archive's entries.
    std::unique_lock<std::shared_mutex> lock(mMutex);
    const PakMapping* m = mapping.get();
    mMappings.push_back(std::move(mapping));
    for (auto& d : directory) {
        auto e = std::make_shared<PakEntry>();
        e->mMapping = m;
        e->mFileTime = d.mFileTime;
        e->mStart = d.mStart;
        e->mSize = d.mSize;
        std::string key = d.mName;
        // Only ASCII letters are upper-cased; the stored name keeps its case for search results.
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        e->mName = std::move(d.mName);
        // Assignment replaces an entry of the same key from an earlier archive; files already open
        // keep the old entry alive through their shared pointer, and its mapping stays in
        // mMappings.
        mTable[key] = std::move(e);
    }
    return true;
}

std::shared_ptr<const PakEntry> PakInterface::FindEntry(const std::string& name) const {
    // The name is normalised before the lock is taken, since normalising may call getcwd.
    std::string key = NormalizePakName(name);
    std::shared_lock<std::shared_mutex> lock(mMutex);
    auto it = mTable.find(key);
    return it == mTable.end() ? nullptr : it->second;
}

size_t PakInterface::EntryCount() const {
    std::shared_lock<std::shared_mutex> lock(mMutex);
    return mTable.size();
}

PFILE* PakInterface::OpenWide(const wchar_t*, const wchar_t*) { return nullptr; }

PFILE* PakInterface::Open(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    if (IsReadMode(mode)) {
        // A read-mode name missing from the table falls through to the disk below.
        if (auto entry = FindEntry(name)) {
            PFILE* f = new PFILE();
            f->mEntry = std::move(entry);
            return f;
        }
    }
    return OpenDiskFile(name, mode);
}

int PakInterface::Close(PFILE* file) {
    if (!file) return -1;
    int result = 0;
    // An archive file owns no stream, so closing it only frees the PFILE and yields 0.
    if (file->mStream) result = std::fclose(file->mStream);
    delete file;
    return result;
}

int PakInterface::Seek(PFILE* file, long offset, int origin) {
    if (!file) return -1;
    if (file->mStream) return std::fseek(file->mStream, offset, origin);
    // The position is clamped to 0..size, and any other origin leaves it as is; e.g. with size
    // 100, SEEK_END -10 gives 90, then SEEK_CUR 500 gives 100. The result is 0 in every case.
    int64_t size = file->mEntry->mSize;
    int64_t pos = file->mPosition;
    if (origin == SEEK_SET) pos = offset;
    else if (origin == SEEK_CUR) pos += offset;
    else if (origin == SEEK_END) pos = size + offset;
    file->mPosition = int32_t(std::clamp<int64_t>(pos, 0, size));
    return 0;
}

long PakInterface::Tell(PFILE* file) {
    if (!file) return -1;
    if (file->mStream) return std::ftell(file->mStream);
    return file->mPosition;
}

size_t PakInterface::Read(void* destination, size_t size, size_t count, PFILE* file) {
    if (!file || !destination) return 0;
    if (file->mStream) return std::fread(destination, size, count, file->mStream);
    if (size == 0 || count == 0) return 0;
    const PakEntry& e = *file->mEntry;
    // The position never exceeds mSize, because Seek clamps it and every read stops at the end, so
    // this cannot wrap.
    uint64_t left = uint64_t(e.mSize) - uint64_t(file->mPosition);
    uint64_t wanted = 0;
    // An overflowing size*count reads the rest of the entry. Example: size 4, count 3, 5 bytes
    // left: 5 bytes are copied, the position advances by 5, and 1 whole element is reported.
    uint64_t bytes = __builtin_mul_overflow(uint64_t(size), uint64_t(count), &wanted)
                         ? left
                         : std::min(wanted, left);
    UnscramblePakBytes(e.Data() + file->mPosition, static_cast<uint8_t*>(destination), size_t(bytes));
    file->mPosition += int32_t(bytes);
    return size_t(bytes / size);
}

int PakInterface::GetChar(PFILE* file) {
    if (!file) return EOF;
    if (file->mStream) return std::fgetc(file->mStream);
    const PakEntry& e = *file->mEntry;
    // Carriage returns are skipped, so a CRLF pair yields only '\n'; the byte is returned as
    // 0..255, so 0xFF never equals EOF.
    while (uint32_t(file->mPosition) < e.mSize) {
        uint8_t c = uint8_t(e.Data()[file->mPosition++] ^ kPakScrambleKey);
        if (c != '\r') return c;
    }
    return EOF;
}

int PakInterface::UngetChar(int c, PFILE* file) {
    if (!file) return EOF;
    if (file->mStream) return std::ungetc(c, file->mStream);
    // The character is not stored: the next read delivers the byte at the new position.
    if (file->mPosition > 0) --file->mPosition;
    return c;
}

wchar_t* PakInterface::GetLineWide(wchar_t* buffer, int, PFILE*) { return buffer; }

char* PakInterface::GetLine(char* buffer, int size, PFILE* file) {
    if (!file || !buffer || size <= 0) return nullptr;
    if (file->mStream) return std::fgets(buffer, size, file->mStream);
    const PakEntry& e = *file->mEntry;
    // Null only when nothing is left; a buffer of size 1 returns an empty string without moving
    // the position.
    if (uint32_t(file->mPosition) >= e.mSize) return nullptr;
    int stored = 0;
    // Example: bytes "ab\r\ncd" with size 10 give "ab\n" and leave the position at "cd"; with size
    // 3 they give "ab" and stop before the '\r'.
    while (stored < size - 1 && uint32_t(file->mPosition) < e.mSize) {
        char c = char(e.Data()[file->mPosition++] ^ kPakScrambleKey);
        if (c == '\r') continue;
        buffer[stored++] = c;
        if (c == '\n') break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int PakInterface::AtEnd(PFILE* file) {
    if (!file) return 1;
    if (file->mStream) return std::feof(file->mStream);
    // Reports the end as soon as the position reaches the entry size, without needing a failed
    // read first as feof does.
    return uint32_t(file->mPosition) >= file->mEntry->mSize ? 1 : 0;
}

} // namespace Fen
