#pragma once
// The main window and the display behind it: creation and placement, full-screen or
// windowed, the event pump, presenting the screen image scaled and letterboxed to the
// window, the refresh rate, the cursor and message boxes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputEvent.h"

namespace Fen {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowSettings {
    std::string title;          // UTF-8
    int width = 1024;           // client size (the logical screen)
    int height = 768;
    bool windowed = true;
    bool hasPosition = false;   // place at (x, y) instead of the default placement
    int x = 0, y = 0;
    bool allowMaximise = true;
    // How frames reach the screen. Auto: through the graphics card when it draws them
    // itself, else straight onto the window's own surface (a renderer emulated in software
    // would redraw the whole window for every frame; the surface takes the changed parts).
    enum class Present { Auto, Renderer, Surface };
    Present present = Present::Auto;
};

class Window {
public:
    virtual ~Window() = default;

    // Creates the window and its display; on failure returns false with a reason.
    virtual bool Create(const WindowSettings& settings, std::string& error) = 0;
    virtual void Destroy() = 0;
    virtual void Show(bool visible) = 0;

    // Switches between full-screen (desktop mode) and windowed; false when refused.
    virtual bool SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual bool IsMinimised() const = 0;
    // Position of the client area's corner on the desktop (windowed mode).
    virtual void GetPosition(int& x, int& y) const = 0;

    // Takes every pending event off the queue.
    virtual void PumpEvents(std::vector<InputEvent>& out) = 0;

    // Shows the frame (width x height pixels, 0xAARRGGBB) scaled to fit the window with
    // black bars. False when the display was lost and must be rebuilt.
    virtual bool Present(const uint32_t* pixels, int width, int height) = 0;
    // Says that, since the last Present, the frame changed only inside these rectangles:
    // the next Present looks for changes there alone. Not called: it looks everywhere.
    virtual void HintChangedAreas(const std::vector<WindowRect>& areas) { (void)areas; }
    virtual bool Rebuild(std::string& error) = 0;
    // The rectangle, in window pixels, that the frame is shown in.
    virtual WindowRect GetViewport() const = 0;
    // Refresh rate of the display mode in Hz, 0 when unknown.
    virtual int GetRefreshRate() const = 0;
    virtual bool IsScreenSaverRunning() const { return false; }

    // The custom cursor (0xAARRGGBB pixels), or the system arrow when pixels is null.
    virtual void SetCursorImage(const uint32_t* pixels, int width, int height, int hotX,
                                int hotY) = 0;
    virtual void ShowHandCursor(bool on) = 0;
    virtual void CaptureMouse(bool on) = 0;
    // How the frame fills the window: see FrameRect.
    virtual void SetScaling(bool keepAspect, bool integerScale) {
        (void)keepAspect;
        (void)integerScale;
    }
};

// The rectangle of a window of windowW x windowH pixels that a frame of frameW x frameH is
// shown in, centred. integerScale: the largest whole multiple of the frame that fits, so
// that every pixel becomes a block of the same size (when not even one fits, as keepAspect
// says). keepAspect: the largest rectangle of the frame's shape, with black bars.
// Neither: the whole window.
WindowRect FrameRect(int windowW, int windowH, int frameW, int frameH, bool keepAspect,
                     bool integerScale);

// Creates the platform window object. Headless runs use dummy video and audio drivers.
std::unique_ptr<Window> CreatePlatformWindow();

// Starts and stops the platform libraries. False when the display platform is missing.
bool PlatformInit(bool headless, std::string& error);
void PlatformShutdown();
bool PlatformIsHeadless();

// The desktop work area (for window placement) and whether the desktop is big enough.
WindowRect GetDesktopWorkArea();

// A modal message box (written to standard error when headless).
void ShowPlatformMessageBox(const std::string& title, const std::string& text);

} // namespace Fen
