/*
 * Thin POSIX wrappers for file access: reading a whole file, listing a folder and deleting a file,
 * with failures reported through the return value.
 */
#include "src/progress/ProfileFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/files/ProcessLog.h"

namespace Fen {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // O_CLOEXEC keeps the descriptor from being inherited by any child process.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[16384];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is retried instead of being treated as an error.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;  // also a folder of that name
        if (n <= 0) break;
        bytes.append(buf, size_t(n));
    }
    ::close(fd);
    // After an error the partly read bytes are dropped, so the caller never sees a truncated file.
    if (!ok) bytes.clear();
    return ok;
}

std::set<std::string> ListFolder(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    // readdir returns names in no fixed order; the set sorts them and removes duplicates.
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
    return names;
}

bool RemoveFile(const std::string& path) {
    // A file that is already missing counts as deleted, so deleting it twice is harmless.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    FEN_LOG_ERROR("Can't delete file: \"%s\" (%s)", path.c_str(), std::strerror(errno));
    return false;
}

} // namespace Fen
