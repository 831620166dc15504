#pragma once
// A decoration that pulses: one layout item, taken out of the layout and drawn by this
// widget with a brightness that rises for 1 s, falls for 3 s, then blinks three times
// in 9 s, over and over.
#include <string>

#include "framework/widgets/Widget.h"

namespace Fen {

class Image;
class LayerLayout;

class BlinkPlanet : public Widget {
public:
    // Takes over the item `name` of the layout (hidden there from now on). Without such
    // an item the widget is empty and draws nothing.
    BlinkPlanet(LayerLayout& layout, const std::string& name);

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;

    // Advances the time by one update step (0.01 s), changing phase at its end.
    void Step();
    int Phase() const { return mPhase; }
    double Time() const { return mSteps * kStepSeconds; }
    double Brightness() const { return BrightnessAt(mPhase, Time()); }
    // The brightness as drawn, 0..255.
    int Level() const;

    // Phase 1 rises, phase 2 falls, phase 0 blinks; they follow each other 1, 2, 0, 1...
    static double BrightnessAt(int phase, double t);
    static int PhaseSteps(int phase);

    static constexpr double kStepSeconds = 0.01;

private:
    Image* mImage = nullptr;  // the layout's
    int mPhase = 1;
    int mSteps = 0;  // update steps into the phase; counted, so phases last exactly
};

} // namespace Fen
