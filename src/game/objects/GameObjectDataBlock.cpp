/*
 * Holds the base data block behaviour. It reads and writes the block's id and name in binary or
 * XML. Reg files the block once in the holder's maps by id and by name. The remaining methods are
 * empty defaults for block kinds to override.
 */
#include "src/game/objects/GameObjectDataBlock.h"

#include "framework/files/ProcessLog.h"
#include "framework/files/XmlAttr.h"
#include "src/game/BinaryRecord.h"
#include "src/game/objects/ObjectFactory.h"

namespace Fen {

const Guid& GameObjectDataBlock::TypeId() {
    static const Guid id = GuidFromString("AC7F2B9B-EFB9-4DFD-AD04-831E1B168F9C");
    return id;
}

GameObjectDataBlock::GameObjectDataBlock(MultiTypeMapHolder* holder, const std::string& objectTypeName)
    : mObjectTypeName(objectTypeName), mHolder(holder) {}

GameObjectDataBlock::~GameObjectDataBlock() {
    while (!mEntries.empty()) mEntries.pop_back();
}

bool GameObjectDataBlock::Reg() {
    // A second Reg is refused and logged, so a block never gets duplicate map entries.
    if (mRegistered) {
        FEN_LOG_ERROR("Try to register DataBlock twice or more times");
        return false;
    }
    // The flag is set before the maps are tried, so a failed registration cannot be retried
    // either.
    mRegistered = 1;
    return EnterMaps(this);
}

void LogDataBlockRegisterError() { FEN_LOG_ERROR("Error while register DataBlock"); }

bool RegisterDataBlockTypeFunc(const Guid& id, const char* name,
                               GameObjectDataBlock* (*create)(MultiTypeMapHolder*)) {
    // The factory keeps the creation function under the type id and name.
    return ObjectFactory::Instance().DoRegCreateGameObjectDataBlockFunc(id, name, create);
}

bool GameObjectDataBlock::Load(PFILE* file) {
    BinaryReader in(file);
    Guid id;
    std::string name;
    // The fields are assigned only after both reads succeed, so a short file leaves the block
    // unchanged.
    if (!in.ReadGuid(id) || !in.ReadString(name)) return false;
    mId = id;
    mName = name;
    return true;
}

bool GameObjectDataBlock::Save(PFILE* file) {
    BinaryWriter out(file);
    out.WriteGuid(mId);
    out.WriteString(mName);
    // Both writes always run; only the writer's failure flag decides the result.
    return !out.Failed();
}

bool GameObjectDataBlock::XMLLoad(const tinyxml2::XMLElement* e) {
    mId = GetXmlAttrGUID(e, "guid");
    // A missing name attribute reads as an empty name.
    mName = GetXmlAttr(e, "name", "");
    return true;
}

bool GameObjectDataBlock::XMLSave(tinyxml2::XMLElement* e) {
    e->SetAttribute("guid", GuidToString(mId).c_str());
    e->SetAttribute("name", mName.c_str());
    return true;
}

void GameObjectDataBlock::CreateProperties(PropertyContainer*) {}
// The base block makes no object; block kinds that spawn objects override this.
GameObject* GameObjectDataBlock::CreateObject(MultiTypeHolder*) { return nullptr; }
const Guid& GameObjectDataBlock::GetTypeId() const { return TypeId(); }

} // namespace Fen
