#pragma once
// LightFX: one blinking light over the level (a glint on the water, a lit window). It fades
// in and out once over its blink period; its director then puts a new one elsewhere.
#include "src/game/objects/GameObject.h"

namespace Fen {

class LightFX : public GameObjectDer<GameObject, LightFX> {
public:
    static constexpr const char* kClassName = "LightFX";
    static const Guid& TypeId();

    explicit LightFX(MultiTypeHolder* holder);
    const Guid& GetTypeId() const override;
    void Update(float dt) override;
    void Draw(Graphics& g) override;

    // Its blink has run its course.
    bool IsSpent() const { return mTimer != 0 && mTimer >= mPeriod; }

    float mTimer = 0;
    float mPeriod = 0;
    uint8_t mAdditive = 0;
};

} // namespace Fen
