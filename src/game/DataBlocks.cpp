/*
 * Keeps every loaded data block in one holder whose maps, kept by MultiTypeMapHolder, are what the
 * finds search. LoadDataBlocks makes each block through the factory inside the holder, lets it
 * read its XML element and register, then hands ownership to the holder. The finds always search
 * the process-wide Instance. ItemMaterials is a separate static list that LoadItemMaterials fills.
 */
#include "src/game/DataBlocks.h"

#include <vector>

#include <tinyxml2.h>

#include "framework/files/FileData.h"
#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/XmlAttr.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/ObjectFactory.h"

namespace Fen {

DataBlocks& DataBlocks::Instance() {
    static DataBlocks blocks;
    return blocks;
}

DataBlocks::DataBlocks() {
    // The maps are made first so that they outlive the process-wide holder at exit.
    GetMap<Guid, GameObjectDataBlock>(this);
    GetMap<std::string, GameObjectDataBlock>(this);
    GetMap<Guid, DragableDataBlock>(this);
    GetMap<std::string, DragableDataBlock>(this);
}

// Clear runs in the destructor body, so the blocks are deleted while the base holder's maps still
// exist.
DataBlocks::~DataBlocks() { Clear(); }

void DataBlocks::Adopt(GameObjectDataBlock* block, bool registered) {
    mBlocks.push_back({std::unique_ptr<GameObjectDataBlock>(block), registered});
}

std::vector<GameObjectDataBlock*> DataBlocks::Registered() const {
    std::vector<GameObjectDataBlock*> out;
    for (const Owned& o : mBlocks)
        if (o.mRegistered) out.push_back(o.mBlock.get());
    return out;
}

void DataBlocks::Clear() {
    while (!mBlocks.empty()) mBlocks.pop_back();
}

bool LoadDataBlocks(DataBlocks& holder, const std::string& fileName) {
    StoredObjectTypesRegistered();
    std::vector<uint8_t> bytes;
    if (!ReadFileData(fileName, bytes)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", fileName.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        FEN_LOG_ERROR("Error while opening xml file \"%s\": %s", fileName.c_str(),
                      doc.ErrorStr() ? doc.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("DataBlocks");
    if (!root) {
        FEN_LOG_ERROR("No \"DataBlocks\" element in \"%s\"", fileName.c_str());
        return false;
    }
    ObjectFactory& factory = ObjectFactory::Instance();
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        // The element's name is not looked at; only its "id" attribute chooses the block's type.
        const Guid type = GetXmlAttrGUID(e, "id");
        GameObjectDataBlock* block = factory.CreateGameObjectDataBlock(type, &holder);
        // A type the factory cannot make gives null, and the element is skipped without a log
        // here.
        if (!block) continue;
        block->XMLLoad(e);
        // Ownership passes even when Reg fails, so such a block is freed with the others but
        // Registered never lists it.
        holder.Adopt(block, block->Reg());
    }
    return true;
}

DragableDataBlock* FindDragableDataBlock(const Guid& id) {
    // Only the process-wide holder is searched, so blocks loaded into another DataBlocks cannot be
    // found here.
    auto& map = GetMap<Guid, DragableDataBlock>(&DataBlocks::Instance());
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

DragableDataBlock* FindDragableDataBlockByName(const std::string& name) {
    auto& map = GetMap<std::string, DragableDataBlock>(&DataBlocks::Instance());
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

std::vector<std::string>& ItemMaterials() {
    static std::vector<std::string> materials;
    return materials;
}

bool LoadItemMaterials(std::vector<std::string>& list, const std::string& fileName) {
    IniDocument ini;
    // A failed load returns before the list is cleared, so the previous materials stay.
    if (!ini.LoadFromPak(fileName)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", fileName.c_str());
        return false;
    }
    // The lines before the first section (comments) are no material.
    list.clear();
    for (const std::string& name : ini.GetSectionNames())
        if (!name.empty()) list.push_back(name);
    return true;
}

} // namespace Fen
