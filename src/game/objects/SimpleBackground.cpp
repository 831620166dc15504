/*
 * Registers SimpleBackground with the object factory during static initialisation and extends the
 * StoredObject level record with the "is_mod_draw" flag. XMLLoad runs the base load first and
 * gives up if it fails. XMLSave writes the base record and then the flag.
 */
#include "src/game/objects/SimpleBackground.h"

#include "framework/files/XmlAttr.h"
#include "src/game/objects/ObjectFactory.h"

namespace Fen {

// This initialiser runs before main, which puts the type in the factory under its name.
bool SimpleBackground::sTypeRegistered = RegisterStoredObjectType<SimpleBackground>("SimpleBackground");

const Guid& SimpleBackground::TypeId() {
    static const Guid id = GuidFromString("C0803304-ED04-4007-98D1-40C94288EAC0");
    return id;
}

SimpleBackground::SimpleBackground(MultiTypeHolder* holder)
    : GameObjectDer<StoredObject, SimpleBackground>(holder) {}

const Guid& SimpleBackground::GetTypeId() const { return TypeId(); }

bool SimpleBackground::XMLLoad(const tinyxml2::XMLElement* e) {
    if (!StoredObject::XMLLoad(e)) return false;
    // The current setting is passed in as the default. Only a value of exactly 1 turns the flag
    // on; any other value turns it off.
    mModDraw = GetXmlAttrD(e, "is_mod_draw", mModDraw ? 1 : 0, false) == 1 ? 1 : 0;
    return true;
}

bool SimpleBackground::XMLSave(tinyxml2::XMLElement* e) {
    StoredObject::XMLSave(e);
    e->SetAttribute("is_mod_draw", mModDraw ? 1 : 0);
    return true;
}

} // namespace Fen
