#include "src/ui/BlinkPlanet.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

BlinkPlanet::BlinkPlanet(LayerLayout& layout, const std::string& name) {
    mMouseVisible = false;  // a decoration: clicks go to what lies below
    mHasAlpha = true;
    if (LayoutLayer* layer = layout.FindLayer(name)) {
        layer->mVisible = false;
        mImage = layer->GetImage();
        SetBounds(layer->GetRect());
    }
}

int BlinkPlanet::PhaseSteps(int phase) {
    switch (phase) {
    case 1: return 100;  // 1 s
    case 2: return 300;  // 3 s
    default: return 900; // 9 s
    }
}

double BlinkPlanet::BrightnessAt(int phase, double t) {
    switch (phase) {
    case 1: return 0.3 + 0.7 * std::sin(t * M_PI / 2 / 1);
    case 2: return 0.3 + 0.7 * std::cos(t * M_PI / 2 / 3);
    default: return 0.3 + 0.4 * std::fabs(std::sin(M_PI * t * 3 / 9));
    }
}

void BlinkPlanet::Step() {
    if (++mSteps < PhaseSteps(mPhase)) return;
    mSteps = 0;
    mPhase = mPhase == 1 ? 2 : mPhase == 2 ? 0 : 1;
}

int BlinkPlanet::Level() const { return std::clamp(int(std::lround(Brightness() * 255)), 0, 255); }

void BlinkPlanet::UpdateSelf() {
    Widget::UpdateSelf();
    const int before = Level();
    Step();
    // Redrawn only when the brightness drawn changes (it stays for several steps at the
    // turns of the curve).
    if (mImage && Level() != before) Invalidate();
}

void BlinkPlanet::DrawSelf(Graphics& g) {
    if (!mImage) return;
    const int level = Level();
    g.SaveState();
    g.UseTint(true);
    g.UseColour(Colour(level, level, level, level));
    g.Blit(mImage, 0, 0);
    g.RestoreState();
}

} // namespace Fen
