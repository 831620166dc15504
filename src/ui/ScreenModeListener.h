#pragma once
// Told when the game switches between a window and full screen: every board, overlay and
// open dialog on screen that implements it hears of the change.
namespace Fen {

class ScreenModeListener {
public:
    virtual ~ScreenModeListener() = default;
    virtual void OnScreenModeChanged(bool windowed) = 0;
};

} // namespace Fen
