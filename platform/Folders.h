#pragma once
// Folders and paths: where the program and the user's data live, and how the game's
// backslash paths find files on this file system.
#include <string>

namespace Fen {

// The per-user application-data folder ($XDG_DATA_HOME or ~/.local/share); "" when none.
std::string GetUserAppDataFolder();
// The per-machine application-data folder (here the same place as the per-user one).
std::string GetCommonAppDataFolder();
// The folder of the running executable, ending without a slash.
std::string GetExecutableFolder();
bool ChangeWorkingFolder(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);

// Turns a game path ("data\\gui\\Loading\\layers.ini") into a path on disk: backslashes
// become slashes and, when the exact path does not exist, each component is matched
// without regard to letter case. Returns the converted path even when nothing matches.
std::string ResolvePath(const std::string& path);
bool FileExists(const std::string& path);  // after ResolvePath

// Single-instance lock: true when this process got the lock; false when another holds it.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool Acquire(const std::string& path);
    void Release();

private:
    int mFd = -1;
};

} // namespace Fen
