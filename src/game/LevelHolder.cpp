/*
 * Keeps at most one GameLevel alive between plays, keyed by name; GetLevel reuses it on a matching
 * name and otherwise replaces it, while Release only detaches and silences it.
 */
#include "src/game/LevelHolder.h"

#include "src/audio/Sounds.h"
#include "src/game/DataBlocks.h"
#include "src/game/GameLevel.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/ResObj.h"

namespace Fen {

LevelHolder& LevelHolder::Instance() {
    // What a kept level's objects still use at exit is made first, so that it is destroyed
    // after the holder.
    DefaultResourceHolder();
    DataBlocks::Instance();
    cGlobalParticles::Instance();
    Sounds::Instance();
    static LevelHolder holder;
    return holder;
}

LevelHolder::LevelHolder() = default;

LevelHolder::~LevelHolder() { Clear(); }

GameLevel* LevelHolder::GetLevel(const std::string& name, int viewWidth, int viewHeight, uint32_t seed) {
    if (mLevel && mName == name) {
        mLevel->SetViewSize(viewWidth, viewHeight);
        mLevel->MarkResources();
        mInUse = true;
        return mLevel.get();
    }
    // The old level is deleted before the new one is built, so the two never exist together.
    mLevel.reset();
    mLevel = std::make_unique<GameLevel>(viewWidth, viewHeight, seed);
    mName = name;
    mInUse = true;
    return mLevel.get();
}

void LevelHolder::Release(GameLevel* level) {
    // A pointer other than the kept level is ignored.
    if (!level || level != mLevel.get()) return;
    level->SetListener(nullptr);
    level->Silence();
    mInUse = false;
}

void LevelHolder::Clear() {
    mLevel.reset();
    mName.clear();
    mInUse = false;
}

} // namespace Fen
