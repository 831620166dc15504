#pragma once
// A movie as read from its text file: the pictures, and the scenes with their layers,
// key frames and timed actions. The text format is described in MoviePlayer.h; this
// class only reads and checks it and answers where a layer is at a given time.
#include <string>
#include <vector>

namespace Fen {

enum class MovieEase { Linear, In, Out, InOut, Step };

// Where a layer is and how it looks: moved by (x, y) from where its picture rests,
// scaled and turned (degrees, clockwise) about its pivot, faded by alpha (0..1).
struct MovieLayerState {
    double mX = 0, mY = 0, mScaleX = 1, mScaleY = 1, mRotation = 0, mAlpha = 1;
    bool operator==(const MovieLayerState& o) const {
        return mX == o.mX && mY == o.mY && mScaleX == o.mScaleX && mScaleY == o.mScaleY &&
               mRotation == o.mRotation && mAlpha == o.mAlpha;
    }
};

struct MovieKey {
    double mTime = 0;
    MovieLayerState mState;
    MovieEase mEase = MovieEase::Linear;  // how the way from the previous key runs
};

// What a timed point or a click does.
struct MovieAction {
    enum Kind { None, Command, Wait, Set };
    Kind mKind = None;
    std::string mName;   // command or variable name
    std::string mValue;  // the command's argument or the value to set
};

struct MovieEvent {
    double mTime = 0;
    MovieAction mAction;
};

struct MovieLayer {
    std::string mName;
    int mPicture = -1;  // index into MovieDocument::mPictures; -1: a group that draws nothing
    int mParent = -1;   // an earlier layer of the scene whose movement this one shares
    bool mHasPivot = false;
    // Picture pixels, or with the percent flag fractions of the picture's size, or with
    // the stage flag movie pixels as the picture rests; the picture's centre when not given.
    double mPivotX = 0, mPivotY = 0;
    bool mPivotXPercent = false, mPivotYPercent = false;
    bool mPivotOnStage = false;
    double mLoop = 0;  // > 0: the keys repeat with this period and run on through waits
    std::vector<MovieKey> mKeys;  // by time
    MovieAction mClick;

    // The state at scene time `time`; `freeTime` is the scene's running time including
    // the time spent in waits (what looping layers follow).
    MovieLayerState StateAt(double time, double freeTime) const;
};

struct MovieScene {
    std::string mName;
    double mLength = 0;
    std::vector<MovieLayer> mLayers;  // back to front
    std::vector<MovieEvent> mEvents;  // by time; file order among equal times
};

struct MoviePicture {
    std::string mName;
    std::string mFile;  // relative to the movie file's folder
    int mX = 0, mY = 0;  // its top-left corner at rest, in movie pixels
};

class MovieDocument {
public:
    // Reads the text. Statements that are wrong are skipped, each with one line in
    // `errors` ("line N: ..."). False when the text is not a movie at all (no header) or
    // has no scene to play.
    bool Parse(const std::string& text, std::vector<std::string>& errors);

    int FindPicture(const std::string& name) const;

    int mWidth = 1024, mHeight = 576;
    std::vector<MoviePicture> mPictures;
    std::vector<MovieScene> mScenes;
};

} // namespace Fen
