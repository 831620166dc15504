#pragma once
// One region of the river on the campaign map: its small picture on the overview strip
// (zooming under the pointer), its big picture with the dots of its levels, and how far
// it is opened.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "src/map/MapLevel.h"

namespace Fen {

class Image;
struct LayoutLayer;

class MapRegion {
public:
    explicit MapRegion(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    // The small picture of the current selection state (the layer, or null).
    LayoutLayer* SmallPicture() const { return mSelected ? mSmall : mSmallIn; }
    // The small picture's scale about its centre.
    float SmallScale() const { return 1.0f + 0.1f * mZoom; }
    // A visible pixel of the small picture as it is drawn, scaled by the zoom.
    bool HitsSmallPicture(int x, int y) const;

    MapLevel* FindLevel(const std::string& token) const;
    bool HasLevelNumber(int number) const;
    // The highest level number of the region; 0 without levels.
    int HighestLevelNumber() const;

    // Zoom towards the hover state by 7 per second.
    void UpdateZoom(float dt);

    LayoutLayer* mSmallIn = nullptr;  // the layout's, not owned
    LayoutLayer* mSmall = nullptr;
    LayoutLayer* mBig = nullptr;
    std::vector<std::unique_ptr<MapLevel>> mLevels;  // layout order
    bool mSelected = false;
    float mOpenAmount = 0;
    bool mHovered = false;
    float mZoom = 0;

private:
    std::string mName;
};

} // namespace Fen
