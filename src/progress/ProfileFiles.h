#pragma once
// Disk access for the files the game writes in the user folder (profiles and
// settings.ini). These never come from the archives, and a save must never leave a
// half-written file behind: a crash during a save keeps the previous file whole.
#include <set>
#include <string>

namespace Fen {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes `path` + ".tmp", flushes it to the disk and renames it over `path`. On failure
// the old file is untouched, the temporary file removed and a log line written.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
// Names of the folder's entries (without "." and ".."); empty when it cannot be listed.
std::set<std::string> ListFolder(const std::string& folder);
// Removes a file; a file that is already gone is no error.
bool RemoveFile(const std::string& path);

} // namespace Fen
