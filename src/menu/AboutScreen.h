#pragma once
// About and credits, opened over the options; its back button runs the return action.
#include <functional>

#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class AboutScreen : public BaseBoard, public GameButtonListener {
public:
    AboutScreen(bool credits, std::function<void()> onBack);
    ~AboutScreen() override;

    bool IsCredits() const { return mCredits; }

private:
    bool mCredits;
    std::function<void()> mOnBack;
};

} // namespace Fen
