#pragma once
// The arrow button at either end of a scrollbar. While it is held with the pointer on it,
// it repeats: after a short delay its listener hears OnButtonHeld at a steady rate (not at
// every update as plain buttons do).
#include "framework/widgets/ButtonWidget.h"

namespace Fen {

class ScrollbuttonWidget : public ButtonWidget {
public:
    enum Direction { DIRECTION_UP, DIRECTION_DOWN };
    static constexpr int REPEAT_DELAY = 35;    // updates held before the first repeat
    static constexpr int REPEAT_INTERVAL = 5;  // updates between repeats

    ScrollbuttonWidget(int id, ButtonListener* listener, int direction);

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;

    int mDirection;
    int mHeldUpdates = 0;
};

} // namespace Fen
