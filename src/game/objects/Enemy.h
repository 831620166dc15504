#pragma once
// Enemy: a big fish (or worse) placed by the level file that swims across the river,
// bobbing, and knocks back a hook going down (the level tests the hooks against it). The
// file gives its speed; its base height is y.
#include "src/game/objects/StoredObject.h"

namespace Fen {

class Enemy : public GameObjectDer<StoredObject, Enemy> {
public:
    static constexpr const char* kClassName = "Enemy";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit Enemy(MultiTypeHolder* holder);
    const Guid& GetTypeId() const override;
    bool Load(PFILE* file) override;
    bool XMLLoad(const tinyxml2::XMLElement* element) override;
    bool XMLSave(tinyxml2::XMLElement* element) override;
    // Inside a level: swims along, bobbing, and comes round again past the level's ends.
    void Update(float dt) override;

    float mSpeed = 100.0f;  // pixels per second, the sign is the direction
    float mBaseY = 0;
    float mPhase = 0;
};

} // namespace Fen
