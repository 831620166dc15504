#pragma once
// ResObj: a shared resource named by its file, requested (marked) first and loaded later in
// one batch. ResObjDer files each resource under its name in the resource holder's map, so
// that one file gives one shared object.
#include <memory>
#include <string>

#include "src/util/MultiTypeMapHolder.h"

namespace Fen {

class ResObj {
public:
    explicit ResObj(const std::string& fileName) : mFileName(fileName) {}
    virtual ~ResObj() = default;
    ResObj(const ResObj&) = delete;
    ResObj& operator=(const ResObj&) = delete;

    virtual void Mark() { mMarked = true; }
    void Unmark() { mMarked = false; }
    virtual void Load() { mLoaded = true, mMarked = false; }
    virtual void Unload() { mLoaded = false; }

    const std::string& FileName() const { return mFileName; }
    bool IsMarked() const { return mMarked; }
    bool IsLoaded() const { return mLoaded; }

protected:
    std::string mFileName;
    bool mMarked = false;
    bool mLoaded = false;
};

// The process-wide holder of the shared resources; deletes what is left at exit.
MultiTypeMapHolder& DefaultResourceHolder();

template <class Base, class Derived>
class ResObjDer : public Base {
public:
    ResObjDer(const std::string& fileName, MultiTypeMapHolder& holder = DefaultResourceHolder())
        : Base(fileName), mHolder(&holder) {
        // Derived is not made yet: no checked downcast (this step is its only base, one address).
        mRecord = RegisterInMap<std::string, Derived>(mHolder, fileName,
                                                      static_cast<Derived*>(static_cast<void*>(this)));
    }
    ~ResObjDer() override { mRecord.reset(); }

    // False when another resource already had the name (this one is then not findable).
    bool IsRegistered() const { return mRecord != nullptr; }
    MultiTypeMapHolder* Holder() const { return mHolder; }

private:
    MultiTypeMapHolder* mHolder;
    std::unique_ptr<Unreger> mRecord;
};

} // namespace Fen
