#pragma once
// A save of the user's files that could not be written. The player hears of it once per
// run and cause (a full disk, a folder that cannot be written, any other error): one
// message box and one log line; later failures of the same cause stay quiet. The game
// goes on with what it holds in memory and tries again at the next save.
#include <functional>
#include <string>

namespace Fen {

using SaveFailureBox = std::function<void(const std::string& title, const std::string& text)>;

// `error` is what WriteFileReplacing returned; `box` shows the message (the caller's
// usual way to show a message box).
void ReportSaveFailure(const std::string& path, int error, const SaveFailureBox& box);
// Forgets the causes reported so far (tests).
void ResetSaveFailureReports();

} // namespace Fen
