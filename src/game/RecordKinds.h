#pragma once
// The item kinds of the game as the player's records read them: every dragable data block,
// in the order of the data file, with what the Cleandex (name, tag, garbage, unique) and
// the achievements (name, garbage, unique, plastic and rubber weights) need to know.
#include <vector>

#include "src/progress/Achievements.h"
#include "src/progress/CleanDex.h"

namespace Fen {

class DataBlocks;

// Null: the game's own data blocks.
std::vector<CleanDexKind> CleandexKinds(const DataBlocks* blocks = nullptr);
std::vector<AchievementItemKind> AchievementKinds(const DataBlocks* blocks = nullptr);

} // namespace Fen
