#pragma once
// The process log: one per process, reached through Singletone<ProcessLog>. A caller sets
// the source location and then writes an error or a note; the FEN_LOG_* macros do both
// under one lock so that entries of the main and the loading thread never interleave.
#include <cstdarg>
#include <mutex>
#include <string>

#include "framework/files/LogFlags.h"
#include "framework/files/Singletone.h"

namespace Fen {

class ProcessLog : public NoCopy {
public:
    virtual ~ProcessLog() = default;

    // Opens the HTML file and writes its head and the system report; false when the log
    // is already open or no file could be created.
    virtual bool Open(const std::string& path) = 0;
    // Writes "</body>" and closes the file; later entries reach only standard error.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(int flags, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void SetLocation(const char* sourceFile, const char* sourceDate,
                             const char* function, int line) = 0;

    virtual void ErrorV(const char* format, va_list args) = 0;
    virtual void WriteV(int flags, const char* format, va_list args) = 0;

    // Every entry is also copied to standard error (on by default).
    void SetDebugOutput(bool on) { mDebugOutput = on; }
    bool DebugOutput() const { return mDebugOutput; }
    // Standard error gets only each entry's message, without location and time (tools).
    void SetPlainDebugOutput(bool on) { mPlainDebugOutput = on; }
    bool PlainDebugOutput() const { return mPlainDebugOutput; }

    // Held across SetLocation and the entry that follows it.
    std::recursive_mutex& EntryMutex() { return mMutex; }

    // What the FEN_LOG_* macros call.
    static void ErrorAt(const char* sourceFile, const char* sourceDate, const char* function,
                        int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    static void MessageAt(const char* sourceFile, const char* sourceDate, const char* function,
                          int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

protected:
    ProcessLog() = default;

private:
    std::recursive_mutex mMutex;
    bool mDebugOutput = true;
    bool mPlainDebugOutput = false;
};

// The process-wide log is the Linux implementation.
template <>
ProcessLog* Singletone<ProcessLog>::Create();

} // namespace Fen

#define FEN_LOG_ERROR(...)                                                                     \
    ::Fen::ProcessLog::ErrorAt(__FILE__, __DATE__ " " __TIME__, __PRETTY_FUNCTION__, __LINE__, \
                               __VA_ARGS__)
#define FEN_LOG_MESSAGE(...)                                                                     \
    ::Fen::ProcessLog::MessageAt(__FILE__, __DATE__ " " __TIME__, __PRETTY_FUNCTION__, __LINE__, \
                                 __VA_ARGS__)
