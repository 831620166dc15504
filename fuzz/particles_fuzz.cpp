// Particle effect files: read, every folder walked, every emitter loaded, run for a while
// and its particles and textures read as the game's drawing reads them.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/particles/EffectDefs.h"
#include "platform/particles/Magic.h"

namespace {

using namespace Fen;

// Loads one emitter by name, places it and runs six 40-unit updates. After each update it walks
// the particles and textures of every type, then duplicates the emitter and unloads both.
void RunEmitter(HM_FILE file, const std::string& name) {
    HM_EMITTER emitter = 0;
    if (Magic_LoadEmitter(file, name.c_str(), &emitter) != MAGIC_SUCCESS) return;
    Magic_SetEmitterPosition(emitter, 100, 50);
    Magic_GetDuration(emitter);
    for (int step = 0; step < 6; ++step) {
        Magic_Update(emitter, 40);
        const int types = Magic_GetParticlesTypeCount(emitter);
        // At most 16 particle types per update, whatever count the emitter reports.
        for (int t = 0; t < types && t < 16; ++t) {
            // A type that cannot be locked is skipped, so UnlockParticlesType runs only after a
            // successful lock.
            if (Magic_LockParticlesType(emitter, t) != MAGIC_SUCCESS) continue;
            int n = 0;
            // Ends at the list's end or after 4000 particles have been returned, when ++n reaches
            // 4000.
            while (Magic_GetNextParticle() && ++n < 4000) {
            }
            const int textures = Magic_GetTextureCount();
            for (int i = 0; i < textures && i < 64; ++i) {
                const MagicTexture* tex = Magic_GetTexture(i);
                if (tex && tex->mData && tex->mLength > 0) {
                    // Reads the last byte of each texture, so a length beyond its data shows up
                    // under a memory checker.
                    volatile uint8_t last = tex->mData[tex->mLength - 1];
                    (void)last;
                }
            }
            Magic_UnlockParticlesType();
        }
    }
    // The copy is moved and unloaded on its own, before the original.
    HM_EMITTER copy = 0;
    if (Magic_DuplicateEmitter(emitter, &copy) == MAGIC_SUCCESS) {
        Magic_SetPosition(copy, 500);
        Magic_UnloadEmitter(copy);
    }
    Magic_UnloadEmitter(emitter);
}

// Depth first, to at most depth 8. Up to 64 names per folder are gathered before any load or
// folder change, so each search runs to its end first.
void Walk(HM_FILE file, const std::string& path, int depth, int& budget) {
    if (depth > 8) return;
    std::vector<std::pair<int, std::string>> found;
    MagicFindData find;
    for (const char* n = Magic_FindFirst(file, &find, MAGIC_FOLDER | MAGIC_EMITTER); n && found.size() < 64;
         n = Magic_FindNext(file, &find))
        found.emplace_back(find.mType, n);
    for (const auto& [type, name] : found) {
        // The budget is shared by reference across the whole walk: 32 entries in all, counting
        // emitters and folders.
        if (budget-- <= 0) return;
        if (type & MAGIC_EMITTER) {
            RunEmitter(file, name);
        } else if (Magic_SetCurrentFolder(file, name.c_str()) == MAGIC_SUCCESS) {
            Walk(file, path + "/" + name, depth + 1, budget);
            // Steps back to the parent only after entering the folder succeeded.
            Magic_SetCurrentFolder(file, "..");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    // The seed is fixed at 1, so the same input repeats the same random behaviour.
    Magic_SetSeed(1);
    HM_FILE file = 0;
    if (Magic_OpenFileInMemory(reinterpret_cast<const char*>(data), size, &file) != MAGIC_SUCCESS) return 0;
    int budget = 32;
    Walk(file, "", 0, budget);
    Magic_CloseFile(file);
    return 0;
}
