#pragma once
// The movie player: plays the game's own animated movies. It opens a movie file by path,
// plays, stops and resumes it, tells its host the movie's scripting commands (a name and
// one string argument), lets the host set named variables that the movie waits for,
// draws the current frame transparently into a pixel canvas of any size, reports which
// parts of that canvas changed, and takes mouse input for clickable layers.
//
// The movie file is text, one statement per line; words are separated by spaces, "..."
// keeps spaces inside one word, and lines starting with '#' are comments:
//
//   fenmovie 1                    first statement: the format and its version
//   size W H                      the movie's own size in pixels (default 1024 576)
//   image NAME FILE [X Y]         a picture file (PNG or anything the host decodes),
//                                 relative to the movie file's folder; (X, Y) is where
//                                 its top-left corner rests in the movie (default 0 0)
//   scene NAME LENGTH             a scene of LENGTH seconds; scenes play in file order
//                                 and the statements below belong to the last scene
//   layer NAME IMAGE [pivot PX PY | pivot at X Y] [loop PERIOD] [parent LAYER]
//                                 a layer showing a picture ("-" for none: a group that
//                                 only carries movement); layers are drawn in file order,
//                                 the first at the back. The pivot (picture pixels, or
//                                 "50%" for a part of its size, or "at X Y" in movie
//                                 pixels where the picture rests; default the picture's
//                                 centre, 0 0 for a group) is what the layer scales and
//                                 turns about. A looping layer
//                                 repeats its keys every PERIOD seconds and keeps moving
//                                 during waits. A layer with a parent (an earlier layer of
//                                 the scene) also moves, turns, scales and fades with it
//   key LAYER TIME [x=DX] [y=DY] [scale=S] [sx=SX] [sy=SY] [rot=DEG] [alpha=A] [ease=E]
//                                 a key frame: at TIME the layer is moved by (DX, DY) from
//                                 its resting place, scaled (S both ways, or SX and SY),
//                                 turned DEG degrees clockwise and faded to A (0..1).
//                                 Fields left out keep the value of the layer's previous
//                                 key (at first 0 0, 1, 0, 1). Between keys values move
//                                 as E says: linear (default), in, out, inout, step. A
//                                 layer keeps its first key's state before it and its
//                                 last key's state after it
//   at TIME command NAME [ARG]    tells the host the command NAME with ARG ("" if none)
//   at TIME set VAR VALUE         sets a variable
//   at TIME wait VAR              the scene's clock stops here until VAR is set (to
//                                 anything but "" or "0"); passing the wait clears VAR,
//                                 so every wait needs a setting of its own. Looping
//                                 layers keep moving meanwhile
//   click LAYER command NAME [ARG] | click LAYER set VAR VALUE
//                                 a click on the layer's visible pixels does this; the
//                                 pointer shows a hand over it
//
// Actions of the same time run in file order. After the last scene the movie stops on
// its last frame and IsPlaying answers false. A statement that is wrong is reported
// with its line number and skipped; a picture that does not load leaves its layers
// empty.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/movie/MovieDocument.h"
#include "platform/movie/MovieImage.h"
#include "platform/movie/MovieRaster.h"

namespace Fen {

// What a player tells its host.
class MovieListener {
public:
    virtual ~MovieListener() = default;
    virtual void OnMovieCommand(const std::string& command, const std::string& argument) = 0;
    // This part of the view shows something else now; null: all of it.
    virtual void OnMovieInvalidate(const MovieRect* area) = 0;
};

class MoviePlayer {
public:
    // Turns the bytes of a picture file into straight-alpha pixels; false (with the
    // reason) when they do not decode.
    using PictureDecoder = std::function<bool(const std::vector<uint8_t>& bytes,
                                              const std::string& fileName, MovieImage& out,
                                              std::string& error)>;
    using LogSink = std::function<void(const std::string& line)>;

    MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    void SetListener(MovieListener* listener) { mListener = listener; }
    void SetDecoder(PictureDecoder decoder) { mDecoder = std::move(decoder); }
    // Where problems with a movie file are reported, one line each (default: stderr).
    void SetLogSink(LogSink sink) { mLog = std::move(sink); }

    // Reads the movie file from disk (backslashes and letter case as the game's paths
    // have them) and stands it at its first frame, stopped. False when the file cannot
    // be read or is no movie; the player is then empty.
    bool Open(const std::string& path);
    // The same from text already in memory; pictures are looked for in `folder`.
    bool OpenText(const std::string& text, const std::string& folder, const std::string& name);
    void Close();
    bool IsOpen() const { return !mDoc.mScenes.empty(); }

    // Starts or resumes; false when no movie is open.
    bool Play();
    // Holds the current frame.
    void Stop();
    // Open, started, and not yet past its last scene (waiting counts as playing).
    bool IsPlaying() const { return mPlaying && !mFinished; }
    bool IsFinished() const { return mFinished; }

    void SetVariable(const std::string& name, const std::string& value);
    std::string GetVariable(const std::string& name) const;

    // Moves the movie on by `seconds` of playing time; nothing while stopped. Commands
    // and invalidations reach the listener from inside this call.
    void Advance(double seconds);

    // The size of the area the movie is shown in: the movie is scaled to fit it, keeping
    // its proportions, and centred. Until set, the movie's own size.
    void SetViewSize(int width, int height);
    // Draws the current frame over the canvas (whose pixels are the view's), only inside
    // `clip`; nothing is cleared first, so what the canvas held shows through.
    void Draw(const MovieCanvas& canvas, const MovieRect& clip) const;

    // Mouse, in view pixels.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    // The pointer is over a clickable layer.
    bool WantsHandCursor() const { return mHover >= 0; }

    const MovieDocument& Document() const { return mDoc; }
    int SceneIndex() const { return mScene; }
    double SceneTime() const { return mTime; }
    bool IsWaiting() const { return mWaiting; }

private:
    void Log(const std::string& text) const;
    void LoadPictures();
    void StartScene(int index);
    // Runs the actions due up to `limit`; false when the scene must not go on (a wait
    // holds it, or the host stopped or replaced the movie in a command).
    bool RunEvents(double limit);
    void RunAction(const MovieAction& action);
    // Works out where every layer is and tells the listener what changed.
    void Refresh();
    // From the picture's pixels to the view's, as the layer is now.
    MovieAffine LayerToView(size_t index) const;
    MovieRect LayerBounds(size_t index) const;
    const MovieImage* LayerImage(size_t index) const;
    MovieRect StageRect() const;  // the movie's area in the view
    // The topmost clickable layer under the view point, or -1.
    int ClickableAt(int x, int y) const;

    MovieListener* mListener = nullptr;
    PictureDecoder mDecoder;
    LogSink mLog;

    std::string mName;    // for messages
    std::string mFolder;  // where pictures are looked for
    MovieDocument mDoc;
    std::vector<MovieImage> mImages;  // by picture index
    std::map<std::string, std::string> mVariables;

    int mScene = 0;
    double mTime = 0;      // the scene's clock (stops in waits)
    double mFreeTime = 0;  // the scene's running time (goes on in waits)
    size_t mCursor = 0;    // the next action of the scene
    bool mPlaying = false;
    bool mFinished = false;
    bool mWaiting = false;
    unsigned mGeneration = 0;  // moves with every Open and Close

    int mViewWidth = 0, mViewHeight = 0;
    // Of the current scene's layers, as drawn: how each has moved (movie pixels at rest
    // to movie pixels now), its alpha with its parents', and its view rectangle (empty
    // when invisible).
    std::vector<MovieAffine> mMoved;
    std::vector<double> mAlpha;
    std::vector<MovieRect> mBounds;
    bool mAllChanged = true;

    int mHover = -1;    // the clickable layer under the pointer
    int mPressed = -1;  // the clickable layer the button went down on
};

} // namespace Fen
