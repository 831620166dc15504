#pragma once
// Disk access for the files the game keeps in the user folder (profiles and
// settings.ini). These never come from the archives. Saves go through
// WriteFileReplacing, which never leaves a half-written file behind.
#include <set>
#include <string>

#include "platform/FileWrite.h"

namespace Fen {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Names of the folder's entries (without "." and ".."); empty when it cannot be listed.
std::set<std::string> ListFolder(const std::string& folder);
// Removes a file; a file that is already gone is no error.
bool RemoveFile(const std::string& path);

} // namespace Fen
