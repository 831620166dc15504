#pragma once
// What fentool's world commands share: the current folder taken as the game's program
// folder (loose files, and main.pak there when present), the item kinds loaded from it,
// and the way values are printed.
#include <string>

namespace FenTool {

// Mounts "main.pak" of the current folder when there is one; log lines go to standard
// error as their text.
void MountProgramFolder();
// The materials and the data blocks of the program folder, as the game loads them.
void LoadItemKinds();
// "%g".
std::string G(double value);
// Empty text prints as "-".
std::string Text(const std::string& text);

} // namespace FenTool
