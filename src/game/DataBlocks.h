#pragma once
// The item kinds of the game: one process-wide holder of every data block read from
// DataBlocks.xml at start-up, where blocks are found by id and by name, and the list of
// material names from ItemMaterials.ini.
#include <memory>
#include <string>
#include <vector>

#include "framework/files/Guid.h"
#include "src/util/MultiTypeMapHolder.h"

namespace Fen {

class DragableDataBlock;
class GameObjectDataBlock;

class DataBlocks : public MultiTypeMapHolder {
public:
    static DataBlocks& Instance();

    DataBlocks();
    ~DataBlocks() override;

    // Takes ownership of a block made in this holder; `registered` says whether its Reg
    // succeeded (a block that failed stays owned, but cannot be found).
    void Adopt(GameObjectDataBlock* block, bool registered);
    // The blocks whose registration succeeded, in loading order.
    std::vector<GameObjectDataBlock*> Registered() const;
    // Deletes every block (a new start, for tests and tools).
    void Clear();

private:
    struct Owned {
        std::unique_ptr<GameObjectDataBlock> mBlock;
        bool mRegistered;
    };
    std::vector<Owned> mBlocks;
};

constexpr const char* kDataBlocksFile = "data\\properties\\DataBlocks.xml";
constexpr const char* kItemMaterialsFile = "data\\properties\\ItemMaterials.ini";

// Reads the blocks of the XML file into the holder. False when the file is missing, does
// not parse or has no "DataBlocks" element (logged); blocks that fail are skipped.
bool LoadDataBlocks(DataBlocks& holder, const std::string& fileName = kDataBlocksFile);

DragableDataBlock* FindDragableDataBlock(const Guid& id);
DragableDataBlock* FindDragableDataBlockByName(const std::string& name);

// The material names, in the order of the file's sections.
std::vector<std::string>& ItemMaterials();
bool LoadItemMaterials(std::vector<std::string>& list, const std::string& fileName = kItemMaterialsFile);

} // namespace Fen
