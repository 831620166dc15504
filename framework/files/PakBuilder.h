#pragma once
// Writes an archive from a folder on disk: every file below it, depth first, named
// "<folder name>\\<sub folders>\\<file>" with backslashes.
#include <string>

namespace Fen {

// `folder` is a game path (backslashes allowed); the names start with `namePrefix`, by
// default the folder's own name. Unreadable files and names of 256 bytes or more are left
// out with a log line. False when the folder cannot be listed or the archive not written.
bool BuildPakFromFolder(const std::string& folder, const std::string& archivePath,
                        const std::string& namePrefix = "");

// The game's form: "Data" into "game.dat" in the working folder.
bool BuildPakFromFolder();

} // namespace Fen
