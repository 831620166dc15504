#pragma once
// SimpleBackground: a scenery picture like BackgroundBaseLayer whose level record also says
// whether the river's wave distortion applies to it ("is_mod_draw").
#include "src/game/objects/StoredObject.h"

namespace Fen {

class SimpleBackground : public GameObjectDer<StoredObject, SimpleBackground> {
public:
    static constexpr const char* kClassName = "SimpleBackground";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit SimpleBackground(MultiTypeHolder* holder);
    const Guid& GetTypeId() const override;
    bool XMLLoad(const tinyxml2::XMLElement* element) override;
    bool XMLSave(tinyxml2::XMLElement* element) override;
};

} // namespace Fen
