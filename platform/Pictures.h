#pragma once
// Where the user keeps pictures, and the numbered screenshot files the game writes there.
#include <functional>
#include <string>

namespace Fen {

// Reads an environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// user-dirs.dirs in the configuration folder ($XDG_CONFIG_HOME or ~/.config; "$HOME" in
// it is expanded, a relative path counts from $HOME), else ~/Pictures. "" without a home.
std::string GetUserPicturesFolder(const EnvLookup& env);
std::string GetUserPicturesFolder();

// The XDG_PICTURES_DIR value of a user-dirs.dirs text with $HOME expanded; "" when the
// text has no such line.
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);

// The next screenshot file in `folder`: prefix + "-0001.png", "-0002.png", ..., one above
// the highest number present, so that the files stay in the order they were taken even
// when some were deleted. "" when the numbers ran out (9999 taken).
std::string NextNumberedPicture(const std::string& folder, const std::string& prefix);

} // namespace Fen
