#pragma once
// The crash report: on a fatal signal the process writes what it knows (product,
// version, time since start, screen mode, primary thread, the signal and a backtrace) to
// standard error and to the crash sink, then ends at once. Nothing is saved on the way
// out, so a crash never writes half-updated player data.
#include <string>

namespace Fen {

class AppBase;

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT.
void InstallCrashHandler(AppBase* app);
// The application is going away: a later fatal signal (at exit, say) reports without it.
void ForgetCrashApp(AppBase* app);
// Where the report goes besides standard error (the process log sets this); it must
// only write the text out.
void SetCrashSink(void (*sink)(const char* text));
// Builds the report text for a signal (also used by tests).
std::string BuildCrashReport(AppBase& app, int signal);

} // namespace Fen
