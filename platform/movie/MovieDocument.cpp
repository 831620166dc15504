/*
 * Reads the movie text format into a MovieDocument and interpolates a layer's state between its
 * key frames. Parse resets the document and hands it to a Parser, which goes line by line. Blank
 * lines and lines whose first word starts with # are skipped, the first remaining line must be the
 * header, and each later line goes by its first word to a handler that adds to the document or to
 * the latest scene. A bad statement is dropped with one error line and parsing goes on. At the
 * end, events and keys are stable-sorted by time, and StateAt searches those sorted keys.
 */
#include "platform/movie/MovieDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace Fen {

namespace {

// The only version the header may name; any other fails the whole parse.
constexpr int kFormatVersion = 1;
// Largest width or height the size statement accepts.
constexpr int kMaxSide = 8192;

// Words of a line; "..." keeps spaces inside one word.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // An unclosed quote runs to the end of the line. After a closing quote the next word
        // starts at once, so "a"b gives a and b.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            word = line.substr(i, end - i);
            i = end;
        }
        words.push_back(word);
    }
    return words;
}

// Allows a leading +, which from_chars refuses, and wants the whole string read and a finite
// result: "1e3" passes, while "12px", "inf" and "nan" fail.
bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    double d;
    // Whole numbers within ±1e9 only, so the cast to int cannot overflow: "3.0" gives 3 and "3.5"
    // fails.
    if (!ToNumber(s, d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
    out = int(d);
    return true;
}

// "12.5" (pixels) or "50%" (a fraction of the picture's size).
bool ToPivot(const std::string& s, double& out, bool& percent) {
    // Example: "50%" reads 50 and becomes 0.5 with percent set; "12.5" stays 12.5 with percent
    // clear.
    percent = !s.empty() && s.back() == '%';
    if (!ToNumber(percent ? s.substr(0, s.size() - 1) : s, out)) return false;
    if (percent) out /= 100.0;
    return true;
}

bool ToEase(const std::string& s, MovieEase& out) {
    static const std::pair<const char*, MovieEase> kNames[] = {
        {"linear", MovieEase::Linear}, {"in", MovieEase::In}, {"out", MovieEase::Out},
        {"inout", MovieEase::InOut}, {"step", MovieEase::Step}};
    for (const auto& [name, ease] : kNames)
        if (s == name) {
            out = ease;
            return true;
        }
    return false;
}

// Turns the even fraction f (0..1) of the way between two keys into the eased one. In starts
// slowly, Out ends slowly, InOut is the smoothstep curve 3f²-2f³, and Step holds the earlier key
// until f reaches 1. At f = 0.5: In 0.25, Out 0.75, InOut 0.5, Step 0.
double Ease(MovieEase ease, double f) {
    switch (ease) {
    case MovieEase::In: return f * f;
    case MovieEase::Out: return 1 - (1 - f) * (1 - f);
    case MovieEase::InOut: return f * f * (3 - 2 * f);
    case MovieEase::Step: return f < 1 ? 0 : 1;
    case MovieEase::Linear: break;
    }
    return f;
}

// f = 0 gives a, f = 1 gives b, and values between blend them in a straight line.
double Mix(double a, double b, double f) { return a + (b - a) * f; }

// Reads statements one by one; every problem becomes one line of `mErrors`.
class Parser {
public:
    Parser(MovieDocument& doc, std::vector<std::string>& errors) : mDoc(doc), mErrors(errors) {}

    // False only for a missing or wrong header or for a movie with no scene; any other problem is
    // logged and only that statement is skipped.
    bool Run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++mLine;
            // Removes the carriage return of CRLF line endings so it does not stick to the last
            // word.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> w = SplitWords(line);
            // Only a first word starting with # makes a comment, even after leading spaces; a #
            // later in the line is part of an ordinary word.
            if (w.empty() || w[0][0] == '#') continue;
            if (!mHeader) {
                int version = 0;
                // The header must be exactly two words, fenmovie and a whole number.
                if (w[0] != "fenmovie" || w.size() != 2 || !ToInt(w[1], version)) {
                    Error("not a movie file (it must start with \"fenmovie " +
                          std::to_string(kFormatVersion) + "\")");
                    return false;
                }
                if (version != kFormatVersion) {
                    Error("movie format " + w[1] + " is not known");
                    return false;
                }
                mHeader = true;
                continue;
            }
            Statement(w);
        }
        if (!mHeader) {
            Error("empty movie file");
            return false;
        }
        // Stable sorting keeps file order among equal times: events at one time run in the order
        // written, and among keys at one time StateAt uses the one written last.
        for (MovieScene& scene : mDoc.mScenes) {
            std::stable_sort(scene.mEvents.begin(), scene.mEvents.end(),
                             [](const MovieEvent& a, const MovieEvent& b) { return a.mTime < b.mTime; });
            for (MovieLayer& layer : scene.mLayers)
                std::stable_sort(layer.mKeys.begin(), layer.mKeys.end(),
                                 [](const MovieKey& a, const MovieKey& b) { return a.mTime < b.mTime; });
        }
        if (mDoc.mScenes.empty()) {
            // Pushed directly rather than through Error, so this message has no line prefix.
            mLine = 0;
            mErrors.push_back("the movie has no scene");
            return false;
        }
        return true;
    }

private:
    void Error(const std::string& text) {
        mErrors.push_back("line " + std::to_string(mLine) + ": " + text);
    }

    // Every statement but size, image and scene belongs to the latest scene; before the first
    // scene it is an error.
    MovieScene* Scene(const std::string& statement) {
        if (mDoc.mScenes.empty()) {
            Error("\"" + statement + "\" before the first scene");
            return nullptr;
        }
        return &mDoc.mScenes.back();
    }

    // Reports the error itself, so callers simply return on null. Only layers declared earlier in
    // this scene can be found.
    MovieLayer* FindLayer(MovieScene& scene, const std::string& name) {
        for (MovieLayer& layer : scene.mLayers)
            if (layer.mName == name) return &layer;
        Error("no layer \"" + name + "\" in scene \"" + scene.mName + "\"");
        return nullptr;
    }

    // Event times must lie between 0 and the scene length; 1e-9 of slack lets a time equal to the
    // length survive rounding.
    bool Time(const MovieScene& scene, const std::string& word, double& out) {
        if (!ToNumber(word, out) || out < 0) {
            Error("bad time \"" + word + "\"");
            return false;
        }
        if (out > scene.mLength + 1e-9) {
            Error("time " + word + " is past the end of scene \"" + scene.mName + "\"");
            return false;
        }
        return true;
    }

    // "command NAME [ARG]", "set VAR VALUE", and with `allowWait` "wait VAR".
    bool Action(const std::vector<std::string>& w, size_t at, bool allowWait, MovieAction& out) {
        // n counts the words from position `at` on, and kind is empty when there are none, which
        // ends in the error branch. Example: "at 2 command quit now" has at = 2 and n = 3, giving
        // the command quit with the argument now.
        size_t n = w.size() - at;
        const std::string kind = n > 0 ? w[at] : "";
        if (kind == "command" && (n == 2 || n == 3)) {
            out.mKind = MovieAction::Command;
            out.mName = w[at + 1];
            out.mValue = n == 3 ? w[at + 2] : "";
        } else if (kind == "set" && n == 3) {
            out.mKind = MovieAction::Set;
            out.mName = w[at + 1];
            out.mValue = w[at + 2];
        } else if (kind == "wait" && allowWait && n == 2) {
            out.mKind = MovieAction::Wait;
            out.mName = w[at + 1];
        } else {
            Error("bad action \"" + kind + "\" (or wrong number of words)");
            return false;
        }
        return true;
    }

    void Statement(const std::vector<std::string>& w) {
        const std::string& s = w[0];
        if (s == "size") Size(w);
        else if (s == "image") Picture(w);
        else if (s == "scene") NewScene(w);
        else if (s == "layer") Layer(w);
        else if (s == "key") Key(w);
        else if (s == "at") At(w);
        else if (s == "click") Click(w);
        else Error("unknown statement \"" + s + "\"");
    }

    // A later size statement overrides an earlier one; bad values leave the size as it was,
    // 1024x576 by default.
    void Size(const std::vector<std::string>& w) {
        int width, height;
        if (w.size() != 3 || !ToInt(w[1], width) || !ToInt(w[2], height) || width <= 0 ||
            height <= 0 || width > kMaxSide || height > kMaxSide) {
            Error("size wants two whole numbers from 1 to " + std::to_string(kMaxSide));
            return;
        }
        mDoc.mWidth = width;
        mDoc.mHeight = height;
    }

    void Picture(const std::vector<std::string>& w) {
        MoviePicture p;
        // Three words, or five with a whole-number resting corner X Y. Names must be unique across
        // the whole movie, because pictures do not belong to a scene.
        if ((w.size() != 3 && w.size() != 5) ||
            (w.size() == 5 && (!ToInt(w[3], p.mX) || !ToInt(w[4], p.mY)))) {
            Error("image wants NAME FILE [X Y]");
            return;
        }
        if (mDoc.FindPicture(w[1]) >= 0) {
            Error("image \"" + w[1] + "\" is declared twice");
            return;
        }
        p.mName = w[1];
        p.mFile = w[2];
        mDoc.mPictures.push_back(p);
    }

    // Scene names are not checked for repeats; scenes play in the order they are written.
    void NewScene(const std::vector<std::string>& w) {
        MovieScene scene;
        if (w.size() != 3 || !ToNumber(w[2], scene.mLength) || scene.mLength <= 0) {
            Error("scene wants NAME LENGTH (seconds, above 0)");
            // Later statements still need a scene to belong to; they go to a dummy one.
            scene.mLength = 0.01;
        }
        scene.mName = w.size() > 1 ? w[1] : "";
        mDoc.mScenes.push_back(scene);
    }

    void Layer(const std::vector<std::string>& w) {
        MovieScene* scene = Scene("layer");
        if (!scene) return;
        if (w.size() < 3) {
            Error("layer wants NAME IMAGE [pivot X Y] [loop PERIOD] [parent LAYER]");
            return;
        }
        MovieLayer layer;
        layer.mName = w[1];
        // The image word - makes a group layer with no picture, which can still serve as a parent.
        layer.mPicture = w[2] == "-" ? -1 : mDoc.FindPicture(w[2]);
        if (layer.mPicture < 0 && w[2] != "-") {
            Error("layer \"" + w[1] + "\" names an unknown image \"" + w[2] + "\"");
            return;
        }
        // A name may appear only once within a scene, but the same name may be used in another
        // scene.
        for (const MovieLayer& other : scene->mLayers)
            if (other.mName == layer.mName) {
                Error("layer \"" + w[1] + "\" is declared twice");
                return;
            }
        // Options may come in any order and may repeat, the last one winning; the first bad option
        // drops the whole layer.
        for (size_t i = 3; i < w.size();) {
            // "pivot at X Y" places the pivot in movie pixels (the stage flag); plain "pivot X Y"
            // is relative to the picture, each value in pixels or as a percentage.
            if (w[i] == "pivot" && i + 3 < w.size() && w[i + 1] == "at" &&
                ToNumber(w[i + 2], layer.mPivotX) && ToNumber(w[i + 3], layer.mPivotY)) {
                layer.mHasPivot = layer.mPivotOnStage = true;
                i += 4;
            } else if (w[i] == "pivot" && i + 2 < w.size() &&
                ToPivot(w[i + 1], layer.mPivotX, layer.mPivotXPercent) &&
                ToPivot(w[i + 2], layer.mPivotY, layer.mPivotYPercent)) {
                layer.mHasPivot = true;
                i += 3;
            } else if (w[i] == "loop" && i + 1 < w.size() && ToNumber(w[i + 1], layer.mLoop) &&
                       layer.mLoop > 0) {
                i += 2;
            } else if (w[i] == "parent" && i + 1 < w.size()) {
                // The parent must already be declared in this scene, so its index is lower than
                // this layer's; Refresh relies on that order to have the parent's movement ready.
                MovieLayer* parent = FindLayer(*scene, w[i + 1]);
                if (!parent) return;
                // The index comes from the pointer's distance to the start of the vector.
                layer.mParent = int(parent - scene->mLayers.data());
                i += 2;
            } else {
                Error("bad layer option \"" + w[i] + "\"");
                return;
            }
        }
        scene->mLayers.push_back(layer);
    }

    void Key(const std::vector<std::string>& w) {
        MovieScene* scene = Scene("key");
        if (!scene) return;
        if (w.size() < 3) {
            Error("key wants LAYER TIME [x= y= scale= sx= sy= rot= alpha= ease=]");
            return;
        }
        MovieLayer* layer = FindLayer(*scene, w[1]);
        if (!layer) return;
        MovieKey key;
        // Keys of a looping layer are timed within its period, others within the scene. Example:
        // loop 2 in a 10 s scene accepts key times from 0 to 2.
        double limit = layer->mLoop > 0 ? layer->mLoop : scene->mLength;
        if (!ToNumber(w[2], key.mTime) || key.mTime < 0 || key.mTime > limit + 1e-9) {
            Error("bad key time \"" + w[2] + "\" for layer \"" + w[1] + "\"");
            return;
        }
        // What a key leaves out stays as the layer's previous key had it.
        if (!layer->mKeys.empty()) key.mState = layer->mKeys.back().mState;
        for (size_t i = 3; i < w.size(); ++i) {
            // Each field is name=value; a word without = gets an empty value, which both ToNumber
            // and ToEase refuse.
            size_t eq = w[i].find('=');
            std::string name = w[i].substr(0, eq);
            std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            double v = 0;
            // ease takes a name rather than a number; any other field needs a numeric value and
            // must be one of the known names.
            bool ok = name == "ease" ? ToEase(value, key.mEase) : ToNumber(value, v);
            MovieLayerState& st = key.mState;
            if (ok) {
                if (name == "x") st.mX = v;
                else if (name == "y") st.mY = v;
                else if (name == "scale") st.mScaleX = st.mScaleY = v;
                else if (name == "sx") st.mScaleX = v;
                else if (name == "sy") st.mScaleY = v;
                else if (name == "rot") st.mRotation = v;
                else if (name == "alpha") st.mAlpha = std::clamp(v, 0.0, 1.0);
                else if (name != "ease") ok = false;
            }
            if (!ok) {
                Error("bad key field \"" + w[i] + "\"");
                return;
            }
        }
        // Keys are appended in file order and sorted only at the end of Run, so mKeys.back() above
        // is the key written before this one, not the latest in time.
        layer->mKeys.push_back(key);
    }

    void At(const std::vector<std::string>& w) {
        MovieScene* scene = Scene("at");
        if (!scene) return;
        MovieEvent ev;
        // Time reports its own error, so only a statement that is too short needs one here.
        if (w.size() < 3 || !Time(*scene, w[1], ev.mTime)) {
            if (w.size() < 3) Error("at wants TIME ACTION ...");
            return;
        }
        // at accepts wait actions; click does not.
        if (!Action(w, 2, true, ev.mAction)) return;
        scene->mEvents.push_back(ev);
    }

    void Click(const std::vector<std::string>& w) {
        MovieScene* scene = Scene("click");
        if (!scene) return;
        if (w.size() < 3) {
            Error("click wants LAYER ACTION ...");
            return;
        }
        MovieLayer* layer = FindLayer(*scene, w[1]);
        if (!layer) return;
        MovieAction action;
        // A later click statement for the same layer replaces the earlier action.
        if (Action(w, 2, false, action)) layer->mClick = action;
    }

    MovieDocument& mDoc;
    std::vector<std::string>& mErrors;
    int mLine = 0;
    bool mHeader = false;
};

} // namespace

// Looping layers follow freeTime modulo their period, so they keep moving during waits; other
// layers follow scene time.
MovieLayerState MovieLayer::StateAt(double time, double freeTime) const {
    if (mKeys.empty()) return MovieLayerState();
    double t = mLoop > 0 ? std::fmod(freeTime, mLoop) : time;
    // The last key at or before t, and the one after it.
    auto next = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                                 [](double v, const MovieKey& k) { return v < k.mTime; });
    // Before the first key the first key's state holds, and from the last key on, the last one's.
    if (next == mKeys.begin()) return mKeys.front().mState;
    if (next == mKeys.end()) return mKeys.back().mState;
    const MovieKey& a = *(next - 1);
    const MovieKey& b = *next;
    // a.mTime <= t < b.mTime, so the divisor is above 0. Example: keys at 1 s (x=0) and 3 s
    // (x=100, ease=in) with t = 2 give a fraction of 0.5, eased to 0.25, so x = 25.
    double f = Ease(b.mEase, (t - a.mTime) / (b.mTime - a.mTime));
    MovieLayerState s;
    s.mX = Mix(a.mState.mX, b.mState.mX, f);
    s.mY = Mix(a.mState.mY, b.mState.mY, f);
    s.mScaleX = Mix(a.mState.mScaleX, b.mState.mScaleX, f);
    s.mScaleY = Mix(a.mState.mScaleY, b.mState.mScaleY, f);
    s.mRotation = Mix(a.mState.mRotation, b.mState.mRotation, f);
    s.mAlpha = Mix(a.mState.mAlpha, b.mState.mAlpha, f);
    return s;
}

// Resets the whole document first, so nothing from an earlier parse survives; errors is only
// appended to, never cleared.
bool MovieDocument::Parse(const std::string& text, std::vector<std::string>& errors) {
    *this = MovieDocument();
    Parser parser(*this, errors);
    return parser.Run(text);
}

// Linear search by name; -1 when no picture has it.
int MovieDocument::FindPicture(const std::string& name) const {
    for (size_t i = 0; i < mPictures.size(); ++i)
        if (mPictures[i].mName == name) return int(i);
    return -1;
}

} // namespace Fen
