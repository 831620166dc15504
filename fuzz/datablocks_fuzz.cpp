// Item kind files (data blocks) and the item materials list.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/game/DataBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    FenFuzz::WriteFile("blocks.xml", data, size);
    Fen::LoadDataBlocks(Fen::DataBlocks::Instance(), "blocks.xml");
    Fen::DataBlocks::Instance().Clear();
    std::vector<std::string> materials;
    Fen::LoadItemMaterials(materials, "blocks.xml");
    return 0;
}
