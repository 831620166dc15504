#pragma once
// A widget that shows an animated movie: it hosts the movie player, renders it into an
// offscreen image of the widget's size when something changed, passes the mouse on,
// counts pauses (and pauses by itself while the application is inactive), and reports
// the movie's scripting commands and its end to a listener.
#include <memory>
#include <string>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"
#include "platform/movie/MoviePlayer.h"

namespace Fen {

class Image;
class MemoryImage;

// What a FlashWidget tells its owner.
class FlashListener {
public:
    virtual ~FlashListener() = default;
    // The movie stopped playing by itself (it reached its end).
    virtual void OnMovieStopped(int id) = 0;
    virtual void OnMovieCommand(int id, const std::string& command, const std::string& argument) = 0;
};

class FlashWidget : public Widget, private MovieListener {
public:
    enum PlayState { STATE_IDLE = 0, STATE_PLAYING = 1, STATE_STOPPED = 2 };

    FlashWidget(int id, FlashListener* listener);
    ~FlashWidget() override;

    // Loads a movie file from disk (a relative path is taken from the working folder;
    // movies never come from the archives) and starts it unless the widget is paused.
    bool OpenMovie(const std::string& path);
    void SetMovieVariable(const std::string& name, const std::string& value);
    // Counted: the movie plays again when every pause has been resumed.
    void PauseMovie();
    void ResumeMovie();

    // Filled in under the movie where it is transparent; alpha 0 means none.
    void SetBackgroundColour(const Colour& colour);
    // Drawn under the movie (the `source` part of it when not empty); null for none.
    void SetBackgroundImage(Image* image, const Rect& source = Rect());

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    using Widget::SetBounds;
    // Also makes the whole widget dirty and gives it a new offscreen image of its size.
    void SetBounds(int x, int y, int w, int h) override;
    using Widget::OnMouseMove;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMouseMove(int x, int y) override;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseLeave() override;

    int GetPlayState() const { return mPlayState; }
    int GetPauseCount() const { return mPauseCount; }
    bool IsDirty() const { return mMovieDirty; }
    const Rect& DirtyRect() const { return mDirtyRect; }
    MemoryImage* Offscreen() const { return mOffscreen.get(); }
    MoviePlayer& Player() { return mPlayer; }

    // Off: the widget plays on while the application is inactive.
    bool mAutoPause = true;

protected:
    // Whether the application is the active one (the auto-pause asks this).
    virtual bool IsAppActive() const;

private:
    void OnMovieCommand(const std::string& command, const std::string& argument) override;
    void OnMovieInvalidate(const MovieRect* area) override;
    void MarkDirty(const Rect& area);
    // The pointer follows the movie: a hand over what can be clicked.
    void FollowCursor();

    int mId;
    FlashListener* mListener;
    MoviePlayer mPlayer;
    int mPlayState = STATE_IDLE;
    int mPauseCount = 0;
    bool mPausedByInactivity = false;
    bool mMovieDirty = true;
    Rect mDirtyRect;
    Colour mBackColour = Colour(0, 0, 0, 0);
    Image* mBackImage = nullptr;
    Rect mBackSource;
    std::unique_ptr<MemoryImage> mOffscreen;
};

} // namespace Fen
