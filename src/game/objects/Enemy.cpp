/*
 * Loads, saves and moves a level enemy. Load and XMLLoad take its base height from the loaded y.
 * Update moves it by its speed, bobs it 50 pixels about that height on a sine of its own clock,
 * and wraps it past the level's ends, but only while it is inside a game level.
 */
#include "src/game/objects/Enemy.h"

#include <cmath>

#include "framework/files/XmlAttr.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/ObjectFactory.h"

namespace Fen {

bool Enemy::sTypeRegistered = RegisterStoredObjectType<Enemy>("Enemy");

const Guid& Enemy::TypeId() {
    static const Guid id = GuidFromString("4EC81910-31CD-4254-8DBA-81C7EE4C9750");
    return id;
}

Enemy::Enemy(MultiTypeHolder* holder) : GameObjectDer<StoredObject, Enemy>(holder) {}

const Guid& Enemy::GetTypeId() const { return TypeId(); }

bool Enemy::Load(PFILE* file) {
    if (!StoredObject::Load(file)) return false;
    // The bob in Update is measured from mBaseY, so it must be set after the base load has filled
    // mY.
    mBaseY = mY;
    return true;
}

bool Enemy::XMLLoad(const tinyxml2::XMLElement* e) {
    if (!StoredObject::XMLLoad(e)) return false;
    mSpeed = GetXmlAttrF(e, "speed", 100.0f);
    mBaseY = mY;
    return true;
}

void Enemy::Update(float dt) {
    if (auto* level = dynamic_cast<GameLevel*>(GetLevel())) {
        mPhase += dt;
        mX += mSpeed * dt;
        // Example: at mPhase 7.85 the sine of 7.85 / 5 is about 1, so y is mBaseY + 50; one full
        // bob takes about 31.4 seconds (2π × 5).
        mY = std::sin(mPhase / 5.0f) * 50.0f + mBaseY;
        // It wraps only in the direction it travels: with speed 100 and a level 800 wide, x 801
        // becomes -mWidth, so it comes back in just off the left edge.
        if (mSpeed > 0 && mX > level->mWidth) mX = -mWidth;
        else if (mSpeed < 0 && mX < -mWidth) mX = level->mWidth;
    }
    StoredObject::Update(dt);
}

bool Enemy::XMLSave(tinyxml2::XMLElement* e) {
    StoredObject::XMLSave(e);
    e->SetAttribute("speed", FormatG(mSpeed).c_str());
    return true;
}

} // namespace Fen
