#pragma once
// The report at the end of a level: won or lost, the result stamp (needs work, almost
// clean, clean, perfect) with its sound, both goals ticked or crossed, the weight hauled
// and the money earned, and two buttons. Continue (won) and try again (lost) answer 1000,
// the other button 1001; the board decides where each leads.
#include <memory>
#include <string>

#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class GameDialogListener;
class LayerLayout;

struct LevelResult {
    bool mWon = false;             // the primary goal is complete
    std::wstring mMoneyText;       // the money earned in the level
    bool mSecondary = false;       // the secondary goal is complete
    bool mAllSpecials = false;     // the level's three special items have been found
    bool mLastLevel = false;       // the campaign's last level
    float mWeight = 0;             // kilograms brought aboard
    std::wstring mPrimaryText, mSecondaryText;  // how far each goal got
};

class LevelEndDialog : public BaseBoard, public GameButtonListener {
public:
    enum { ANSWER_CONTINUE = 1000, ANSWER_OTHER = 1001 };
    static constexpr const char* kLayoutFolder = "data/gui/completed_level/";

    LevelEndDialog(const LevelResult& result, GameDialogListener* listener,
                   const std::string& folder = kLayoutFolder);
    ~LevelEndDialog() override;

    // "completed/need_work", "completed/almost_clean", "completed/clean" or "completed/perfect".
    static const char* ResultLabel(const LevelResult& r);
    // "EndLose", "EndAlmostClean", "EndClean" or "EndPerfect".
    static const char* ResultSound(const LevelResult& r);

    const LevelResult& Result() const { return mResult; }
    LayerLayout* GetLayout() override { return mLayout.get(); }
    // The continue (1000) or the other (1001) button.
    TGameButton* GetButton(int answer) const;

    // The result sound plays when the report opens.
    void ResLoaded() override;
    void DrawSelf(Graphics& g) override;
    // Enter answers as the continue button.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    void DrawText(Graphics& g, const std::string& item, const std::wstring& text, bool figures);

    LevelResult mResult;
    GameDialogListener* mListener;
    std::unique_ptr<LayerLayout> mLayout;
    std::unique_ptr<TGameButton> mContinue, mOther;
    bool mAnswered = false;
};

} // namespace Fen
