#pragma once
// Opening a web address in the user's browser through the desktop's opener (xdg-open),
// started directly with the address as its one argument: no shell sees the text.
#include <string>

namespace Fen {

enum class BrowserResult {
    Started,   // the opener was started
    Headless,  // a headless run (FEN_HEADLESS): nothing is started
    Refused,   // not an http or https address
    Failed,    // the opener could not be started
};

BrowserResult OpenUrlInBrowser(const std::string& url);

// Only plain web addresses are handed on: "http://" or "https://" followed by something,
// without control characters.
bool IsWebAddress(const std::string& url);

} // namespace Fen
