/*
 * Hit testing, level lookup and hover zoom for one map region. Which small picture is drawn
 * depends on mSelected, and the hit test undoes the zoom that SmallScale applies about that
 * picture's centre.
 */
#include "src/map/MapRegion.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/MemoryImage.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

bool MapRegion::HitsSmallPicture(int x, int y) const {
    LayoutLayer* pic = SmallPicture();
    Image* img = pic ? pic->GetImage() : nullptr;
    if (!img) return false;
    // Back from the zoomed drawing to the picture's own pixels.
    float s = SmallScale();
    float cx = pic->mX + img->GetWidth() / 2.0f, cy = pic->mY + img->GetHeight() / 2.0f;
    // For example, with centre 100, scale 1.1 and pointer x 155, the sample is 100 + 55.5 / 1.1 =
    // 150.45, so pixel 150 before the picture's left edge is subtracted.
    int ix = int(std::floor(cx + (x + 0.5f - cx) / s)) - pic->mX;
    int iy = int(std::floor(cy + (y + 0.5f - cy) / s)) - pic->mY;
    if (ix < 0 || iy < 0 || ix >= img->GetWidth() || iy >= img->GetHeight()) return false;
    MemoryImage* mem = img->AsMemoryImage();
    return !mem || !mem->GetBits() || (mem->GetPixel(ix, iy) >> 24) != 0;
}

MapLevel* MapRegion::FindLevel(const std::string& token) const {
    for (const auto& l : mLevels)
        if (l->Token() == token) return l.get();
    return nullptr;
}

bool MapRegion::HasLevelNumber(int number) const {
    return std::any_of(mLevels.begin(), mLevels.end(),
                       [number](const auto& l) { return l->mNumber == number; });
}

int MapRegion::HighestLevelNumber() const {
    int best = 0;
    for (const auto& l : mLevels) best = std::max(best, l->mNumber);
    return best;
}

void MapRegion::UpdateZoom(float dt) {
    // At 0.01 s a step the zoom moves 0.07 per update, so it reaches 1 after 15 steps.
    mZoom = MapApproach(mZoom, mHovered ? 1.0f : 0.0f, 7 * dt);
}

} // namespace Fen
