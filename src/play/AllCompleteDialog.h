#pragma once
// The question asked when nearly all the garbage of a level is aboard: finish the level
// now (yes) or go on (no, and the finish button blinks to ask again). It tells the board
// which answer was given; the board closes it.
#include <memory>

#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class GameDialogListener;
class LayerLayout;

class AllCompleteDialog : public BaseBoard, public GameButtonListener {
public:
    enum { ID_YES = 0, ID_NO = 1 };
    static constexpr const char* kLayoutFolder = "data\\gui\\all_items\\";

    explicit AllCompleteDialog(GameDialogListener* listener, const std::string& folder = kLayoutFolder);
    ~AllCompleteDialog() override;

    LayerLayout* GetLayout() override { return mLayout.get(); }
    TGameButton* GetButton(int id) const { return id == ID_YES ? mYes.get() : id == ID_NO ? mNo.get() : nullptr; }

    void DrawSelf(Graphics& g) override;
    // Enter answers yes, Escape no.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    GameDialogListener* mListener;
    std::unique_ptr<LayerLayout> mLayout;
    std::unique_ptr<TGameButton> mYes, mNo;
    bool mAnswered = false;
};

} // namespace Fen
