#pragma once
// The two process-wide ini tables loaded at start-up: "data\\game.ini" and
// "data\\levels.ini". They live until the process ends.
#include "framework/files/IniTable.h"

namespace Fen {

IniTable& GameIniTable();
IniTable& LevelsIniTable();

// Loads both (a missing file leaves its table empty).
void LoadGameIniTables();

} // namespace Fen
