/*
 * Finds the user's data folder and the executable's folder, creates chains of folders, and maps
 * game paths with backslashes and wrong letter case onto real files by scanning each folder. One
 * running instance is marked by a non-blocking exclusive flock; the descriptor stays open in the
 * lock object until Release or destruction.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace Fen {

std::string GetUserAppDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    return "";
}

std::string GetCommonAppDataFolder() { return GetUserAppDataFolder(); }

std::string GetExecutableFolder() {
    std::vector<char> buf(4096);
    // readlink adds no terminator, and n <= 0 covers failure. The folder is everything before the
    // last slash, or "/" for a file at the root.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    std::string path(buf.data(), size_t(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ChangeWorkingFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

bool CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string p;
    // The loop runs one step past the end, which counts as a separator, so the last component is
    // created too. mkdir failures such as an existing folder are ignored because only the final
    // stat decides. Example: "a\\b" makes "a", then "a/b".
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            if (!p.empty() && p != "/") mkdir(p.c_str(), 0755);
            if (i < path.size()) p += '/';
        } else {
            p += path[i];
        }
    }
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

std::string ResolvePath(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    // The exact path is tried first, so the directory scan runs only on a miss.
    if (p.empty() || Exists(p)) return p;

    // Walk the components, matching each without regard to letter case.
    std::string result;
    size_t i = 0;
    // An absolute path keeps its root; a relative one is scanned from the working folder ".".
    if (p[0] == '/') {
        result = "/";
        i = 1;
    }
    while (i <= p.size()) {
        size_t end = p.find('/', i);
        if (end == std::string::npos) end = p.size();
        std::string comp = p.substr(i, end - i);
        if (!comp.empty()) {
            std::string candidate = result.empty() ? comp : (result.back() == '/' ? result + comp : result + "/" + comp);
            // ".", ".." and components that exist as typed are kept. Otherwise the first entry
            // equal without regard to case replaces the component. With no match it stays as
            // typed, and later components are then looked up under that folder. Example:
            // "Data/GUI" with "data/gui" on disk gives "data/gui".
            if (comp != "." && comp != ".." && !Exists(candidate)) {
                std::string dirPath = result.empty() ? "." : result;
                if (DIR* d = opendir(dirPath.c_str())) {
                    while (dirent* e = readdir(d)) {
                        if (strcasecmp(e->d_name, comp.c_str()) == 0) {
                            candidate = result.empty() ? std::string(e->d_name)
                                        : (result.back() == '/' ? result + e->d_name
                                                                : result + "/" + e->d_name);
                            break;
                        }
                    }
                    closedir(d);
                }
            }
            result = candidate;
        }
        if (end == p.size()) break;
        i = end + 1;
    }
    // A trailing slash in the input is kept in the result.
    if (!p.empty() && p.back() == '/' && (result.empty() || result.back() != '/')) result += '/';
    return result;
}

bool FileExists(const std::string& path) { return Exists(ResolvePath(path)); }

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire(const std::string& path) {
    Release();
    mFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // When the lock file cannot be opened, Acquire reports success with mFd at -1, so Release has
    // nothing to undo.
    if (mFd < 0) return true;  // no lock possible: behave as the only instance
    // LOCK_NB makes a held lock fail at once instead of waiting. The descriptor is closed so that
    // a failed Acquire holds nothing.
    if (flock(mFd, LOCK_EX | LOCK_NB) != 0) {
        close(mFd);
        mFd = -1;
        return false;
    }
    return true;
}

void InstanceLock::Release() {
    if (mFd >= 0) {
        flock(mFd, LOCK_UN);
        close(mFd);
        mFd = -1;
    }
}

} // namespace Fen
