#pragma once
// The particle overlay: one widget over the whole screen that plays effects spawned by
// name. It keeps one never-started prototype per name and clones it for every spawn,
// steps every live effect by a fixed 0.01 s per update, draws those not drawn by their
// owner, and deletes each effect once it is done.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Fen {

class EffectHandle;
class ParticlesCommon;
class WidgetManager;

class cGlobalParticles : public Widget {
public:
    // In front of the boards added after it, so spawned effects show over every screen.
    static constexpr int kPriority = 1000;
    static constexpr float kStep = 0.01f;

    // Created on first use, destroyed at exit.
    static cGlobalParticles& Instance();

    // Start-up: the overlay over the whole screen, then the effect files.
    static void AddToScreen(WidgetManager& manager, int width, int height);
    // Shut-down: off the screen, every effect and prototype deleted, the files closed.
    static void RemoveFromScreen(WidgetManager& manager);

    cGlobalParticles();
    ~cGlobalParticles() override;

    // A clone of the name's prototype (made on the first spawn of that name), not started:
    // the caller sets it up through the handle, as a rule SetLoop(true) and StartAt(place).
    // With `ownedByOverlay` the handle is deleted together with its effect; otherwise the
    // caller deletes it with DestroyHandle.
    EffectHandle* SpawnEffect(const std::string& name, bool ownedByOverlay, bool drawnByOwner);
    // The effect stays and runs out; the overlay forgets the handle.
    void DetachHandle(EffectHandle* handle);
    void DestroyHandle(EffectHandle* handle);
    void ClearEffects();
    void ClearPrototypes();

    void SetEnabled(bool on) { mEnabled = on; }
    bool IsEnabled() const { return mEnabled; }
    size_t LiveCount() const { return mLive.size(); }
    size_t PrototypeCount() const { return mPrototypes.size(); }

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int, int) override { return false; }

private:
    struct LivePair {
        EffectHandle* mHandle = nullptr;
        std::unique_ptr<ParticlesCommon> mEffect;
        Rect mDrawnArea;  // where it was drawn (or is about to be): redrawn when it changes
    };
    void DeletePair(LivePair& pair);

    std::vector<LivePair> mLive;
    bool mEnabled = true;
    std::map<std::string, std::unique_ptr<ParticlesCommon>> mPrototypes;
};

} // namespace Fen
