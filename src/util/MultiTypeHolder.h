#pragma once
// Owners of objects that are filed, per class, in process-wide registries: for every class T
// one registry maps a holder to the list of its objects of class T. The holder keeps one
// record per registry it appears in; destroying the holder erases its entries everywhere.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fen {

// Something that undoes a registration when it is destroyed.
class BaseDeletor {
public:
    virtual ~BaseDeletor() = default;
};

// The process-wide list that owns every registry and destroys them at exit.
class RegistryDeletors {
public:
    static void Keep(std::shared_ptr<void> registry);
};

// The registry of one kind R, created on first use and kept by RegistryDeletors. The weak
// pointer lets records find out whether it is still there (holders may outlive it at exit).
template <class R>
struct ProcessRegistry {
    static R& Get() { return *Shared(); }
    static std::weak_ptr<R> Weak() { return Shared(); }

private:
    static const std::shared_ptr<R>& Shared() {
        static std::shared_ptr<R> instance = [] {
            auto r = std::make_shared<R>();
            RegistryDeletors::Keep(r);
            return r;
        }();
        return instance;
    }
};

class MultiTypeHolder;

namespace ObjectManagerRoutines {
// The holder's record of one registry: erases the holder's entry there when destroyed.
template <class R, class H>
class Unreger : public BaseDeletor {
public:
    Unreger(std::weak_ptr<R> registry, const H* holder) : mRegistry(registry), mHolder(holder) {}
    ~Unreger() override {
        if (auto r = mRegistry.lock()) r->Erase(mHolder);
    }

private:
    std::weak_ptr<R> mRegistry;
    const H* mHolder;
};
} // namespace ObjectManagerRoutines

class MultiTypeHolder {
public:
    MultiTypeHolder() = default;
    MultiTypeHolder(const MultiTypeHolder&) = delete;
    MultiTypeHolder& operator=(const MultiTypeHolder&) = delete;
    virtual ~MultiTypeHolder() = default;

    void AddRecord(std::unique_ptr<BaseDeletor> record) { mRecords.push_back(std::move(record)); }

private:
    std::vector<std::unique_ptr<BaseDeletor>> mRecords;
};

// The lists of class T, by holder (references, not ownership).
template <class T>
struct ListRegistry {
    std::map<const MultiTypeHolder*, std::list<T*>> mLists;
    void Erase(const MultiTypeHolder* holder) { mLists.erase(holder); }
};

// The holder's list of class T; made empty, with its holder record, on first use.
template <class T>
std::list<T*>& GetList(MultiTypeHolder* holder) {
    auto& registry = ProcessRegistry<ListRegistry<T>>::Get();
    auto it = registry.mLists.find(holder);
    if (it != registry.mLists.end()) return it->second;
    holder->AddRecord(std::make_unique<ObjectManagerRoutines::Unreger<ListRegistry<T>, MultiTypeHolder>>(
        ProcessRegistry<ListRegistry<T>>::Weak(), holder));
    return registry.mLists[holder];
}

// An object's record of its place in one class list: removes it from there when destroyed.
class GOUnreger {
public:
    virtual ~GOUnreger() = default;
    virtual bool IsRegisteredAs(const void* object, const std::string& className) const = 0;
};

// T names its class with a static `kClassName`.
template <class T>
class ConcreteListUnreger : public GOUnreger {
public:
    ConcreteListUnreger(MultiTypeHolder* holder, typename std::list<T*>::iterator position,
                        const void* object)
        : mRegistry(ProcessRegistry<ListRegistry<T>>::Weak()), mHolder(holder),
          mPosition(position), mObject(object) {}
    ~ConcreteListUnreger() override {
        auto r = mRegistry.lock();
        if (!r) return;
        auto it = r->mLists.find(mHolder);
        if (it != r->mLists.end()) it->second.erase(mPosition);
    }
    bool IsRegisteredAs(const void* object, const std::string& className) const override {
        return object == mObject && className == T::kClassName;
    }

private:
    std::weak_ptr<ListRegistry<T>> mRegistry;
    MultiTypeHolder* mHolder;
    typename std::list<T*>::iterator mPosition;
    const void* mObject;
};

} // namespace Fen
