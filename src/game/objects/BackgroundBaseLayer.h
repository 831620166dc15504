#pragma once
// BackgroundBaseLayer: a picture of the river's scenery placed by the level file. Its
// parallax sets how fast it scrolls: below 1 slower than the level, 0 not at all.
#include "src/game/objects/StoredObject.h"

namespace Fen {

class BackgroundBaseLayer : public GameObjectDer<StoredObject, BackgroundBaseLayer> {
public:
    static constexpr const char* kClassName = "BackgroundBaseLayer";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit BackgroundBaseLayer(MultiTypeHolder* holder);
    const Guid& GetTypeId() const override;
};

} // namespace Fen
