#pragma once
// Water: the animated strip of the river's surface along the water line, tiled across the
// view and squeezed horizontally about the view's centre. The level makes it; no level
// file stores it.
#include <vector>

#include "src/game/objects/GameObject.h"

namespace Fen {

class Water : public GameObjectDer<GameObject, Water> {
public:
    static constexpr const char* kClassName = "Water";

    explicit Water(MultiTypeHolder* holder);
    // Water answers the id of a background layer.
    const Guid& GetTypeId() const override;
    void Draw(Graphics& g) override;
    void SetImage(const std::string& name);

    // The screen x of every tile drawn for a frame `frameWidth` wide, left to right.
    std::vector<float> TilePositions(int frameWidth) const;

    float mTopOffset = 15.0f;
    float mHScale = 1.0f;
    int mViewWidth = 0;
};

} // namespace Fen
