#pragma once
// The process log on Linux: an HTML file ("log.html") with the system report at its top,
// every entry flushed at once and copied as one line to standard error.
#include <string>

#include "framework/files/HtmlLogWriter.h"
#include "framework/files/ProcessLog.h"

namespace Fen {

class ProcessLogLinux : public ProcessLog {
public:
    ProcessLogLinux() = default;
    ~ProcessLogLinux() override;

    bool Open(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return mWriter.IsOpen(); }
    void SetLocation(const char* sourceFile, const char* sourceDate, const char* function,
                     int line) override;
    void ErrorV(const char* format, va_list args) override;
    void WriteV(int flags, const char* format, va_list args) override;

    // "hh:mm:ss.mmm" of the local time.
    static std::string TimeOfDay();

private:
    void WriteSystemReport();

    std::string mModulePath;
    std::string mSourceFile;
    std::string mSourceDate;
    std::string mFunction;
    int mLine = 0;
    HtmlLogWriter mWriter;
};

} // namespace Fen
