#pragma once
// Saving a whole file so that the save stopped at any moment (a crash, a kill, a power
// cut, a full disk) leaves the old file or the new one, never a mix. Every file the game
// saves in the user's folders (profiles, settings.ini, settings.reg) is written here.
#include <cstddef>
#include <functional>
#include <string>

namespace Fen {

// Writes `bytes` to `path` + ".tmp", flushes it to the disk, closes it, renames it over
// `path` and flushes the folder so that the rename lasts too. Returns 0, or the errno of
// the step that failed; the old file is then untouched and the temporary file removed.
int WriteFileReplacing(const std::string& path, const std::string& bytes);

// Test seam: every system call of WriteFileReplacing asks the hook first, so a test can
// fail any of them or end the "process" at any of them.
enum class FileWriteStep { Open, Write, Sync, Close, Rename, SyncFolder };

struct FileWriteFault {
    enum Kind { None, Fail, Stop };
    Kind kind = None;
    int error = 0;               // Fail: the errno the call reports
    size_t bytes = size_t(-1);   // Write: how many bytes reach the file before the fault
};

// Stop: nothing after the step runs (no clean-up, no rename), as when the process is
// killed there; WriteFileReplacing then returns kFileWriteStopped.
constexpr int kFileWriteStopped = -1;

// `path` is the file being saved (not the temporary one).
using FileWriteHook = std::function<FileWriteFault(FileWriteStep step, const std::string& path)>;
// Null removes the hook.
void SetFileWriteHook(FileWriteHook hook);

} // namespace Fen
