/*
 * Walks a folder tree into a list of files, each with its disk path, stored name and size taken at
 * listing time. From that list it writes the archive: magic, version, one directory record per
 * file, an end marker, then every file's bytes in directory order. ScrambledWriter XORs each byte
 * with kPakScrambleKey before writing. The archive goes to a ".part" file first and is renamed
 * over the target only when every step succeeded.
 */
#include "framework/files/PakBuilder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/files/PakFormat.h"
#include "framework/files/ProcessLog.h"
#include "platform/Folders.h"

namespace Fen {

namespace {

// mSize, read when the folder is listed, fixes both the directory record and how many content
// bytes are written.
struct CollectedFile {
    std::string mDiskPath;
    std::string mName;  // as stored: backslash separators
    uint32_t mSize = 0;
};

// Depth first, a sub folder as soon as it is listed; names in byte order so that the same
// folder always gives the same archive.
void Collect(const std::string& diskFolder, const std::string& name,
             std::vector<CollectedFile>& files) {
    DIR* d = opendir(diskFolder.c_str());
    if (!d) {
        FEN_LOG_ERROR("Can't list folder: \"%s\"", diskFolder.c_str());
        return;
    }
    std::vector<std::string> children;
    while (dirent* e = readdir(d)) {
        std::string child = e->d_name;
        // Skips the self and parent entries, which would otherwise recurse forever.
        if (child != "." && child != "..") children.push_back(child);
    }
    closedir(d);
    std::sort(children.begin(), children.end());
    for (const auto& child : children) {
        std::string diskPath = diskFolder + "/" + child;
        std::string childName = name + "\\" + child;
        struct stat st;
        // stat follows symbolic links, so linked folders are descended too; entries that cannot be
        // stat'ed are skipped without a log line.
        if (stat(diskPath.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            Collect(diskPath, childName, files);
        } else if (S_ISREG(st.st_mode)) {
            // The stored length is a single byte, so 255 is the limit, prefix and separators
            // included.
            if (childName.size() > 255) {
                FEN_LOG_ERROR("Name too long for an archive, left out: \"%s\"", childName.c_str());
            } else if (uint64_t(st.st_size) > 0xFFFFFFFFull) {
                FEN_LOG_ERROR("File too large for an archive, left out: \"%s\"", childName.c_str());
            } else {
                files.push_back({diskPath, childName, uint32_t(st.st_size)});
            }
        }
    }
}

// Each write failure clears mOk and later writes go on, so the caller checks Ok once at the end.
class ScrambledWriter {
public:
    explicit ScrambledWriter(std::FILE* f) : mFile(f) {}
    void Bytes(const void* data, size_t n) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        uint8_t buf[8192];
        while (n > 0) {
            size_t chunk = std::min(n, sizeof buf);
            for (size_t i = 0; i < chunk; ++i) buf[i] = uint8_t(p[i] ^ kPakScrambleKey);
            if (std::fwrite(buf, 1, chunk, mFile) != chunk) mOk = false;
            p += chunk;
            n -= chunk;
        }
    }
    void Byte(uint8_t v) { Bytes(&v, 1); }
    void U32(uint32_t v) {
        // Little-endian: 0x12345678 is written as 78 56 34 12, before scrambling.
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    bool Ok() const { return mOk; }

private:
    std::FILE* mFile;
    bool mOk = true;
};

// Writes exactly `size` bytes of the file so that the data matches the directory even when
// the file changed or cannot be read after it was listed (missing bytes become zeros).
void WriteContent(ScrambledWriter& out, const CollectedFile& file) {
    std::FILE* in = std::fopen(file.mDiskPath.c_str(), "rb");
    // A file that cannot be opened is still written, as mSize zero bytes, so later offsets stay
    // correct.
    if (!in) FEN_LOG_ERROR("Can't read file for the archive: \"%s\"", file.mDiskPath.c_str());
    uint8_t buf[65536];
    uint64_t left = file.mSize;
    bool shortRead = false;
    while (left > 0) {
        size_t want = size_t(std::min<uint64_t>(left, sizeof buf));
        size_t got = in ? std::fread(buf, 1, want, in) : 0;
        if (got < want) {
            std::fill(buf + got, buf + want, 0);
            shortRead = true;
        }
        out.Bytes(buf, want);
        left -= want;
    }
    if (in) {
        // A short read is logged only when the file did open; bytes added after listing are never
        // read.
        if (shortRead) FEN_LOG_ERROR("File shrank while archived: \"%s\"", file.mDiskPath.c_str());
        std::fclose(in);
    }
}

// Trailing separators are dropped first: "a/b/" gives "b" and "Data\\" gives "Data", while "/"
// stays "/" because one character is always kept.
std::string LastComponent(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    size_t sep = p.find_last_of("/\\");
    return sep == std::string::npos ? p : p.substr(sep + 1);
}

} // namespace

bool BuildPakFromFolder(const std::string& folder, const std::string& archivePath,
                        const std::string& namePrefix) {
    std::string diskFolder = ResolvePath(folder);
    while (diskFolder.size() > 1 && diskFolder.back() == '/') diskFolder.pop_back();
    struct stat st;
    if (stat(diskFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        FEN_LOG_ERROR("Can't build archive: no folder \"%s\"", folder.c_str());
        return false;
    }
    std::vector<CollectedFile> files;
    // Folder "Data" holding "img/a.png" gives the stored name "Data\\img\\a.png".
    Collect(diskFolder, namePrefix.empty() ? LastComponent(folder) : namePrefix, files);

    // Written beside the target and renamed over it: a process that has the old archive
    // mapped keeps reading the old file instead of faulting on a truncated one.
    std::string target = ResolvePath(archivePath);
    std::string temporary = target + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        FEN_LOG_ERROR("Can't create archive: \"%s\"", archivePath.c_str());
        return false;
    }
    ScrambledWriter out(f);
    out.U32(kPakMagic);
    out.U32(kPakVersion);
    for (const auto& file : files) {
        // Each record is a zero byte, a one-byte name length, the name, the size, and two zero
        // words for the time; no offsets are written.
        out.Byte(0);
        out.Byte(uint8_t(file.mName.size()));
        out.Bytes(file.mName.data(), file.mName.size());
        out.U32(file.mSize);
        out.U32(0);  // file time, low and high
        out.U32(0);
    }
    out.Byte(kPakEndOfDirectory);
    for (const auto& file : files) WriteContent(out, file);
    bool ok = out.Ok();
    // fclose runs even after a failed write, because it sits to the left of &&.
    ok = std::fclose(f) == 0 && ok;
    // The rename happens only when all writes and the close succeeded; otherwise the ".part" file
    // is removed and any old archive is left as it was.
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        FEN_LOG_ERROR("Can't write archive: \"%s\"", archivePath.c_str());
    }
    return ok;
}

bool BuildPakFromFolder() { return BuildPakFromFolder("Data", "game.dat", "Data"); }

} // namespace Fen
