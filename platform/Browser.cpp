/*
 * Checks that a text is an http or https address without control characters, then starts the
 * desktop opener with posix_spawnp, passing the address as its single argument, and reaps the
 * child on a detached thread. A headless run returns before anything is spawned.
 */
#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace Fen {

bool IsWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string s(scheme);
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) {
            // Control characters are refused anywhere in the text, not only after the scheme.
            for (unsigned char c : url)
                if (c < 0x20 || c == 0x7F) return false;
            return true;
        }
    }
    return false;
}

BrowserResult OpenUrlInBrowser(const std::string& url) {
    if (!IsWebAddress(url)) return BrowserResult::Refused;
    if (const char* headless = std::getenv("FEN_HEADLESS");
        headless && *headless && std::string(headless) != "0")
        return BrowserResult::Headless;

    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for the opener; a nonzero return means no child exists, so there
    // is nothing to reap.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return BrowserResult::Failed;
    // The opener returns quickly; reap it without holding up the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return BrowserResult::Started;
}

} // namespace Fen
