/*
 * Installs one handler for five fatal signals. The handler writes a report and a backtrace of up
 * to 64 frames to standard error, passes the report to the optional sink, and ends the process
 * with status 128 plus the signal number. The report includes application details only while
 * InstallCrashHandler's pointer is still set; ForgetCrashApp clears it only if it names the same
 * application, and after that the report is just "Crash".
 */
#include "framework/app/CrashReport.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "framework/app/AppBase.h"

namespace Fen {

namespace {
AppBase* gCrashApp = nullptr;
void (*gCrashSink)(const char*) = nullptr;
volatile sig_atomic_t gInCrash = 0;

// write may take fewer bytes than asked, so the loop resumes after the part written and gives up
// on an error or a zero return.
void WriteAll(int fd, const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

void OnFatalSignal(int sig) {
    // A second fatal signal while the report is being built ends the process at once instead of
    // starting another report.
    if (gInCrash) _exit(128 + sig);
    gInCrash = 1;
    // Formatting here is not strictly signal-safe; the process is going down either way
    // and the report is worth the risk.
    std::string report = gCrashApp ? BuildCrashReport(*gCrashApp, sig) : std::string("Crash\n");
    WriteAll(2, report.c_str());
    void* frames[64];
    int n = backtrace(frames, 64);
    WriteAll(2, "Backtrace:\n");
    backtrace_symbols_fd(frames, n, 2);
    if (gCrashSink) gCrashSink(report.c_str());
    _exit(128 + sig);
}
} // namespace

std::string BuildCrashReport(AppBase& app, int sig) {
    std::string text = "Crash: signal ";
    text += std::to_string(sig);
    const char* name = strsignal(sig);
    if (name) text += std::string(" (") + name + ")";
    text += "\r\n";
    text += app.GetCrashInfo();
    return text;
}

void SetCrashSink(void (*sink)(const char*)) { gCrashSink = sink; }

void ForgetCrashApp(AppBase* app) {
    if (gCrashApp == app) gCrashApp = nullptr;
}

void InstallCrashHandler(AppBase* app) {
    gCrashApp = app;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    // With sa_flags left zero, the handler stays installed after it first runs.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
}

} // namespace Fen
