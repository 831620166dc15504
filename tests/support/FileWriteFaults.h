#pragma once
// Fault injection into the saves of the user's files (WriteFileReplacing): record the
// steps one save makes, then fail or end the "process" at any one of them; and a scope
// in which the file permissions hold even for root.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileWrite.h"

namespace FenTest {

using Fen::FileWriteFault;
using Fen::FileWriteStep;

inline const char* StepName(FileWriteStep step) {
    switch (step) {
    case FileWriteStep::Open: return "open";
    case FileWriteStep::Write: return "write";
    case FileWriteStep::Sync: return "fsync";
    case FileWriteStep::Close: return "close";
    case FileWriteStep::Rename: return "rename";
    case FileWriteStep::SyncFolder: return "fsync folder";
    }
    return "?";
}

// The steps one save asked for, in order, and the file each one saved.
struct SaveSteps {
    std::vector<FileWriteStep> steps;
    std::vector<std::string> paths;

    // Whether `file` holds its new bytes after a fault of `kind` at step `index`: a file
    // is replaced once its rename ran; a failure in another file's save leaves it to be
    // saved as usual; a killed process saves nothing more.
    bool Replaced(size_t index, FileWriteFault::Kind kind, const std::string& file) const {
        for (size_t j = 0; j < index; ++j)
            if (paths[j] == file && steps[j] == FileWriteStep::Rename) return true;
        return kind == FileWriteFault::Fail && paths[index] != file;
    }
};

// While it lives, the hook of the file layer records the steps; one step can be given a
// fault. After a Stop every later step stops too: the process is gone.
class FileWriteFaults {
public:
    FileWriteFaults() {
        Fen::SetFileWriteHook([this](FileWriteStep step, const std::string& path) {
            mSeen.steps.push_back(step);
            mSeen.paths.push_back(path);
            if (mStopped) return Stop();
            if (mSeen.steps.size() - 1 != mIndex) return FileWriteFault{};
            mStopped = mFault.kind == FileWriteFault::Stop;
            return mFault;
        });
    }
    ~FileWriteFaults() { Fen::SetFileWriteHook(nullptr); }
    FileWriteFaults(const FileWriteFaults&) = delete;
    FileWriteFaults& operator=(const FileWriteFaults&) = delete;

    // From now on the step numbered `index` (from 0) gets `fault`; the count restarts.
    void Inject(size_t index, FileWriteFault fault) {
        mSeen = SaveSteps();
        mIndex = index;
        mFault = fault;
        mStopped = false;
    }
    // No faults; the count restarts.
    void Clear() { Inject(size_t(-1), FileWriteFault{}); }
    // The steps asked for since the last Inject or Clear.
    const SaveSteps& Seen() const { return mSeen; }

    static FileWriteFault Fail(int error, size_t bytes = size_t(-1)) {
        FileWriteFault f;
        f.kind = FileWriteFault::Fail;
        f.error = error;
        f.bytes = bytes;
        return f;
    }
    static FileWriteFault Stop(size_t bytes = size_t(-1)) {
        FileWriteFault f;
        f.kind = FileWriteFault::Stop;
        f.bytes = bytes;
        return f;
    }

private:
    SaveSteps mSeen;
    size_t mIndex = size_t(-1);
    FileWriteFault mFault;
    bool mStopped = false;
};

// The faults tried at one step: a failing call and a process killed there; at a write
// also the kill or the failure after only part of the bytes reached the file.
struct FaultCase {
    std::string name;
    FileWriteFault fault;
};

inline std::vector<FaultCase> FaultsAt(FileWriteStep step) {
    std::vector<FaultCase> cases = {{"EIO", FileWriteFaults::Fail(EIO)},
                                    {"ENOSPC", FileWriteFaults::Fail(ENOSPC)},
                                    {"killed", FileWriteFaults::Stop()}};
    if (step == FileWriteStep::Write) {
        for (size_t bytes : {0, 1, 10}) {
            cases.push_back({"killed after " + std::to_string(bytes) + " bytes",
                             FileWriteFaults::Stop(bytes)});
        }
        cases.push_back({"ENOSPC after 10 bytes", FileWriteFaults::Fail(ENOSPC, 10)});
    }
    return cases;
}

// Inside this scope file permissions hold for root as for anyone else: root's override
// of them is set aside (for this thread); outside it nothing changes.
class PermissionsHold {
public:
    PermissionsHold() {
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        mHeader.pid = 0;
        if (::syscall(SYS_capget, &mHeader, mSaved) != 0) return;
        __user_cap_data_struct held[2] = {mSaved[0], mSaved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[cap / 32].effective &= ~(1u << (cap % 32));
        mChanged = ::syscall(SYS_capset, &mHeader, held) == 0;
    }
    ~PermissionsHold() {
        if (mChanged) ::syscall(SYS_capset, &mHeader, mSaved);
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    __user_cap_header_struct mHeader{};
    __user_cap_data_struct mSaved[2]{};
    bool mChanged = false;
};

} // namespace FenTest
