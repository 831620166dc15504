#pragma once
// A button of a dialog: drawn from a component image when it has one, each state's cel
// (normal, over, down, disabled side by side) stretched in three parts so the end caps
// keep their shape; without an image it draws like any ButtonWidget.
#include "framework/widgets/ButtonWidget.h"

namespace Fen {

class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);

    void DrawSelf(Graphics& g) override;

    Image* mComponentImage;  // not owned
    int mTranslateX = 1, mTranslateY = 1;  // label shift while pressed
};

} // namespace Fen
