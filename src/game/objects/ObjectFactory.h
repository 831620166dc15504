#pragma once
// ObjectFactory: makes stored objects and data blocks from their 128-bit type ids, the way
// level files and DataBlocks.xml name them. Every type registers itself (id, name, maker)
// before main() runs; the tables never change afterwards.
#include <map>
#include <string>

#include "framework/files/Guid.h"

namespace Fen {

class GameObjectDataBlock;
class MultiTypeHolder;
class MultiTypeMapHolder;
class StoredObject;

class ObjectFactory {
public:
    using StoredObjectFunc = StoredObject* (*)(MultiTypeHolder*);
    using DataBlockFunc = GameObjectDataBlock* (*)(MultiTypeMapHolder*);

    static ObjectFactory& Instance();

    bool DoRegCreateStoredObjectFunc(const Guid& id, const std::string& name, StoredObjectFunc f);
    StoredObject* CreateStoredObject(const Guid& id, MultiTypeHolder* holder);
    Guid GetStoredObjectTypeId(const std::string& name, bool* found = nullptr);

    bool DoRegCreateGameObjectDataBlockFunc(const Guid& id, const std::string& name, DataBlockFunc f);
    GameObjectDataBlock* CreateGameObjectDataBlock(const Guid& id, MultiTypeMapHolder* holder);
    Guid GetGameObjectDataBlockTypeId(const std::string& name, bool* found = nullptr);

    // The registered name of a stored type ("" when unknown).
    std::string StoredObjectTypeName(const Guid& id) const;

private:
    template <class F>
    struct Entry {
        std::string mName;
        F mCreate = nullptr;
    };
    std::map<Guid, Entry<StoredObjectFunc>> mStored;
    std::map<Guid, Entry<DataBlockFunc>> mBlocks;
};

// The static registration of a stored class T (its flag is T::sTypeRegistered).
template <class T>
bool RegisterStoredObjectType(const char* name) {
    return ObjectFactory::Instance().DoRegCreateStoredObjectFunc(
        T::TypeId(), name, [](MultiTypeHolder* h) -> StoredObject* { return new T(h); });
}

// Keeps every stored type's registration in a program that links the world as a static
// library; the answer says whether all of them registered.
bool StoredObjectTypesRegistered();

} // namespace Fen
