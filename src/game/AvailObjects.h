#pragma once
// The level-design export: the garbage still in play in a level, written as a level file
// ("AvailObjects.xml") that a designer can paste from.
#include <string>

namespace Fen {

class Level;

// Every Dragable of the level whose kind is garbage and that is not collected yet. False
// when the file cannot be written.
bool WriteAvailObjects(Level& level, const std::string& path = "AvailObjects.xml");

} // namespace Fen
