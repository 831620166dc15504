#pragma once
// The keyed flavour of MultiTypeHolder: for every class T and key type (a name or a GUID)
// one process-wide registry maps a holder to its map from key to object. Data blocks are
// filed by id and by name this way, animation resources by file name.
#include <map>
#include <memory>
#include <vector>

#include "src/util/MultiTypeHolder.h"

namespace Fen {

class MultiTypeMapHolder {
public:
    MultiTypeMapHolder() = default;
    MultiTypeMapHolder(const MultiTypeMapHolder&) = delete;
    MultiTypeMapHolder& operator=(const MultiTypeMapHolder&) = delete;
    virtual ~MultiTypeMapHolder() = default;

    void AddRecord(std::unique_ptr<BaseDeletor> record) { mRecords.push_back(std::move(record)); }

private:
    std::vector<std::unique_ptr<BaseDeletor>> mRecords;
};

template <class Key, class T>
struct MapRegistry {
    std::map<const MultiTypeMapHolder*, std::map<Key, T*>> mMaps;
    void Erase(const MultiTypeMapHolder* holder) { mMaps.erase(holder); }
};

// The holder's map of class T by Key; made empty, with its holder record, on first use.
template <class Key, class T>
std::map<Key, T*>& GetMap(MultiTypeMapHolder* holder) {
    using R = MapRegistry<Key, T>;
    auto& registry = ProcessRegistry<R>::Get();
    auto it = registry.mMaps.find(holder);
    if (it != registry.mMaps.end()) return it->second;
    holder->AddRecord(std::make_unique<ObjectManagerRoutines::Unreger<R, MultiTypeMapHolder>>(
        ProcessRegistry<R>::Weak(), holder));
    return registry.mMaps[holder];
}

// An object's record of one entry in a keyed map: removes the entry when destroyed.
class Unreger {
public:
    virtual ~Unreger() = default;
};

template <class Key, class TPtr>
class ConcreteMapUnreger;

template <class Key, class T>
class ConcreteMapUnreger<Key, T*> : public Unreger {
public:
    ConcreteMapUnreger(MultiTypeMapHolder* holder, const Key& key)
        : mRegistry(ProcessRegistry<MapRegistry<Key, T>>::Weak()), mHolder(holder), mKey(key) {}
    ~ConcreteMapUnreger() override {
        auto r = mRegistry.lock();
        if (!r) return;
        auto it = r->mMaps.find(mHolder);
        if (it != r->mMaps.end()) it->second.erase(mKey);
    }

private:
    std::weak_ptr<MapRegistry<Key, T>> mRegistry;
    MultiTypeMapHolder* mHolder;
    Key mKey;
};

// Files `object` under `key` unless the key is taken; the record undoes it. Null when taken.
template <class Key, class T>
std::unique_ptr<Unreger> RegisterInMap(MultiTypeMapHolder* holder, const Key& key, T* object) {
    auto& map = GetMap<Key, T>(holder);
    if (!map.emplace(key, object).second) return nullptr;
    return std::make_unique<ConcreteMapUnreger<Key, T*>>(holder, key);
}

} // namespace Fen
