/*
 * Registers BackgroundBaseLayer under its class name when the program starts and gives it a fixed
 * type id. Every instance answers GetTypeId with that same id from TypeId.
 */
#include "src/game/objects/BackgroundBaseLayer.h"

#include "src/game/objects/ObjectFactory.h"

namespace Fen {

// Initialising this static runs the registration before main, so the type can be created by name.
bool BackgroundBaseLayer::sTypeRegistered =
    RegisterStoredObjectType<BackgroundBaseLayer>("BackgroundBaseLayer");

const Guid& BackgroundBaseLayer::TypeId() {
    static const Guid id = GuidFromString("CE491A88-5318-4E21-A27D-00B48A06086C");
    return id;
}

BackgroundBaseLayer::BackgroundBaseLayer(MultiTypeHolder* holder)
    : GameObjectDer<StoredObject, BackgroundBaseLayer>(holder) {}

const Guid& BackgroundBaseLayer::GetTypeId() const { return TypeId(); }

} // namespace Fen
