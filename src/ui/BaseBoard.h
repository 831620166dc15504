#pragma once
// The base of every full-screen screen (a board). Exactly one board is current; a board
// that needs loading loads its resources on the loading thread behind the loading
// screen, then is entered and shown.
#include <string>

#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/ScreenModeListener.h"

namespace Fen {

class BaseBoard : public Widget, public LayoutOwner, public ScreenModeListener {
public:
    BaseBoard() = default;

    // Called before the board's music is asked for.
    virtual void PrepareBoard() {}
    // The playlist of this board.
    virtual std::string MusicName() { return "Default"; }
    // How many steps LoadResources reports (the loading line's length).
    virtual int CountLoadSteps() { return 1; }
    // Loads the board's resources: on the loading thread when the board needs loading,
    // so it touches only its own data, the resource manager and the progress counter.
    virtual void LoadResources() {}
    // Builds the board's widgets from what was loaded.
    virtual void ResLoaded() {}
    // The board stops being current.
    virtual void Leave() {}
    virtual void OnParam(int param) { (void)param; }
    virtual void OnFocusLostByApp() {}
    virtual void OnFocusRegainedByApp() {}
    void OnScreenModeChanged(bool windowed) override { (void)windowed; }

    bool mNeedsLoading = false;
    bool mEntered = false;
};

} // namespace Fen
