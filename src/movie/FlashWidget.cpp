/*
 * Hosts a MoviePlayer inside a widget. Each update advances the player by one fixed step. The
 * player reports changed areas and script commands back through the private MovieListener
 * overrides. Changed areas are merged into one dirty rectangle, and DrawSelf repaints only that
 * part of an offscreen image before blitting the whole image. Pauses are counted: the player is
 * stopped on the first pause and restarted only when the count returns to zero. Auto-pause uses
 * the same count through a single flag-tracked pause. Mouse input is forwarded, and the pointer
 * becomes a hand wherever the player asks for it.
 */
#include "src/movie/FlashWidget.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/app/AppBase.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

namespace Fen {

namespace {

// One logic update of the application.
constexpr double kStepSeconds = 0.01;

// Movie pictures decode with the game's own image codecs.
bool DecodePicture(const std::vector<uint8_t>& bytes, const std::string& fileName, MovieImage& out,
                   std::string& error) {
    // The extension, dot included, is passed as the decoder hint; a name without a dot gives an
    // empty hint. Width × height pixels are then copied out of the decoded image.
    size_t dot = fileName.find_last_of('.');
    std::string hint = dot == std::string::npos ? "" : fileName.substr(dot);
    std::unique_ptr<MemoryImage> img(DecodeImage(bytes.data(), bytes.size(), hint, &error));
    if (!img || !img->GetBits()) return false;
    out.mWidth = img->GetWidth();
    out.mHeight = img->GetHeight();
    const uint32_t* bits = img->GetBits();
    out.mPixels.assign(bits, bits + size_t(out.mWidth) * size_t(out.mHeight));
    return true;
}

std::string WorkingFolder() {
    std::vector<char> buf(4096);
    // If the working folder cannot be read, "." is used instead.
    return getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string(".");
}

} // namespace

FlashWidget::FlashWidget(int id, FlashListener* listener) : mId(id), mListener(listener) {
    // Registers this widget and the decoder and log callbacks before any movie is opened.
    mPlayer.SetListener(this);
    mPlayer.SetDecoder(DecodePicture);
    mPlayer.SetLogSink([](const std::string& line) { FEN_LOG_ERROR("%s", line.c_str()); });
}

// Detaches the widget from the player before the player member is destroyed.
FlashWidget::~FlashWidget() { mPlayer.SetListener(nullptr); }

bool FlashWidget::OpenMovie(const std::string& path) {
    std::string full = path;
    // Only paths starting with '/' or '\' are used as given. Any other path, even an empty one,
    // gets the working folder and '/' put in front.
    if (full.empty() || (full[0] != '/' && full[0] != '\\')) full = WorkingFolder() + "/" + path;
    mPlayer.Open(full);
    mPlayer.SetViewSize(mWidth, mHeight);
    // While any pause is pending, the movie is only opened. The return value then reports whether
    // opening worked.
    if (mPauseCount > 0) {
        // Opened while paused: it starts when the last pause is resumed.
        mPlayState = STATE_IDLE;
        return mPlayer.IsOpen();
    }
    if (!mPlayer.Play()) return false;
    // If the pointer is already over the widget, its last position is replayed so hover and cursor
    // are right from the first frame.
    if (mWidgetManager && mIsOver) {
        Point origin = ScreenPos();
        OnMouseMove(mWidgetManager->mLastMouseX - origin.mX, mWidgetManager->mLastMouseY - origin.mY);
    }
    mPlayState = STATE_PLAYING;
    return true;
}

void FlashWidget::SetMovieVariable(const std::string& name, const std::string& value) {
    mPlayer.SetVariable(name, value);
}

void FlashWidget::PauseMovie() {
    if (mPlayState != STATE_STOPPED) {
        // The player is stopped only on the first pause; later pauses just raise the count. A
        // stopped movie keeps its stopped state.
        if (mPauseCount == 0) mPlayer.Stop();
        mPlayState = STATE_IDLE;
    }
    ++mPauseCount;
}

void FlashWidget::ResumeMovie() {
    if (mPauseCount == 0) return;  // nothing to resume: the count never goes below 0
    // Playing resumes only when the last pause goes away, the movie has not ended, and Play
    // succeeds. Otherwise the state stays idle.
    if (--mPauseCount == 0 && mPlayState != STATE_STOPPED && mPlayer.Play())
        mPlayState = STATE_PLAYING;
}

void FlashWidget::SetBackgroundColour(const Colour& colour) {
    mBackColour = colour;
    MarkDirty(Rect(0, 0, mWidth, mHeight));
}

void FlashWidget::SetBackgroundImage(Image* image, const Rect& source) {
    mBackImage = image;
    mBackSource = source;
    MarkDirty(Rect(0, 0, mWidth, mHeight));
}

bool FlashWidget::IsAppActive() const { return !gAppBase || gAppBase->HasFocus(); }

void FlashWidget::UpdateSelf() {
    Widget::UpdateSelf();
    // Inactivity takes exactly one counted pause, remembered by mPausedByInactivity, and gives it
    // back on return. While inactive the player is not advanced at all.
    if (mAutoPause) {
        if (!IsAppActive()) {
            if (!mPausedByInactivity) {
                PauseMovie();
                mPausedByInactivity = true;
            }
            return;
        }
        if (mPausedByInactivity) {
            ResumeMovie();
            mPausedByInactivity = false;
        }
    }
    mPlayer.Advance(kStepSeconds);  // commands reach the listener from here
    // A movie that was playing and no longer plays has ended by itself. The listener hears of it
    // only when no pause is pending.
    if (mPlayState == STATE_PLAYING && !mPlayer.IsPlaying()) {
        mPlayState = STATE_STOPPED;
        if (mPauseCount == 0 && mListener) mListener->OnMovieStopped(mId);
    }
    if (mMovieDirty) Invalidate();
}

void FlashWidget::MarkDirty(const Rect& area) {
    if (area.IsEmpty()) return;
    // Areas are unioned until DrawSelf repaints them and clears the flag.
    mDirtyRect = mMovieDirty ? mDirtyRect.Union(area) : area;
    mMovieDirty = true;
}

void FlashWidget::OnMovieInvalidate(const MovieRect* area) {
    // A null area means the whole widget changed.
    if (area) MarkDirty(Rect(area->mX, area->mY, area->mWidth, area->mHeight));
    else MarkDirty(Rect(0, 0, mWidth, mHeight));
}

void FlashWidget::OnMovieCommand(const std::string& command, const std::string& argument) {
    if (mListener) mListener->OnMovieCommand(mId, command, argument);
}

void FlashWidget::SetBounds(int x, int y, int w, int h) {
    Widget::SetBounds(x, y, w, h);
    // A new offscreen image has no content yet, so the whole widget is marked for repainting.
    mDirtyRect = Rect(0, 0, w, h);
    mMovieDirty = true;
    mOffscreen = std::make_unique<MemoryImage>(std::max(0, w), std::max(0, h));
    mPlayer.SetViewSize(w, h);
}

void FlashWidget::DrawSelf(Graphics& g) {
    if (!mOffscreen) return;
    if (mMovieDirty && mOffscreen->GetBits()) {
        // The dirty area is clipped to the image. Each of its rows is cleared to the background
        // colour, or to 0 when that colour has alpha 0. The background image is then drawn clipped
        // to the area, and finally the player draws just that area. The row stride given is the
        // image width.
        Rect area = mDirtyRect.Intersection(mOffscreen->Bounds());
        if (!area.IsEmpty()) {
            // Transparent where nothing is drawn: the old frame must not show through.
            uint32_t back = mBackColour.mAlpha != 0 ? mBackColour.ToInt() : 0;
            uint32_t* bits = mOffscreen->GetBits();
            for (int y = area.mY; y < area.Bottom(); ++y)
                std::fill_n(bits + size_t(y) * size_t(mOffscreen->GetWidth()) + size_t(area.mX),
                            size_t(area.mWidth), back);
            if (mBackImage) {
                Graphics og(mOffscreen.get());
                og.Clip(area);
                if (!mBackSource.IsEmpty()) og.BlitRegion(mBackImage, 0, 0, mBackSource);
                else og.Blit(mBackImage, 0, 0);
            }
            MovieCanvas canvas{bits, mOffscreen->GetWidth(), mOffscreen->GetHeight(),
                               mOffscreen->GetWidth()};
            mPlayer.Draw(canvas, MovieRect(area.mX, area.mY, area.mWidth, area.mHeight));
            mOffscreen->BitsChanged();
        }
        mMovieDirty = false;
    }
    // The full offscreen image is blitted on every draw, even when nothing was repainted.
    g.Blit(mOffscreen.get(), 0, 0);
}

void FlashWidget::FollowCursor() { ShowHandCursor(mPlayer.WantsHandCursor()); }

void FlashWidget::OnMouseMove(int x, int y) {
    Widget::OnMouseMove(x, y);
    mPlayer.MouseMove(x, y);
    if (mIsOver) FollowCursor();
}

void FlashWidget::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // The base widget still receives other buttons.
    if (button != 0) return;  // only the left button reaches the movie
    mPlayer.MouseDown(x, y);
    FollowCursor();
}

void FlashWidget::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    if (button != 0) return;
    mPlayer.MouseUp(x, y);
    FollowCursor();
}

void FlashWidget::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    mPlayer.MouseMove(x, y);
    FollowCursor();
}

void FlashWidget::OnMouseLeave() {
    Widget::OnMouseLeave();
    // (-1, -1) moves the movie's pointer off its area, so its hover effects end.
    mPlayer.MouseMove(-1, -1);
    ShowHandCursor(false);  // the game's own pointer again
}

} // namespace Fen
