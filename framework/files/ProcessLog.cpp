/*
 * Supplies the ProcessLogLinux instance for the singleton and the varargs front ends. Each front
 * end hands its va_list to the matching virtual ErrorV or WriteV; Message writes at LOG_INFO.
 */
#include "framework/files/ProcessLog.h"

#include "framework/files/ProcessLogLinux.h"

namespace Fen {

template <>
ProcessLog* Singletone<ProcessLog>::Create() {
    return new ProcessLogLinux();
}

void ProcessLog::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ErrorV(format, args);
    va_end(args);
}

void ProcessLog::Write(int flags, const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(flags, format, args);
    va_end(args);
}

void ProcessLog::Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(LOG_INFO, format, args);
    va_end(args);
}

void ProcessLog::ErrorAt(const char* sourceFile, const char* sourceDate, const char* function,
                         int line, const char* format, ...) {
    ProcessLog& log = Singletone<ProcessLog>::Instance();
    // The mutex is recursive because SetLocation and ErrorV lock it again; holding it across both
    // calls keeps another thread's location from slipping in before this entry is written.
    std::lock_guard<std::recursive_mutex> lock(log.EntryMutex());
    log.SetLocation(sourceFile, sourceDate, function, line);
    va_list args;
    va_start(args, format);
    log.ErrorV(format, args);
    va_end(args);
}

void ProcessLog::MessageAt(const char* sourceFile, const char* sourceDate, const char* function,
                           int line, const char* format, ...) {
    ProcessLog& log = Singletone<ProcessLog>::Instance();
    std::lock_guard<std::recursive_mutex> lock(log.EntryMutex());
    log.SetLocation(sourceFile, sourceDate, function, line);
    va_list args;
    va_start(args, format);
    log.WriteV(LOG_INFO, format, args);
    va_end(args);
}

} // namespace Fen
