/*
 * Builds the item-kind tables of the player's records; both go through the same filtered walk over
 * the registered data blocks, so they hold the same kinds in the same order.
 */
#include "src/game/RecordKinds.h"

#include "src/game/DataBlocks.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

namespace {

std::vector<DragableDataBlock*> ItemKinds(const DataBlocks* blocks) {
    const DataBlocks& holder = blocks ? *blocks : DataBlocks::Instance();
    std::vector<DragableDataBlock*> kinds;
    for (GameObjectDataBlock* base : holder.Registered())
        if (auto* block = dynamic_cast<DragableDataBlock*>(base)) kinds.push_back(block);
    return kinds;
}

float MaterialWeight(const DragableDataBlock& block, const char* material) {
    auto it = block.mMaterials.find(material);
    // A material the block does not list weighs 0.
    return it == block.mMaterials.end() ? 0.0f : it->second;
}

} // namespace

std::vector<CleanDexKind> CleandexKinds(const DataBlocks* blocks) {
    std::vector<CleanDexKind> kinds;
    for (DragableDataBlock* block : ItemKinds(blocks))
        kinds.push_back({block->mName, block->mTag, block->mType == ITEM_GARBAGE, block->mIsTypeUnique});
    return kinds;
}

std::vector<AchievementItemKind> AchievementKinds(const DataBlocks* blocks) {
    std::vector<AchievementItemKind> kinds;
    for (DragableDataBlock* block : ItemKinds(blocks))
        kinds.push_back({block->mName, block->mType == ITEM_GARBAGE, block->mIsTypeUnique,
                         MaterialWeight(*block, "plastic"), MaterialWeight(*block, "rubber")});
    return kinds;
}

} // namespace Fen
