#pragma once
// Dirty: the murk of the river. A row of looping particle emitters along the bottom of the
// level, drawn the more faintly the more of the level's garbage is gone: the water clears
// as the player brings the garbage aboard. The EcoFilter wipes the murk off round a hook.
#include <memory>
#include <string>
#include <vector>

#include "src/game/objects/GameObject.h"

namespace Fen {

class ParticlesCommon;

class Dirty : public GameObjectDer<GameObject, Dirty> {
public:
    static constexpr const char* kClassName = "Dirty";
    static constexpr const char* kImage = "data\\images\\dirty1";
    static constexpr const char* kDefaultEffect = "mut_2";
    // How fast the shown cleanliness follows the true one, per second.
    static constexpr float kFadeSpeed = 0.3f;

    explicit Dirty(MultiTypeHolder* holder);
    ~Dirty() override;

    // The level's "Dirty" setting: the effect the emitters play ("" gives kDefaultEffect).
    void SetEffectName(const std::string& name) { mEffectName = name; }
    const std::string& EffectName() const { return mEffectName; }

    // Places and starts the emitters and shows the level's cleanliness at once.
    void OnLevelStart() override;
    void Update(float dt) override;
    void Draw(Graphics& g) override;

    // Throws every particle within `radius` of the screen point out of sight.
    void ClearAround(float x, float y, float radius);

    // The cleanliness shown now (0 murky .. 1 clear) and the alpha it gives.
    float Shown() const { return mShown; }
    int Alpha() const { return mColour[3]; }
    // The world x of every emitter, left to right.
    std::vector<float> EmitterPositions() const;

    // The share of the garbage that is gone; a level without garbage is clear.
    static float CleanFraction(int collected, int total);

private:
    struct Emitter {
        std::unique_ptr<ParticlesCommon> mEffect;
        float mX = 0, mY = 0;  // world x, screen y
    };
    void ShowCleanliness(float shown);
    float LevelFraction() const;

    std::string mEffectName;
    std::vector<Emitter> mEmitters;
    float mShown = 0;
};

} // namespace Fen
