#include "platform/FileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Fen {

namespace {

FileWriteHook& Hook() {
    static FileWriteHook hook;
    return hook;
}

FileWriteFault Ask(FileWriteStep step, const std::string& path) {
    return Hook() ? Hook()(step, path) : FileWriteFault{};
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The bytes of the temporary file, then its data on the disk: 0 or the errno.
// `stopped` is set when the hook ended the "process" (the descriptor is closed then,
// as the kernel would close it).
int WriteAndSync(int fd, const std::string& path, const std::string& bytes, bool& stopped) {
    size_t done = 0;
    while (done < bytes.size()) {
        FileWriteFault f = Ask(FileWriteStep::Write, path);
        size_t wanted = std::min(bytes.size() - done, f.bytes);
        ssize_t n = wanted ? ::write(fd, bytes.data() + done, wanted) : 0;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += size_t(n);
        if (f.kind == FileWriteFault::Stop) return stopped = true, 0;
        if (f.kind == FileWriteFault::Fail) return f.error;
        if (n == 0) return EIO;  // a write that moves nothing would loop for ever
    }
    FileWriteFault f = Ask(FileWriteStep::Sync, path);
    if (f.kind == FileWriteFault::Stop) return stopped = true, 0;
    if (f.kind == FileWriteFault::Fail) return f.error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace

void SetFileWriteHook(FileWriteHook hook) { Hook() = std::move(hook); }

int WriteFileReplacing(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    FileWriteFault f = Ask(FileWriteStep::Open, path);
    if (f.kind == FileWriteFault::Stop) return kFileWriteStopped;
    if (f.kind == FileWriteFault::Fail) return f.error;
    // A temporary file left by a save that was killed is simply overwritten.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;

    bool stopped = false;
    int err = WriteAndSync(fd, path, bytes, stopped);
    if (!stopped) {
        f = Ask(FileWriteStep::Close, path);
        stopped = f.kind == FileWriteFault::Stop;
        // The descriptor is closed whatever the hook says; a failing close can mean
        // that the data never reached the disk (a full disk on some file systems).
        int closed = ::close(fd) == 0 ? 0 : errno;
        if (!err && !stopped) err = f.kind == FileWriteFault::Fail ? f.error : closed;
    } else {
        ::close(fd);
    }
    if (stopped) return kFileWriteStopped;

    if (!err) {
        f = Ask(FileWriteStep::Rename, path);
        if (f.kind == FileWriteFault::Stop) return kFileWriteStopped;
        if (f.kind == FileWriteFault::Fail) err = f.error;
        else if (::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    }
    if (err) {
        ::unlink(tmp.c_str());
        return err;
    }

    // The rename reaches the disk only with the folder's own entry. The new file is in
    // place whatever happens here, so a folder that cannot be flushed is no failure.
    f = Ask(FileWriteStep::SyncFolder, path);
    if (f.kind == FileWriteFault::Stop) return kFileWriteStopped;
    if (f.kind == FileWriteFault::None) {
        int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return 0;
}

} // namespace Fen
