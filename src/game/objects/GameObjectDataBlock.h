#pragma once
// GameObjectDataBlock: shared type data that objects refer to by id or by name (an item
// kind, for instance). Blocks are made by the factory from DataBlocks.xml and filed in
// their holder's maps by id and by name; the first block with an id or a name wins.
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "framework/files/Guid.h"
#include "framework/files/PakFile.h"
#include "src/util/MultiTypeMapHolder.h"

namespace Fen {

class GameObject;
class MultiTypeHolder;
class PropertyContainer;

class GameObjectDataBlock {
public:
    static constexpr const char* kClassName = "GameObjectDataBlock";
    static const Guid& TypeId();

    GameObjectDataBlock(MultiTypeMapHolder* holder, const std::string& objectTypeName = "");
    virtual ~GameObjectDataBlock();
    GameObjectDataBlock(const GameObjectDataBlock&) = delete;
    GameObjectDataBlock& operator=(const GameObjectDataBlock&) = delete;

    virtual bool Reg();
    virtual bool Load(PFILE* file);
    virtual bool Save(PFILE* file);
    virtual bool XMLLoad(const tinyxml2::XMLElement* element);
    virtual bool XMLSave(tinyxml2::XMLElement* element);
    virtual void CreateProperties(PropertyContainer* container);
    virtual GameObject* CreateObject(MultiTypeHolder* holder);
    virtual const Guid& GetTypeId() const;

    std::string mObjectTypeName;
    Guid mId;
    std::string mName;

protected:
    // Files the block under its id and its name in the holder's maps of class T.
    template <class T>
    bool EnterMaps(T* self) {
        auto byId = RegisterInMap<Guid, T>(mHolder, mId, self);
        if (!byId) return false;
        auto byName = RegisterInMap<std::string, T>(mHolder, mName, self);
        if (!byName) return false;  // dropping byId takes the id entry out again
        mEntries.push_back(std::move(byId));
        mEntries.push_back(std::move(byName));
        return true;
    }

    std::vector<std::unique_ptr<Unreger>> mEntries;
    MultiTypeMapHolder* mHolder;
    uint8_t mRegistered = 0;
};

// The step through which a block class comes from its base: Reg also files it in the maps
// of Derived.
template <class Base, class Derived>
class GameObjectDataBlockDer : public Base {
public:
    using Base::Base;
    bool Reg() override;
};

// The static registration of a block class T (its flag is T::sTypeRegistered).
bool RegisterDataBlockTypeFunc(const Guid& id, const char* name,
                               GameObjectDataBlock* (*create)(MultiTypeMapHolder*));
template <class T>
bool RegisterDataBlockType(const char* name) {
    return RegisterDataBlockTypeFunc(T::TypeId(), name,
                                     [](MultiTypeMapHolder* h) -> GameObjectDataBlock* { return new T(h); });
}

// Logged when the base registration of a derived block fails.
void LogDataBlockRegisterError();

template <class Base, class Derived>
bool GameObjectDataBlockDer<Base, Derived>::Reg() {
    if (!Base::Reg()) {
        LogDataBlockRegisterError();
        return false;
    }
    return this->EnterMaps(static_cast<Derived*>(this));
}

} // namespace Fen
