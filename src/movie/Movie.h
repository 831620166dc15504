#pragma once
// The movie board: plays "res\\<name>.dat" in a 1024 x 576 movie widget centred on black,
// shows the subtitles the movie asks for (section "Movie" of lang.ini) and plays its
// sounds. The movie waits at every subtitle until the board has shown it long enough and
// sets "myPlay". Escape or the movie's "end" leads on to the next screen.
#include <functional>
#include <string>

#include "framework/graphics/Rect.h"
#include "src/ui/BaseBoard.h"
#include "src/movie/FlashWidget.h"

namespace Fen {

class IniTable;
class Lang;
class Profiles;

class Movie : public BaseBoard, public FlashListener {
public:
    // How long subtitles stay: a fixed time plus a time per character.
    struct Timing {
        float mPerString = 1.0f;  // "TimePerStringAdd"
        float mPerChar = 0.1f;    // "TimePerChar"

        // From section "Game" of the table; missing keys keep the defaults.
        static Timing Read(IniTable& gameIni);
        float For(const std::wstring& text) const { return mPerString + mPerChar * float(text.size()); }
    };
    // The timing of every movie, read from game.ini the first time it is asked for.
    static const Timing& SubtitleTiming();
    // The subtitle rectangle set by the last movie constructed ("MovieTextRect", or
    // "MovieTextRect2" for "end").
    static const Rect& TextRect();

    // Where the board goes when the movie is over.
    enum class Exit { Profiles, MainMenu };

    // `profiles`: where finishing records that the movie was seen; `lang`: the subtitles
    // (null: the process-wide ones).
    explicit Movie(const std::string& name, Profiles* profiles = nullptr, Lang* lang = nullptr);
    ~Movie() override;

    void PrepareBoard() override;
    std::string MusicName() override { return "Default"; }
    void UpdateSelf() override;
    // One step of the subtitle clock, `dt` seconds.
    void UpdateF(float dt);
    void DrawSelf(Graphics& g) override;
    void DrawOnTop(Graphics& g) override;
    bool TakesFocus() const override { return true; }
    using Widget::OnKeyPress;
    void OnKeyPress(int key) override;

    void OnMovieStopped(int id) override;
    void OnMovieCommand(int id, const std::string& command, const std::string& argument) override;

    // Leaves for the next screen (once): the profile screen when the introduction ends
    // with no player, otherwise the main menu.
    void Finish();

    const std::string& Name() const { return mName; }
    const std::string& MoviePath() const { return mMoviePath; }
    const std::wstring& SubtitleText() const { return mSubtitleText; }
    float SubtitleTimeLeft() const { return mSubtitleTime; }
    int SubtitleNumber() const { return mSubtitleNumber; }
    bool IsWaiting() const { return mWaiting; }
    bool IsFinished() const { return mFinished; }
    FlashWidget* GetFlashWidget() const { return mFlash; }

    static constexpr int kMovieWidth = 1024;
    static constexpr int kMovieHeight = 576;

    // Replaces the switch to the next board (tests); unset, the application switches.
    std::function<void(Exit)> mOnExit;

private:
    void ExitTo(Exit exit);

    std::string mName;
    std::string mMoviePath;
    Profiles* mProfiles;
    Lang* mLang;
    float mSubtitleTime = 0;
    bool mWaiting = false;
    int mSubtitleNumber = 0;
    std::wstring mSubtitleText;
    bool mFinished = false;
    FlashWidget* mFlash = nullptr;  // owned
};

} // namespace Fen
