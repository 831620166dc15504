/*
 * Keeps two tables, one for stored object types and one for data block types, each mapping a type
 * id to a name and a maker function. The factory is a function-local static, so registrations
 * running from static initialisers in other files find it already built. Registering rejects a
 * name already in the table first, then an id already in it. Lookups by id use the map, while
 * lookups by name scan it.
 */
#include "src/game/objects/ObjectFactory.h"

#include "framework/files/ProcessLog.h"

namespace Fen {

ObjectFactory& ObjectFactory::Instance() {
    static ObjectFactory factory;
    return factory;
}

bool ObjectFactory::DoRegCreateStoredObjectFunc(const Guid& id, const std::string& name,
                                                StoredObjectFunc f) {
    // Names are checked by a linear scan, so two ids can never share one name.
    for (const auto& [key, entry] : mStored)
        if (entry.mName == name) {
            FEN_LOG_ERROR("Stored object type name \"%s\" (id=%s) already registered with id=%s",
                          name.c_str(), GuidToString(id).c_str(), GuidToString(key).c_str());
            return false;
        }
    // Emplace fails on an id already present, and the first registration stays in place.
    if (!mStored.emplace(id, Entry<StoredObjectFunc>{name, f}).second) {
        FEN_LOG_ERROR("Try register GameObject derived class of type \"%s\" twice or more",
                      GuidToString(id).c_str());
        return false;
    }
    return true;
}

StoredObject* ObjectFactory::CreateStoredObject(const Guid& id, MultiTypeHolder* holder) {
    auto it = mStored.find(id);
    // An entry without a maker is treated as unregistered, and the caller gets null.
    if (it == mStored.end() || !it->second.mCreate) {
        FEN_LOG_ERROR("Try to create GameObject derived class of unregistered type: \"%s\"",
                      GuidToString(id).c_str());
        return nullptr;
    }
    return it->second.mCreate(holder);
}

// A caller passing found gets a quiet miss. Without found, the miss is logged. Both cases return a
// default Guid.
Guid ObjectFactory::GetStoredObjectTypeId(const std::string& name, bool* found) {
    for (const auto& [key, entry] : mStored)
        if (entry.mName == name) {
            if (found) *found = true;
            return key;
        }
    if (found)
        *found = false;
    else
        FEN_LOG_ERROR("Try to get id by type name(\"%s\") of not registered stored object", name.c_str());
    return Guid();
}

std::string ObjectFactory::StoredObjectTypeName(const Guid& id) const {
    auto it = mStored.find(id);
    // An unknown id gives an empty name rather than an error.
    return it == mStored.end() ? "" : it->second.mName;
}

bool ObjectFactory::DoRegCreateGameObjectDataBlockFunc(const Guid& id, const std::string& name,
                                                       DataBlockFunc f) {
    // The data block table follows the same rules as the stored one: a name is checked before its
    // id.
    for (const auto& [key, entry] : mBlocks)
        if (entry.mName == name) {
            FEN_LOG_ERROR("Stored object type name \"%s\" (id=%s) already registered with id=%s",
                          name.c_str(), GuidToString(id).c_str(), GuidToString(key).c_str());
            return false;
        }
    if (!mBlocks.emplace(id, Entry<DataBlockFunc>{name, f}).second) {
        FEN_LOG_ERROR("Try register GameObjectDataBlock derived class of type \"%d\" twice or more",
                      int32_t(id.mData1));
        return false;
    }
    return true;
}

GameObjectDataBlock* ObjectFactory::CreateGameObjectDataBlock(const Guid& id, MultiTypeMapHolder* holder) {
    auto it = mBlocks.find(id);
    // As with stored objects, a missing entry or missing maker gives null.
    if (it == mBlocks.end() || !it->second.mCreate) {
        FEN_LOG_ERROR("Try to create GameObjectDataBlock derived class of unregistered type: \"%s\"",
                      GuidToString(id).c_str());
        return nullptr;
    }
    return it->second.mCreate(holder);
}

// The name is scanned for just as in GetStoredObjectTypeId, including the optional quiet miss.
Guid ObjectFactory::GetGameObjectDataBlockTypeId(const std::string& name, bool* found) {
    for (const auto& [key, entry] : mBlocks)
        if (entry.mName == name) {
            if (found) *found = true;
            return key;
        }
    if (found)
        *found = false;
    else
        FEN_LOG_ERROR("Try to get id by type name(\"%s\") of not registered game object data block",
                      name.c_str());
    return Guid();
}

} // namespace Fen
