#include "src/cleandex/CleandexKinds.h"

#include "src/game/DataBlocks.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

// Lists each dragable data block as a Cleandex kind, taken from the given block holder or from the
// game's own.
std::vector<CleanDexKind> CleandexKinds(const DataBlocks* blocks) {
    const DataBlocks& holder = blocks ? *blocks : DataBlocks::Instance();
    std::vector<CleanDexKind> kinds;
    for (GameObjectDataBlock* base : holder.Registered()) {
        auto* block = dynamic_cast<DragableDataBlock*>(base);
        // Registered blocks that are not dragable are skipped.
        if (!block) continue;
        kinds.push_back({block->mName, block->mTag, block->mType == ITEM_GARBAGE, block->mIsTypeUnique});
    }
    return kinds;
}

} // namespace Fen
