/*
 * Writes log entries to an HTML file through mWriter and, when debug output is on, to standard
 * error. SetLocation stores the caller's source file, line, function and build date. The next
 * ErrorV or WriteV formats its message into a fixed-size buffer and adds that location and the
 * time of day. Errors become a block with module, file, function and build lines; other entries
 * become one line whose flags choose the prefixes. Each method locks the recursive entry mutex, so
 * the static front ends can hold it across a whole entry.
 */
#include "framework/files/ProcessLogLinux.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "framework/files/SystemReport.h"

namespace Fen {

namespace {

// vsnprintf keeps at most capacity - 1 characters, so longer messages are cut; working on a copy
// leaves the caller's list usable for another pass.
std::string Format(size_t capacity, const char* format, va_list args) {
    std::vector<char> buf(capacity);
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(buf.data(), buf.size(), format, copy);
    va_end(copy);
    return buf.data();
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = Format(4096, format, args);
    va_end(args);
    return s;
}

// Function signatures of templates carry angle brackets that a browser would swallow.
std::string HtmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Example: "f<int>" becomes "f&lt;int&gt;".
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string ExecutablePath() {
    std::vector<char> buf(4096);
    // readlink adds no terminator, so the returned length bounds the string.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), size_t(n)) : std::string();
}

std::tm LocalNow(int* milliseconds) {
    timeval tv;
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &tm);
    if (milliseconds) *milliseconds = int(tv.tv_usec / 1000);
    return tm;
}

void ToStandardError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace

ProcessLogLinux::~ProcessLogLinux() { Close(); }

std::string ProcessLogLinux::TimeOfDay() {
    int ms = 0;
    std::tm tm = LocalNow(&ms);
    // Example: 9 h 5 min 3 s and 42 ms give "09:05:03.042".
    return Printf("%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

bool ProcessLogLinux::Open(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(EntryMutex());
    // A second Open on an open log fails without touching the file.
    if (mWriter.IsOpen()) return false;
    if (!mWriter.Open(path)) return false;
    WriteSystemReport();
    // Close with "</body>" at exit; the object itself outlives static destructors.
    static bool closeRegistered = false;
    // Registered at most once and only for the process-wide log; the handler looks the log up
    // again at exit.
    if (!closeRegistered && this == &Singletone<ProcessLog>::Instance()) {
        closeRegistered = true;
        std::atexit([] { Singletone<ProcessLog>::Instance().Close(); });
    }
    return true;
}

void ProcessLogLinux::Close() {
    std::lock_guard<std::recursive_mutex> lock(EntryMutex());
    mWriter.Close();
}

void ProcessLogLinux::WriteSystemReport() {
    SystemReport r = SystemReport::Gather();
    std::tm tm = LocalNow(nullptr);
    // Month, day and two-digit year, in that order.
    std::string now = Printf("[%02d-%02d-%02d %02d:%02d:%02d]", tm.tm_mon + 1, tm.tm_mday,
                             tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
    mWriter.WriteLine(LOG_INFO, Printf("System time: %s", now.c_str()));
    mWriter.WriteLine(LOG_INFO, "Go to: <a href='#crash'>Crash dump</a>");
    mWriter.WriteLine(LOG_BLOCK_HEAD, "System information");
    mWriter.WriteLine(LOG_INFO, Printf("%s build=%d", r.mOsName.c_str(), r.mBuildNumber));
    mWriter.WriteLine(LOG_INFO, Printf("WinMajor=%d WinMinor=%d", r.mMajorVersion, r.mMinorVersion));
    mWriter.WriteLine(LOG_INFO, Printf("CPUs: %d Speed=%d", r.mProcessorCount, r.mProcessorMHz));
    mWriter.WriteLine(LOG_INFO, Printf("%s %s %s", r.mProcessorIdentifier.c_str(),
                                       r.mProcessorVendor.c_str(), r.mProcessorName.c_str()));
    mWriter.WriteLine(LOG_INFO, Printf("Total size of physical memory=%dM",
                                       int(r.mMemoryTotal >> 20)));
    mWriter.WriteLine(LOG_INFO, Printf("Size of physical memory available=%dM",
                                       int(r.mMemoryAvailable >> 20)));
    const int* ie = r.mBrowserVersion;
    const int* ado = r.mDataAccessVersion;
    mWriter.WriteLine(LOG_INFO, Printf("IE version: %d.%d.%d.%d", ie[0], ie[1], ie[2], ie[3]));
    mWriter.WriteLine(LOG_INFO, Printf("ADO version: %d.%d.%d.%d", ado[0], ado[1], ado[2], ado[3]));
    mWriter.WriteLine(LOG_INFO, Printf("User=%s (Admin rights=%d)", r.mUserName.c_str(),
                                       r.mAdminRights ? 1 : 0));
    mWriter.WriteLine(LOG_BLOCK_END, "");
    mWriter.Flush();
}

void ProcessLogLinux::SetLocation(const char* sourceFile, const char* sourceDate,
                                  const char* function, int line) {
    std::lock_guard<std::recursive_mutex> lock(EntryMutex());
    // The executable path is read once, at the first located entry, and cut to 260 characters.
    if (mModulePath.empty()) mModulePath = ExecutablePath().substr(0, 260);
    mSourceFile = sourceFile ? sourceFile : "";
    mSourceDate = sourceDate ? sourceDate : "";
    mFunction = function ? function : "";
    mLine = line;
}

void ProcessLogLinux::ErrorV(const char* format, va_list args) {
    std::lock_guard<std::recursive_mutex> lock(EntryMutex());
    std::string message = Format(4096, format, args);
    std::string head = Printf("%s(%d) : %s : %s", mSourceFile.c_str(), mLine,
                              TimeOfDay().c_str(), message.c_str());
    // Standard error gets either the bare message or the located head; the file gets nothing while
    // it is closed.
    if (DebugOutput()) ToStandardError(PlainDebugOutput() ? message : head);
    if (!mWriter.IsOpen()) return;
    mWriter.WriteLine(LOG_BLOCK_HEAD, head);
    mWriter.WriteLine(LOG_ERROR, Printf(">>>>>Module: %s", HtmlText(mModulePath).c_str()));
    mWriter.WriteLine(LOG_ERROR, Printf(">>>>>File: %s(%d)", HtmlText(mSourceFile).c_str(), mLine));
    mWriter.WriteLine(LOG_ERROR, Printf(">>>>>Func: %s", HtmlText(mFunction).c_str()));
    mWriter.WriteLine(LOG_ERROR, Printf(">>>>>Compiled at: %s", mSourceDate.c_str()));
    mWriter.WriteLine(LOG_BLOCK_END, "");
    mWriter.Flush();
}

void ProcessLogLinux::WriteV(int flags, const char* format, va_list args) {
    std::lock_guard<std::recursive_mutex> lock(EntryMutex());
    std::string text = Format(4096, format, args);
    // Plain mode prints the text before any prefix is added, and the other mode prints the
    // prefixed text below, so each entry reaches standard error at most once.
    if (DebugOutput() && PlainDebugOutput() && !text.empty()) ToStandardError(text);
    // Block head and end lines never get a time or a location.
    if (flags & (LOG_BLOCK_HEAD | LOG_BLOCK_END)) flags |= LOG_NO_TIME | LOG_NO_LOCATION;
    if (!(flags & LOG_NO_TIME)) text = TimeOfDay() + " : " + text;
    // The location goes before the time: "file(line) : hh:mm:ss.mmm : text".
    if (!(flags & LOG_NO_LOCATION)) text = Printf("%s(%d) : ", mSourceFile.c_str(), mLine) + text;
    if (DebugOutput() && !PlainDebugOutput() && !text.empty()) ToStandardError(text);
    if (!mWriter.IsOpen()) return;
    mWriter.WriteLine(flags, text);
    mWriter.Flush();
}

} // namespace Fen
