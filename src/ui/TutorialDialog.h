#pragma once
// A tip page: the tutorial layout with one of its painted texts and an OK button. A tip
// shown "once" is recorded in the player's profile (section "Tutorials") and never shown
// to that player again; how-to-play shows every page regardless.
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class LayerLayout;
class Profiles;

class TutorialDialog : public Widget, public GameButtonListener, public LayoutOwner {
public:
    // Runs after OK with the dialog's id.
    using CloseAction = std::function<void(int id)>;

    static constexpr int kOkId = 10;
    static constexpr const char* kLayoutFolder = "data\\gui\\tutorial\\";
    static constexpr const char* kProfileSection = "Tutorials";

    // `textItem` empty: "text_%02d" of the level number in the key ("Level07" -> "text_07").
    // Decides at once whether the page is shown (IsShown); a page shown `once` is marked
    // seen in the profile now. Null profiles: the process-wide ones.
    TutorialDialog(CloseAction onClose, const std::string& key, bool once,
                   const std::string& textItem = "", int id = 0,
                   const std::string& layoutFolder = kLayoutFolder, Profiles* profiles = nullptr);
    ~TutorialDialog() override;

    // False: the page has no text or was seen already. The caller deletes such a dialog at
    // once and goes on as if it had been closed; a shown one it adds to its board.
    bool IsShown() const { return mShown; }
    const std::string& Key() const { return mKey; }
    const std::string& TextItem() const { return mTextItem; }
    int Id() const { return mId; }

    // The text item of a key without one given: "text_%02d" of the two characters after
    // "Level"; empty for any other key.
    static std::string TextItemFor(const std::string& key);

    // As a click on OK: leaves the board, is deleted after the running event (by the
    // application; without one its owner deletes it), and runs the close action.
    void Close();

    LayerLayout* GetLayout() override { return mLayout.get(); }
    void DrawSelf(Graphics& g) override;
    // A tip page is modal while it is on screen.
    void AttachToManager(WidgetManager* manager) override;
    // Enter and Escape act as OK.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    CloseAction mOnClose;
    std::string mKey;
    std::string mTextItem;
    int mId;
    bool mShown = false;
    bool mClosed = false;
    std::unique_ptr<LayerLayout> mLayout;
    std::unique_ptr<TGameButton> mOk;
};

} // namespace Fen
