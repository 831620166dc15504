// The main window on SDL: one window, one renderer and one streaming texture that the
// screen image is copied into and shown scaled, with black bars, at the window's size.
// Only the parts of the frame that changed are copied, and a frame like the last is not
// shown again. Without a graphics card that draws (a renderer emulated in software, which
// redraws the whole window for every frame) the frame goes onto the window's own surface
// instead, and only the changed parts of an unscaled frame are sent to the display.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FrameDiff.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"
#include "platform/sdl/SdlKeys.h"

namespace Fen {
namespace {

bool gInitialised = false;
bool gHeadless = false;

// Whether a renderer draws with the processor: SDL's own software renderer, or OpenGL on a
// software rasterizer.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

// A pixel as it looks over the window's black: premultiplied and opaque.
inline uint32_t OverBlack(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0xFF) return p;
    auto c = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return 0xFF000000u | c(16) | c(8) | c(0);
}

// Appends one Char event per code point of a UTF-8 text.
void AppendUtf8Chars(const char* s, std::vector<InputEvent>& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        uint32_t cp;
        int extra;
        if (*p < 0x80) { cp = *p; extra = 0; }
        else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
        else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
        else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
        else { ++p; continue; }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        if (!ok) continue;
        InputEvent e;
        e.type = InputType::Char;
        e.ch = cp;
        out.push_back(e);
    }
}

class SdlWindow : public Window {
public:
    ~SdlWindow() override { Destroy(); }

    bool Create(const WindowSettings& s, std::string& error) override {
        mLogicalW = s.width;
        mLogicalH = s.height;
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
        if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        int x = s.hasPosition ? s.x : SDL_WINDOWPOS_CENTERED;
        int y = s.hasPosition ? s.y : SDL_WINDOWPOS_CENTERED;
        mWindow = SDL_CreateWindow(s.title.c_str(), x, y, s.width, s.height, flags);
        if (!mWindow) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(mWindow, s.width / 4, s.height / 4);
        mPresentPath = s.present;
        if (!CreateRenderer(error)) return false;
        return true;
    }

    void Destroy() override {
        DestroyRenderer();
        if (mCursor) SDL_FreeCursor(mCursor);
        if (mHand) SDL_FreeCursor(mHand);
        mCursor = mHand = nullptr;
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }

    void Show(bool visible) override {
        if (!mWindow) return;
        if (visible) {
            SDL_ShowWindow(mWindow);
            SDL_RaiseWindow(mWindow);
        } else {
            SDL_HideWindow(mWindow);
        }
    }

    bool SetFullscreen(bool on) override {
        if (!mWindow) return false;
        return SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    }

    bool IsFullscreen() const override {
        return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    bool IsMinimised() const override {
        return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
    }

    void GetPosition(int& x, int& y) const override {
        x = y = 0;
        if (mWindow) SDL_GetWindowPosition(mWindow, &x, &y);
    }

    void PumpEvents(std::vector<InputEvent>& out) override {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Translate(ev, out);
    }

    bool Present(const uint32_t* pixels, int width, int height) override {
        if (mStats.mWindowSurface) return PresentOnSurface(pixels, width, height);
        const bool hinted = mHasHint;
        mHasHint = false;
        if (!mRenderer) return false;
        ++mStats.mFrames;
        if (!mTexture || width != mTexW || height != mTexH) {
            if (mTexture) SDL_DestroyTexture(mTexture);
            mTexture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
            if (!mTexture) return false;
            // The frame is opaque on the screen: copied, never blended (see Upload).
            SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
            mTexW = width;
            mTexH = height;
            mDiff.Reset();
        }
        // Only what changed since the last frame goes into the texture; an unchanged frame
        // is not shown again unless the window needs painting.
        const std::vector<WindowRect>& changed =
            mDiff.Update(pixels, width, height, width, hinted ? &mHint : nullptr);
        for (const WindowRect& r : changed) {
            if (!Upload(r, pixels + size_t(r.y) * width + r.x, width)) {
                mDiff.Reset();
                return false;
            }
            mStats.mPixelsUploaded += uint64_t(r.width) * uint64_t(r.height);
            ++mStats.mRects;
        }
        if (changed.empty() && !mNeedsPaint) return true;
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(mRenderer, &outW, &outH) != 0) return false;
        SDL_Rect dst = Letterbox(outW, outH);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        if (SDL_RenderCopy(mRenderer, mTexture, nullptr, &dst) != 0) return false;
        SDL_RenderPresent(mRenderer);
        mNeedsPaint = false;
        ++mStats.mShown;
        return true;
    }

    void HintChangedAreas(const std::vector<WindowRect>& areas) override {
        mHint = areas;
        mHasHint = true;
    }

    const PresentStats& Stats() const { return mStats; }

    // Copies one changed rectangle into the texture. Pixels the frame leaves see-through are
    // shown as they look over the window's black: premultiplied and made opaque, so the
    // texture is drawn without blending (a plain copy for a software renderer).
    bool Upload(const WindowRect& r, const uint32_t* src, int stride) {
        uint32_t all = 0xFFFFFFFFu;
        for (int y = 0; y < r.height; ++y) {
            const uint32_t* row = src + size_t(y) * stride;
            for (int x = 0; x < r.width; ++x) all &= row[x];
        }
        const uint32_t* from = src;
        int pitch = stride * 4;
        if ((all >> 24) != 0xFF) {
            mStaging.resize(size_t(r.width) * size_t(r.height));
            uint32_t* out = mStaging.data();
            for (int y = 0; y < r.height; ++y) {
                const uint32_t* row = src + size_t(y) * stride;
                for (int x = 0; x < r.width; ++x) *out++ = OverBlack(row[x]);
            }
            from = mStaging.data();
            pitch = r.width * 4;
        }
        const SDL_Rect rect{r.x, r.y, r.width, r.height};
        return SDL_UpdateTexture(mTexture, &rect, from, pitch) == 0;
    }

    // The frame on the window's surface. The changed rectangles go into an opaque copy of
    // the frame (see Upload); unscaled, they go from there to the window and to the display
    // alone, scaled the whole frame is stretched into the window.
    bool PresentOnSurface(const uint32_t* pixels, int width, int height) {
        const bool hinted = mHasHint;
        mHasHint = false;
        ++mStats.mFrames;
        SDL_Surface* window = mWindow ? SDL_GetWindowSurface(mWindow) : nullptr;
        if (!window) return false;
        if (!mFrame || mFrame->w != width || mFrame->h != height) {
            if (mFrame) SDL_FreeSurface(mFrame);
            mFrame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!mFrame) return false;
            SDL_SetSurfaceBlendMode(mFrame, SDL_BLENDMODE_NONE);
            mDiff.Reset();
        }
        if (window != mShownOn || window->w != mShownW || window->h != mShownH) {
            mShownOn = window;  // a new or resized surface holds nothing yet
            mShownW = window->w;
            mShownH = window->h;
            mNeedsPaint = true;
        }
        const std::vector<WindowRect>& changed =
            mDiff.Update(pixels, width, height, width, hinted ? &mHint : nullptr);
        auto* frame = static_cast<uint32_t*>(mFrame->pixels);
        const int framePitch = mFrame->pitch / 4;
        for (const WindowRect& r : changed) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                const uint32_t* from = pixels + size_t(y) * width + r.x;
                uint32_t* to = frame + size_t(y) * framePitch + r.x;
                for (int x = 0; x < r.width; ++x) to[x] = OverBlack(from[x]);
            }
            mStats.mPixelsUploaded += uint64_t(r.width) * uint64_t(r.height);
            ++mStats.mRects;
        }
        if (changed.empty() && !mNeedsPaint) return true;
        SDL_Rect dst = Letterbox(window->w, window->h);
        const bool unscaled = dst.w == width && dst.h == height;
        if (unscaled && !mNeedsPaint) {
            mRects.clear();
            for (const WindowRect& r : changed) {
                SDL_Rect from{r.x, r.y, r.width, r.height};
                SDL_Rect to{dst.x + r.x, dst.y + r.y, r.width, r.height};
                if (SDL_BlitSurface(mFrame, &from, window, &to) != 0) return false;
                mRects.push_back(SDL_Rect{dst.x + r.x, dst.y + r.y, r.width, r.height});
            }
            if (SDL_UpdateWindowSurfaceRects(mWindow, mRects.data(), int(mRects.size())) != 0)
                return false;
        } else {
            if (mNeedsPaint) SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
            if (!StretchFrame(window, dst)) return false;
            if (SDL_UpdateWindowSurface(mWindow) != 0) return false;
        }
        mNeedsPaint = false;
        ++mStats.mShown;
        return true;
    }

    // The whole frame into `dst` of the window's surface: copied, or stretched (sharp for
    // whole-number scaling, smoothed otherwise when the surface's pixels allow).
    bool StretchFrame(SDL_Surface* window, SDL_Rect dst) {
        if (dst.w == mFrame->w && dst.h == mFrame->h) return SDL_BlitSurface(mFrame, nullptr, window, &dst) == 0;
        if (!mIntegerScale && window->format->format == mFrame->format->format &&
            SDL_SoftStretchLinear(mFrame, nullptr, window, &dst) == 0)
            return true;
        return SDL_BlitScaled(mFrame, nullptr, window, &dst) == 0;
    }

    bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) {
        if (mStats.mWindowSurface) {
            SDL_Surface* window = mWindow ? SDL_GetWindowSurface(mWindow) : nullptr;
            if (!window || SDL_LockSurface(window) != 0) return false;
            width = window->w;
            height = window->h;
            pixels.assign(size_t(width) * size_t(height), 0);
            const int rc = SDL_ConvertPixels(width, height, window->format->format, window->pixels,
                                             window->pitch, SDL_PIXELFORMAT_ARGB8888,
                                             pixels.data(), width * 4);
            SDL_UnlockSurface(window);
            if (rc != 0) return false;
            for (uint32_t& p : pixels) p |= 0xFF000000u;  // a surface without alpha reads 0
            return true;
        }
        if (!mRenderer || SDL_GetRendererOutputSize(mRenderer, &width, &height) != 0) return false;
        pixels.assign(size_t(width) * size_t(height), 0);
        return SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                    width * 4) == 0;
    }

    bool Rebuild(std::string& error) override {
        DestroyRenderer();
        return CreateRenderer(error);
    }

    WindowRect GetViewport() const override {
        int w = mLogicalW, h = mLogicalH;
        if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
        SDL_Rect r = Letterbox(w, h);
        return WindowRect{r.x, r.y, r.w, r.h};
    }

    int GetRefreshRate() const override {
        if (!mWindow) return 0;
        int index = SDL_GetWindowDisplayIndex(mWindow);
        SDL_DisplayMode mode;
        if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
        return mode.refresh_rate;
    }

    void SetCursorImage(const uint32_t* pixels, int width, int height, int hotX,
                        int hotY) override {
        if (mCursor) SDL_FreeCursor(mCursor);
        mCursor = nullptr;
        if (pixels) {
            SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                SDL_PIXELFORMAT_ARGB8888);
            if (surf) {
                mCursor = SDL_CreateColorCursor(surf, hotX, hotY);
                SDL_FreeSurface(surf);
            }
        }
        ApplyCursor();
    }

    void ShowHandCursor(bool on) override {
        mHandShown = on;
        if (on && !mHand) mHand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        ApplyCursor();
    }

    void CaptureMouse(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

    void SetScaling(bool keepAspect, bool integerScale) override {
        if (keepAspect == mKeepAspect && integerScale == mIntegerScale) return;
        mKeepAspect = keepAspect;
        mIntegerScale = integerScale;
        // A texture keeps the sampling it was made with: the next frame makes a new one,
        // uploaded and shown whole.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, ScaleQuality());
        if (mTexture) SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
        mTexW = mTexH = 0;
        mNeedsPaint = true;  // the window's surface shows the frame anew
    }

private:
    bool CreateRenderer(std::string& error) {
        using Path = WindowSettings::Present;
        mStats.mWindowSurface = false;
        if (mPresentPath != Path::Surface) {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, ScaleQuality());
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_PRESENTVSYNC);
            if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
            if (mRenderer && (mPresentPath == Path::Renderer || !DrawsInSoftware(mRenderer)))
                return true;
            if (mRenderer) SDL_DestroyRenderer(mRenderer);
            mRenderer = nullptr;
        }
        // The window's own surface, the display's (not one drawn through a renderer).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(mWindow)) {
            error = SDL_GetError();
            return false;
        }
        mStats.mWindowSurface = true;
        return true;
    }

    void DestroyRenderer() {
        if (mTexture) SDL_DestroyTexture(mTexture);
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mFrame) SDL_FreeSurface(mFrame);
        mFrame = nullptr;
        mShownOn = nullptr;
        mTexture = nullptr;
        mRenderer = nullptr;
        mTexW = mTexH = 0;
        mDiff.Reset();
        mNeedsPaint = true;
    }

    // Where the frame goes in a window of w x h, as the scaling options say.
    SDL_Rect Letterbox(int w, int h) const {
        WindowRect r = FrameRect(w, h, mLogicalW, mLogicalH, mKeepAspect, mIntegerScale);
        return SDL_Rect{r.x, r.y, r.width, r.height};
    }

    // Whole-number scaling shows every pixel as a sharp block; other sizes are smoothed.
    const char* ScaleQuality() const { return mIntegerScale ? "nearest" : "linear"; }

    void ApplyCursor() {
        if (mHandShown && mHand) SDL_SetCursor(mHand);
        else if (mCursor) SDL_SetCursor(mCursor);
        else SDL_SetCursor(SDL_GetDefaultCursor());
    }

    void Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
        InputEvent e;
        switch (ev.type) {
        case SDL_QUIT:
            e.type = InputType::Close;
            break;
        case SDL_MOUSEMOTION:
            e.type = InputType::MouseMove;
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            e.type = down ? InputType::MouseDown : InputType::MouseUp;
            e.x = ev.button.x;
            e.y = ev.button.y;
            bool dbl = down && ev.button.clicks >= 2;
            if (ev.button.button == SDL_BUTTON_LEFT) e.clickCount = dbl ? 2 : 1;
            else if (ev.button.button == SDL_BUTTON_RIGHT) e.clickCount = dbl ? -2 : -1;
            else if (ev.button.button == SDL_BUTTON_MIDDLE) e.clickCount = 3;
            else return;
            break;
        }
        case SDL_MOUSEWHEEL:
            e.type = InputType::MouseWheel;
            e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            if (e.wheel == 0) return;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = ev.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
            e.key = KeyCodeFromSdl(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            if (e.key == KEYCODE_UNKNOWN) return;
            out.push_back(e);
            // Control characters arrive as characters too, as desktop windows deliver them.
            if (e.type == InputType::KeyDown) {
                uint32_t ch = e.key == KEYCODE_BACK ? 8 : e.key == KEYCODE_TAB ? 9
                            : e.key == KEYCODE_RETURN ? 13 : e.key == KEYCODE_ESCAPE ? 27 : 0;
                if (ch) {
                    InputEvent c;
                    c.type = InputType::Char;
                    c.ch = ch;
                    out.push_back(c);
                }
            }
            return;
        case SDL_TEXTINPUT:
            AppendUtf8Chars(ev.text.text, out);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture's content may be gone: the next frame is uploaded whole.
            mDiff.Reset();
            mNeedsPaint = true;
            return;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_LEAVE: e.type = InputType::MouseLeave; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = InputType::FocusGained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = InputType::FocusLost; break;
            case SDL_WINDOWEVENT_MINIMIZED: e.type = InputType::Minimised; break;
            case SDL_WINDOWEVENT_RESTORED: e.type = InputType::Restored; break;
            case SDL_WINDOWEVENT_MAXIMIZED: e.type = InputType::Maximised; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                mNeedsPaint = true;  // shown again even when the frame has not changed
                e.type = InputType::Exposed;
                break;
            case SDL_WINDOWEVENT_CLOSE: e.type = InputType::Close; break;
            default: return;
            }
            break;
        default:
            return;
        }
        out.push_back(e);
    }

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTexture = nullptr;
    WindowSettings::Present mPresentPath = WindowSettings::Present::Auto;
    SDL_Surface* mFrame = nullptr;     // the frame made opaque, for the window's surface
    SDL_Surface* mShownOn = nullptr;   // the window surface the last frame went onto
    int mShownW = 0, mShownH = 0;
    std::vector<SDL_Rect> mRects;
    SDL_Cursor* mCursor = nullptr;
    SDL_Cursor* mHand = nullptr;
    bool mHandShown = false;
    int mTexW = 0, mTexH = 0;
    int mLogicalW = 0, mLogicalH = 0;
    bool mKeepAspect = true;
    bool mIntegerScale = false;
    FrameDiff mDiff;
    std::vector<WindowRect> mHint;  // where the next frame changed, when known
    bool mHasHint = false;
    std::vector<uint32_t> mStaging;  // see-through pixels made opaque for the upload
    bool mNeedsPaint = true;
    PresentStats mStats;
};

} // namespace

PresentStats GetPresentStats(const Window& window) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(&window);
    return sdl ? sdl->Stats() : PresentStats{};
}

bool ReadShownPixels(Window& window, std::vector<uint32_t>& pixels, int& width, int& height) {
    auto* sdl = dynamic_cast<SdlWindow*>(&window);
    return sdl && sdl->ReadShown(pixels, width, height);
}

std::unique_ptr<Window> CreatePlatformWindow() { return std::make_unique<SdlWindow>(); }

bool PlatformInit(bool headless, std::string& error) {
    if (gInitialised) return true;
    gHeadless = headless;
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    gInitialised = true;
    return true;
}

void PlatformShutdown() {
    if (!gInitialised) return;
    SDL_Quit();
    gInitialised = false;
}

bool PlatformIsHeadless() {
    if (gInitialised) return gHeadless;
    const char* env = std::getenv("FEN_HEADLESS");
    return env && *env && std::string(env) != "0";
}

WindowRect GetDesktopWorkArea() {
    SDL_Rect r{0, 0, 1024, 768};
    if (gInitialised && SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    return WindowRect{r.x, r.y, r.w, r.h};
}

void ShowPlatformMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    // Works before the video system starts too; headless runs only write the line.
    if (!PlatformIsHeadless())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace Fen
