/*
 * Plays a parsed movie. It reads the text, decodes the pictures through the host's decoder, and
 * moves scene time in Advance, running timed actions, holding at waits until a variable is set and
 * going on to the next scene at each scene's end. After each change Refresh recomputes every
 * layer's movement and alpha, compares them with the last ones and tells the listener what area to
 * redraw; Draw then paints only the layers that touch the clip. Mouse calls hit-test visible
 * pixels from front to back. mGeneration counts Close calls, so loops that run actions notice when
 * an action closed or reopened the movie.
 */
#include "platform/movie/MoviePlayer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Folders.h"

namespace Fen {

namespace {

// Allowance for rounding when comparing event times and scene ends.
constexpr double kTimeSlack = 1e-9;

bool ReadFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;  // a folder opens, then throws
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // An empty file counts as a success with empty text.
    return !in.bad();
}

// A wait variable counts as set when it is not empty and not exactly "0", so "false" or "00" count
// as set.
bool IsSet(const std::string& value) { return !value.empty() && value != "0"; }

} // namespace

MoviePlayer::MoviePlayer() = default;

void MoviePlayer::Log(const std::string& text) const {
    std::string line = "Movie \"" + mName + "\": " + text;
    // Messages go to the host's log callback when one is set, otherwise to standard error.
    if (mLog) mLog(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

bool MoviePlayer::Open(const std::string& path) {
    std::string disk = ResolvePath(path);
    std::string text;
    if (!ReadFile(disk, text)) {
        Close();
        mName = path;
        Log("can't read the file");
        return false;
    }
    // Picture files are looked up in the movie file's folder, or in . when the path has no slash.
    size_t slash = disk.find_last_of('/');
    return OpenText(text, slash == std::string::npos ? "." : disk.substr(0, slash), path);
}

bool MoviePlayer::OpenText(const std::string& text, const std::string& folder,
                           const std::string& name) {
    // Closing first means a failed parse still leaves the player closed, with the new name used in
    // log messages.
    Close();
    mName = name;
    mFolder = folder;
    std::vector<std::string> errors;
    bool ok = mDoc.Parse(text, errors);
    for (const std::string& e : errors) Log(e);
    // A failed parse may leave a partly filled document, so it is replaced with an empty one and
    // nothing of it plays.
    if (!ok) {
        mDoc = MovieDocument();
        return false;
    }
    LoadPictures();
    // The first scene is shown but paused; Play must be called before Advance moves time.
    StartScene(0);
    return true;
}

void MoviePlayer::Close() {
    // Raising the generation lets RunEvents and Advance see that an action closed or reopened the
    // movie while they were running.
    ++mGeneration;
    mDoc = MovieDocument();
    mImages.clear();
    mVariables.clear();
    mMoved.clear();
    mAlpha.clear();
    mBounds.clear();
    mScene = 0;
    mTime = mFreeTime = 0;
    mCursor = 0;
    mPlaying = mFinished = mWaiting = false;
    mHover = mPressed = -1;
    mAllChanged = true;
}

void MoviePlayer::LoadPictures() {
    // Every picture gets a slot, so mImages lines up index for index with mDoc.mPictures; a
    // picture that fails to read or decode stays empty, and its layers have empty bounds and draw
    // nothing.
    mImages.assign(mDoc.mPictures.size(), MovieImage());
    for (size_t i = 0; i < mDoc.mPictures.size(); ++i) {
        const MoviePicture& p = mDoc.mPictures[i];
        std::string file = ResolvePath(mFolder + "/" + p.mFile);
        std::string bytes;
        if (!ReadFile(file, bytes)) {
            Log("can't read picture \"" + p.mFile + "\"");
            continue;
        }
        // The reason shown when no decoder is set; a decoder that fails may put its own reason
        // here.
        std::string error = "no picture decoder";
        MovieImage img;
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        // The decoder's picture is also refused when its pixel count is not width times height,
        // which AlphaAt and drawing depend on.
        if (!mDecoder || !mDecoder(data, p.mFile, img, error) || img.IsEmpty() ||
            img.mPixels.size() != size_t(img.mWidth) * size_t(img.mHeight)) {
            Log("can't decode picture \"" + p.mFile + "\": " + error);
            continue;
        }
        img.Premultiply();
        mImages[i] = std::move(img);
    }
}

bool MoviePlayer::Play() {
    if (!IsOpen()) return false;
    mPlaying = true;
    return true;
}

void MoviePlayer::Stop() { mPlaying = false; }

void MoviePlayer::SetVariable(const std::string& name, const std::string& value) {
    mVariables[name] = value;
}

std::string MoviePlayer::GetVariable(const std::string& name) const {
    auto it = mVariables.find(name);
    return it == mVariables.end() ? std::string() : it->second;
}

// Resets both clocks, the event cursor, the wait and the mouse state, and forces a full redraw for
// the new scene's layers.
void MoviePlayer::StartScene(int index) {
    mScene = index;
    mTime = mFreeTime = 0;
    mCursor = 0;
    mWaiting = false;
    mHover = mPressed = -1;
    mAllChanged = true;
    Refresh();
}

void MoviePlayer::RunAction(const MovieAction& action) {
    if (action.mKind == MovieAction::Command) {
        if (mListener) mListener->OnMovieCommand(action.mName, action.mValue);
    } else if (action.mKind == MovieAction::Set) {
        mVariables[action.mName] = action.mValue;
    }
}

// Runs the current scene's events from mCursor up to limit, in order. True when every due event
// ran; false when a wait is not yet met (mTime held at the wait), when an action stopped playback
// (mTime held at that event), or when an action closed or reopened the movie.
bool MoviePlayer::RunEvents(double limit) {
    const unsigned generation = mGeneration;
    const std::vector<MovieEvent>& events = mDoc.mScenes[size_t(mScene)].mEvents;
    while (mCursor < events.size() && events[mCursor].mTime <= limit + kTimeSlack) {
        const MovieEvent& ev = events[mCursor];
        if (ev.mAction.mKind == MovieAction::Wait) {
            auto it = mVariables.find(ev.mAction.mName);
            // A wait holds until its variable is set, then uses it up by erasing it, so a later
            // wait on the same name blocks again.
            if (it == mVariables.end() || !IsSet(it->second)) {
                mTime = ev.mTime;
                mWaiting = true;
                return false;
            }
            mVariables.erase(it);
            mWaiting = false;
            ++mCursor;
            continue;
        }
        ++mCursor;
        // Kept so that a stop during the action leaves mTime at this event.
        double time = ev.mTime;
        RunAction(ev.mAction);  // may stop, close or reopen the movie
        // After a Close the events reference belongs to the old document, so the loop ends at
        // once.
        if (generation != mGeneration) return false;
        if (!mPlaying) {
            mTime = time;
            return false;
        }
    }
    return true;
}

void MoviePlayer::Advance(double seconds) {
    // Nothing moves while stopped, finished or closed, or for a negative step.
    if (!mPlaying || mFinished || !IsOpen() || seconds < 0) return;
    const unsigned generation = mGeneration;
    const double length = mDoc.mScenes[size_t(mScene)].mLength;
    // Free time goes on even during a wait, which keeps looping layers moving.
    mFreeTime += seconds;
    // Example: mTime 9.8 in a 10 s scene with a 0.5 s step aims at 10, not 10.3. While waiting at
    // 4 s, each call aims at 4 plus the step, and RunEvents pulls mTime back to 4 while the wait
    // still holds.
    double target = std::min(mTime + seconds, length);
    bool goesOn = RunEvents(target);
    if (generation != mGeneration) return;
    if (goesOn) {
        mWaiting = false;
        mTime = target;
        const size_t eventCount = mDoc.mScenes[size_t(mScene)].mEvents.size();
        // A scene ends only when its time is used up and all its events have run; then the next
        // scene starts, or after the last one the movie is finished and stops.
        if (mTime >= length - kTimeSlack && mCursor >= eventCount) {
            if (size_t(mScene) + 1 < mDoc.mScenes.size()) {
                // StartScene refreshes by itself, hence the early return.
                StartScene(mScene + 1);
                return;
            }
            mFinished = true;
            mPlaying = false;
        }
    }
    Refresh();
}

// The movie scaled to fit the view, shape kept and centred; with no view size it is the movie's
// own size. Example: a 1280x1024 view and a 1024x576 movie give k = min(1.25, 1.78) = 1.25, so
// 1280x720 at (0, 152).
MovieRect MoviePlayer::StageRect() const {
    int vw = mViewWidth > 0 ? mViewWidth : mDoc.mWidth;
    int vh = mViewHeight > 0 ? mViewHeight : mDoc.mHeight;
    double k = std::min(double(vw) / mDoc.mWidth, double(vh) / mDoc.mHeight);
    int w = int(std::lround(mDoc.mWidth * k)), h = int(std::lround(mDoc.mHeight * k));
    return MovieRect((vw - w) / 2, (vh - h) / 2, w, h);
}

const MovieImage* MoviePlayer::LayerImage(size_t index) const {
    int picture = mDoc.mScenes[size_t(mScene)].mLayers[index].mPicture;
    return picture < 0 ? nullptr : &mImages[size_t(picture)];
}

// Maps picture pixels to view pixels: the picture's resting corner, then the layer's movement,
// then the stage's scale and offset, applied in the order the chain reads.
MovieAffine MoviePlayer::LayerToView(size_t index) const {
    const MovieLayer& layer = mDoc.mScenes[size_t(mScene)].mLayers[index];
    MovieAffine m;
    if (layer.mPicture >= 0) {
        const MoviePicture& pic = mDoc.mPictures[size_t(layer.mPicture)];
        m = MovieAffine::Translation(pic.mX, pic.mY);
    }
    MovieRect stage = StageRect();
    // One factor serves both axes because StageRect keeps the movie's shape.
    double k = double(stage.mWidth) / mDoc.mWidth;
    return m.Then(mMoved[index])
        .Then(MovieAffine::Scale(k, k))
        .Then(MovieAffine::Translation(stage.mX, stage.mY));
}

MovieRect MoviePlayer::LayerBounds(size_t index) const {
    const MovieImage* img = LayerImage(index);
    // Invisible layers, group layers and pictures that failed to load get empty bounds, so Draw
    // and ClickableAt skip them.
    if (mAlpha[index] <= 0 || !img || img->IsEmpty()) return MovieRect();
    return MovieImageBounds(*img, LayerToView(index)).Intersection(StageRect());
}

void MoviePlayer::Refresh() {
    if (!IsOpen()) return;
    const std::vector<MovieLayer>& layers = mDoc.mScenes[size_t(mScene)].mLayers;
    // Everything is redrawn after a new scene or view size, or when the layer count no longer
    // matches the cached arrays.
    bool all = mAllChanged || mMoved.size() != layers.size();
    mMoved.resize(layers.size());
    mAlpha.resize(layers.size());
    mBounds.resize(layers.size());
    MovieRect changed;
    for (size_t i = 0; i < layers.size(); ++i) {
        const MovieLayer& layer = layers[i];
        MovieLayerState s = layer.StateAt(mTime, mFreeTime);
        // The pivot and the resting place in movie pixels.
        double hx = 0, hy = 0, px = 0, py = 0;
        // hx, hy are the picture's resting corner and px, py the pivot relative to it, by default
        // the picture's centre; group layers use the origin for both.
        if (layer.mPicture >= 0) {
            const MoviePicture& pic = mDoc.mPictures[size_t(layer.mPicture)];
            const MovieImage& img = mImages[size_t(layer.mPicture)];
            hx = pic.mX, hy = pic.mY;
            px = img.mWidth / 2.0, py = img.mHeight / 2.0;
        }
        if (layer.mPivotOnStage) {
            // A stage pivot is turned from movie pixels into one relative to the picture.
            px = layer.mPivotX - hx, py = layer.mPivotY - hy;
        } else if (layer.mHasPivot) {
            const MovieImage* img = LayerImage(i);
            // Example: pivot 50% 100% on a 200x80 picture gives (100, 80).
            px = layer.mPivotXPercent ? layer.mPivotX * (img ? img->mWidth : 0) : layer.mPivotX;
            py = layer.mPivotYPercent ? layer.mPivotY * (img ? img->mHeight : 0) : layer.mPivotY;
        }
        // Moves the pivot to the origin, scales, rotates, then moves it back with the key's offset
        // added, so scaling and rotation happen about the pivot.
        MovieAffine moved = MovieAffine::Translation(-hx - px, -hy - py)
                                .Then(MovieAffine::Scale(s.mScaleX, s.mScaleY))
                                .Then(MovieAffine::Rotation(s.mRotation))
                                .Then(MovieAffine::Translation(hx + px + s.mX, hy + py + s.mY));
        double alpha = s.mAlpha;
        // The parent's movement is applied after the layer's own and its alpha multiplies in;
        // parents come earlier in the list, so their entries are already up to date in this pass.
        if (layer.mParent >= 0) {
            moved = moved.Then(mMoved[size_t(layer.mParent)]);
            alpha *= mAlpha[size_t(layer.mParent)];
        }
        // A changed layer adds both its old and new bounds to the changed area, so the place it
        // left is repainted too.
        if (!all && moved == mMoved[i] && alpha == mAlpha[i]) continue;
        mMoved[i] = moved;
        mAlpha[i] = alpha;
        MovieRect bounds = LayerBounds(i);
        changed = changed.Union(mBounds[i]).Union(bounds);
        mBounds[i] = bounds;
    }
    mAllChanged = false;
    if (!mListener) return;
    // A null rectangle asks for the whole view.
    if (all) mListener->OnMovieInvalidate(nullptr);
    else if (!changed.IsEmpty()) mListener->OnMovieInvalidate(&changed);
}

void MoviePlayer::SetViewSize(int width, int height) {
    // Negative sizes become 0, which StageRect treats as having no view size, falling back to the
    // movie's size.
    mViewWidth = std::max(0, width);
    mViewHeight = std::max(0, height);
    mAllChanged = true;
    Refresh();
}

void MoviePlayer::Draw(const MovieCanvas& canvas, const MovieRect& clip) const {
    if (!IsOpen() || !canvas.mBits) return;
    MovieRect area = clip.Intersection(canvas.Bounds()).Intersection(StageRect());
    if (area.IsEmpty()) return;
    // Back to front in scene order; non-empty bounds imply a loaded picture, so LayerImage is not
    // null here.
    for (size_t i = 0; i < mBounds.size(); ++i) {
        if (mBounds[i].Intersection(area).IsEmpty()) continue;
        DrawMovieImage(canvas, area, *LayerImage(i), LayerToView(i), mAlpha[i]);
    }
}

int MoviePlayer::ClickableAt(int x, int y) const {
    if (!IsOpen()) return -1;
    const std::vector<MovieLayer>& layers = mDoc.mScenes[size_t(mScene)].mLayers;
    // From the last layer down, that is from front to back.
    for (size_t i = mBounds.size(); i-- > 0;) {
        if (!mBounds[i].Contains(x, y)) continue;
        MovieAffine inv;
        if (!LayerToView(i).Invert(inv)) continue;
        double u, v;
        // The pixel's centre is mapped back into picture pixels; a transparent pixel lets the
        // point fall through to the layers behind.
        inv.Apply(x + 0.5, y + 0.5, u, v);
        if (LayerImage(i)->AlphaAt(int(std::floor(u)), int(std::floor(v))) == 0) continue;
        // The topmost picture under the point takes the click, clickable or not.
        return layers[i].mClick.mKind == MovieAction::None ? -1 : int(i);
    }
    return -1;
}

void MoviePlayer::MouseMove(int x, int y) { mHover = ClickableAt(x, y); }

void MoviePlayer::MouseDown(int x, int y) {
    mHover = ClickableAt(x, y);
    mPressed = mHover;
}

void MoviePlayer::MouseUp(int x, int y) {
    int pressed = mPressed;
    mPressed = -1;
    mHover = ClickableAt(x, y);
    // A click runs only when press and release land on the same clickable layer.
    if (pressed < 0 || pressed != mHover) return;
    RunAction(mDoc.mScenes[size_t(mScene)].mLayers[size_t(pressed)].mClick);
}

} // namespace Fen
