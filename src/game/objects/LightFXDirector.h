#pragma once
// LightFXDirector: keeps the level's blinking lights going. LightFX.ini gives, per level
// (or "default"), light types with a picture, ranges for position, depth and blink time,
// and how many of each are alive at once; a light whose blink ended is replaced.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "src/game/objects/GameObject.h"

namespace Fen {

class LightFX;

struct LightType {
    std::string mImage;
    std::pair<float, float> mBlinkTime{0, 0};
    std::pair<float, float> mX{0, 0}, mY{0, 0}, mZ{0, 0};
    int mLayers = 0;
    bool mAdditive = false;
    std::vector<LightFX*> mLights;  // one slot per layer
};

class LightFXDirector : public GameObjectDer<GameObject, LightFXDirector> {
public:
    static constexpr const char* kClassName = "LightFXDirector";
    static const Guid& TypeId();

    // `seed` seeds the Mersenne-Twister that gives the lights their first phases.
    explicit LightFXDirector(MultiTypeHolder* holder, uint32_t seed = 5489u);
    const Guid& GetTypeId() const override;
    void Update(float dt) override;
    void Draw(Graphics& g) override;

    // A new light of the type: random place, depth and period, timer 0.
    LightFX* CreateLight(const LightType& type);

    std::vector<LightType> mTypes;
    std::mt19937 mRandom;
};

// Reads the level's lights from LightFX.ini (its section, else "default", else none) and
// starts every light at a random point of its blink. False when there are no lights.
bool LoadLightFX(LightFXDirector& director, const std::string& levelName,
                 const std::string& fileName = "data\\properties\\LightFX.ini");

} // namespace Fen
