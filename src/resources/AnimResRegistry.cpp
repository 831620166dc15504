/*
 * Keeps the process-wide map from file name to AnimRes inside one holder. Requests create and mark
 * resources, and LoadNextMarked loads one pending resource per call. A cursor keeps the last
 * loaded name, so a batch can resume even after the map changes. ReleaseUnmarked deletes what
 * nobody asked for or shows. Each deleted resource erases its own map entry.
 */
#include "src/resources/AnimResRegistry.h"

#include <map>

namespace Fen {

namespace {

using ResMap = std::map<std::string, AnimRes*>;

// Deletes the resources still registered when the process ends.
class ResourceHolder : public MultiTypeMapHolder {
public:
    // The registry is made first so that it outlives this holder at exit.
    ResourceHolder() { ProcessRegistry<MapRegistry<std::string, AnimRes>>::Get(); }
    // At exit every remaining resource is deleted, whatever its mark or use.
    ~ResourceHolder() override { DeleteWhere([](AnimRes*) { return true; }); }

    template <class Pred>
    void DeleteWhere(Pred pred) {
        ResMap& map = GetMap<std::string, AnimRes>(this);
        for (auto it = map.begin(); it != map.end();) {
            AnimRes* res = it->second;
            ++it;  // deleting the resource erases its own entry
            if (pred(res)) {
                // Unloading first makes attached instances hear AnimationsGone before the
                // destructor calls ResourceGone.
                if (res->IsLoaded()) res->Unload();
                delete res;
            }
        }
    }
};

ResourceHolder& Holder() {
    static ResourceHolder holder;
    return holder;
}

ResMap& Resources() { return GetMap<std::string, AnimRes>(&Holder()); }

// The name of the last resource loaded by LoadNextMarked; none: start from the first.
struct Cursor {
    bool mAtStart = true;
    std::string mLast;
};
Cursor& TheCursor() {
    static Cursor cursor;
    return cursor;
}

} // namespace

MultiTypeMapHolder& DefaultResourceHolder() { return Holder(); }

AnimRes* GetAnimRes(const std::string& fileName, bool loadNow) {
    ResMap& map = Resources();
    auto it = map.find(fileName);
    // A new resource files itself in the holder's map through its base constructor.
    AnimRes* res = it != map.end() ? it->second : new AnimRes(fileName, Holder());
    // Marking again a resource that is already loaded keeps it through the next ReleaseUnmarked.
    if (!res->IsMarked()) res->Mark();
    if (loadNow && !res->IsLoaded()) res->Load();
    return res;
}

bool LoadNextMarked() {
    ResMap& map = Resources();
    Cursor& cursor = TheCursor();
    // upper_bound resumes after the last name even if that entry was deleted since. Example: last
    // "b" with map {"a","c"} starts at "c"; a marked "a" waits for ResetCursor.
    auto it = cursor.mAtStart ? map.begin() : map.upper_bound(cursor.mLast);
    for (; it != map.end(); ++it) {
        AnimRes* res = it->second;
        if (res->IsMarked() && !res->IsLoaded()) {
            cursor.mAtStart = false;
            cursor.mLast = it->first;
            res->Load();
            return true;
        }
    }
    return false;
}

void ResetCursor() { TheCursor() = Cursor(); }

// Counts the same pending condition as LoadNextMarked, but over the whole map, whatever the cursor
// says.
int CountPending() {
    int n = 0;
    for (auto& [name, res] : Resources())
        if (res->IsMarked() && !res->IsLoaded()) ++n;
    return n;
}

void ReleaseUnmarked() {
    Holder().DeleteWhere([](AnimRes* res) { return !res->IsMarked() && !res->IsInUse(); });
    // Load already clears the mark, so a loaded survivor can be marked here only if it was
    // requested again after loading; clearing it again means the next release takes the resource
    // unless it is requested once more.
    for (auto& [name, res] : Resources())
        if (res->IsLoaded()) res->Unmark();
}

void ReleaseAllAnimRes() {
    Holder().DeleteWhere([](AnimRes*) { return true; });
    // The cursor's name may refer to a deleted resource, so it restarts from the first entry.
    ResetCursor();
}

} // namespace Fen
