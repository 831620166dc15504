/*
 * Reports a failed save at most once per cause for the process: the errno value is sorted into a
 * cause, the cause is claimed in a mutex-guarded set, and only the first claimant logs and shows
 * the message box. Later failures of a claimed cause return silently until ResetSaveFailureReports
 * clears the set.
 */
#include "framework/files/SaveFailure.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "framework/files/ProcessLog.h"

namespace Fen {

namespace {

enum class Cause { DiskFull, ReadOnly, Other };

// ENOSPC and EDQUOT read as a full disk; EROFS, EACCES and EPERM read as a folder that cannot be
// written; any other value, including zero or negatives, is Other.
Cause CauseOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Cause::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return Cause::ReadOnly;
    default: return Cause::Other;
    }
}

std::mutex& ReportedMutex() {
    static std::mutex m;
    return m;
}

std::set<Cause>& Reported() {
    static std::set<Cause> causes;
    return causes;
}

std::string MessageFor(Cause cause, const std::string& path, int error) {
    const std::string file = "\"" + path + "\"";
    switch (cause) {
    case Cause::DiskFull:
        return "The disk is full: " + file +
               " could not be saved. The game goes on and saves again once there is room.";
    case Cause::ReadOnly:
        return "The folder of " + file +
               " cannot be written, so it could not be saved. The game goes on, but nothing is "
               "saved until the folder can be written.";
    case Cause::Other: break;
    }
    return file + " could not be saved (" + std::strerror(error) +
           "). The game goes on and tries again at the next save.";
}

} // namespace

void ReportSaveFailure(const std::string& path, int error, const SaveFailureBox& box) {
    Cause cause = CauseOf(error);
    {
        std::lock_guard<std::mutex> lock(ReportedMutex());
        // insert() returns false in .second when the cause is already in the set, so only the
        // first thread to report a cause goes on to log it.
        if (!Reported().insert(cause).second) return;
    }
    // A non-positive error has no errno text, so the log says "stopped" instead.
    FEN_LOG_ERROR("Can't write file: \"%s\" (%s)", path.c_str(),
                  error > 0 ? std::strerror(error) : "stopped");
    // With an empty box the failure is only logged.
    if (box) box("Can't save", MessageFor(cause, path, error));
}

void ResetSaveFailureReports() {
    std::lock_guard<std::mutex> lock(ReportedMutex());
    Reported().clear();
}

} // namespace Fen
