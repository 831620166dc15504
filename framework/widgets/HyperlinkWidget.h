#pragma once
// A button drawn as underlined text: one colour normally, another while hovered.
#include "framework/widgets/ButtonWidget.h"

namespace Fen {

class HyperlinkWidget : public ButtonWidget {
public:
    HyperlinkWidget(int id, ButtonListener* listener);

    void DrawSelf(Graphics& g) override;

    int mUnderlineSize = 1;
    int mUnderlineOffset = 3;  // below the baseline
};

} // namespace Fen
