#pragma once
// The item kinds of the game as the Cleandex record reads them: every dragable data block
// with its name, tag, type and uniqueness, in the order of the data file.
#include <vector>

#include "src/progress/CleanDex.h"

namespace Fen {

class DataBlocks;

// Null: the game's own data blocks.
std::vector<CleanDexKind> CleandexKinds(const DataBlocks* blocks = nullptr);

} // namespace Fen
