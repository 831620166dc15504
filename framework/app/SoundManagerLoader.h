#pragma once
// Lets the resource manager load its sounds through the application's sound manager.
#include "framework/resources/SoundLoader.h"
#include "framework/sound/SoundManager.h"

namespace Fen {

class SoundManagerLoader : public SoundLoader {
public:
    explicit SoundManagerLoader(SoundManager& manager) : mManager(manager) {}
    int GetFreeSoundId() override { return mManager.GetFreeSoundId(); }
    bool LoadSound(int id, const std::string& path) override { return mManager.LoadSound(id, path); }
    void SetBaseVolume(int id, double volume) override { mManager.SetBaseVolume(id, volume); }
    void ReleaseSound(int id) override { mManager.ReleaseSound(id); }

private:
    SoundManager& mManager;
};

} // namespace Fen
