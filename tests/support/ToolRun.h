#pragma once
// Runs a program of the program folder (fentool, the asset builders) as a script would, and
// keeps what it printed. A test that needs the program fails when it is missing: the test
// programs are built after the tools.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/TestFiles.h"

namespace FenTest {

struct ToolRun {
    int status = -1;  // the exit code, -1 when the program did not end normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// `args` is passed through the shell: quote paths that may hold spaces.
inline ToolRun RunTool(const std::string& program, const std::string& args) {
    ToolRun r;
    const std::string path = std::string(FEN_BIN_DIR) + "/" + program;
    if (access(path.c_str(), X_OK) != 0) {
        ADD_FAILURE() << program << " is not built: " << path;
        return r;
    }
    const std::string errFile = ::testing::TempDir() + "fen_tool_stderr_" + std::to_string(getpid());
    std::FILE* p = popen((path + " " + args + " 2>'" + errFile + "'").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadFile(errFile);
    std::remove(errFile.c_str());
    return r;
}

inline ToolRun Fentool(const std::string& args) { return RunTool("fentool", args); }

} // namespace FenTest
