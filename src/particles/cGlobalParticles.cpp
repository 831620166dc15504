#include "src/particles/cGlobalParticles.h"

#include "framework/widgets/WidgetManager.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/ParticlesCommon.h"

namespace Fen {

cGlobalParticles& cGlobalParticles::Instance() {
    static std::unique_ptr<cGlobalParticles> instance = std::make_unique<cGlobalParticles>();
    return *instance;
}

void cGlobalParticles::AddToScreen(WidgetManager& manager, int width, int height) {
    cGlobalParticles& overlay = Instance();
    overlay.SetBounds(0, 0, width, height);
    overlay.mPriority = kPriority;
    manager.AddChild(&overlay);
    LoadParticleFiles();
}

void cGlobalParticles::RemoveFromScreen(WidgetManager& manager) {
    cGlobalParticles& overlay = Instance();
    manager.RemoveChild(&overlay);
    overlay.ClearEffects();
    overlay.ClearPrototypes();
    FreeParticleFiles();
}

cGlobalParticles::cGlobalParticles() {
    // Never in the way of the mouse or the keyboard; translucent, so what lies under it is
    // drawn again whenever it is.
    mMouseVisible = false;
    mHasAlpha = true;
    mHasTransparencies = true;
}

cGlobalParticles::~cGlobalParticles() {
    ClearEffects();
    ClearPrototypes();
}

EffectHandle* cGlobalParticles::SpawnEffect(const std::string& name, bool ownedByOverlay, bool drawnByOwner) {
    auto it = mPrototypes.find(name);
    if (it == mPrototypes.end()) it = mPrototypes.emplace(name, CreateParticles(name)).first;
    if (!it->second) return nullptr;
    LivePair pair;
    pair.mEffect = CloneParticles(*it->second);
    pair.mHandle = new EffectHandle(pair.mEffect.get(), ownedByOverlay, drawnByOwner);
    mLive.push_back(std::move(pair));
    return mLive.back().mHandle;
}

void cGlobalParticles::DetachHandle(EffectHandle* handle) {
    if (!handle) return;
    for (LivePair& pair : mLive) {
        if (pair.mHandle == handle) {
            pair.mHandle = nullptr;
            return;
        }
    }
}

void cGlobalParticles::DestroyHandle(EffectHandle* handle) {
    DetachHandle(handle);
    delete handle;
}

void cGlobalParticles::DeletePair(LivePair& pair) {
    InvalidateRect(pair.mDrawnArea);
    pair.mDrawnArea = Rect();
    if (pair.mHandle) {
        pair.mHandle->mEffect = nullptr;
        if (pair.mHandle->mOwnedByOverlay) delete pair.mHandle;
        pair.mHandle = nullptr;
    }
    pair.mEffect.reset();
}

void cGlobalParticles::ClearEffects() {
    for (LivePair& pair : mLive) DeletePair(pair);
    mLive.clear();
}

void cGlobalParticles::ClearPrototypes() { mPrototypes.clear(); }

void cGlobalParticles::UpdateSelf() {
    Widget::UpdateSelf();
    if (!mEnabled) return;
    for (size_t i = mLive.size(); i-- > 0;) {
        LivePair& pair = mLive[i];
        if (!pair.mEffect) continue;
        // A fixed step: effect motion does not depend on how often the screen is drawn.
        pair.mEffect->Update(kStep);
        if (pair.mEffect->IsDone()) {
            DeletePair(pair);
            mLive.erase(mLive.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Only the effects drawn here: their old place is cleared, their new one drawn.
        // Effects drawn by their owners are the owners' to redraw.
        Rect area;
        if (!(pair.mHandle && pair.mHandle->mDrawnByOwner)) area = pair.mEffect->Area();
        InvalidateRect(pair.mDrawnArea);
        InvalidateRect(area);
        pair.mDrawnArea = area;
    }
}

void cGlobalParticles::DrawSelf(Graphics& g) {
    for (LivePair& pair : mLive) {
        if (!pair.mEffect || pair.mEffect->IsDone()) continue;
        if (pair.mHandle && pair.mHandle->mDrawnByOwner) continue;
        // An effect moved or started since the last update is cleared from here too.
        const Rect area = pair.mEffect->Area();
        if (!area.IsEmpty())
            pair.mDrawnArea = pair.mDrawnArea.IsEmpty() ? area : pair.mDrawnArea.Union(area);
        pair.mEffect->Draw(g);
    }
}

} // namespace Fen
