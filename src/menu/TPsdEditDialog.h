#pragma once
// The game's question box drawn from a layout: the layout's "_back" picture with an OK
// button, an optional cancel button and an optional name field. Modal while it is in the
// tree; it answers once, through its close action, with the id of the button that closed it.
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/EditListener.h"
#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class EditWidget;
class LayerLayout;

class TPsdEditDialog : public Widget, public LayoutOwner, public GameButtonListener,
                       public EditListener {
public:
    enum { ID_OK = 1000, ID_CANCEL = 1001, ID_EDIT = 1 };
    static constexpr int kMaxNameLength = 10;
    static constexpr int kNoResult = -1;
    // Told once: the id of the closing button and the text of the field ("" without one).
    using CloseAction = std::function<void(int id, const std::wstring& text)>;

    // `text` null: no name field. The layout is read (with its images) at once.
    TPsdEditDialog(const std::string& layoutPath, const std::wstring* text, bool cancelAllowed,
                   CloseAction onClose);
    ~TPsdEditDialog() override;

    LayerLayout* GetLayout() override { return mLayout.get(); }
    const std::wstring& GetText() const { return mText; }
    bool HasEditField() const { return mEdit != nullptr; }
    EditWidget* GetEditField() const { return mEdit.get(); }
    TGameButton* GetOkButton() const { return mOk.get(); }
    TGameButton* GetCancelButton() const { return mCancel.get(); }
    // The closing button's id, kNoResult while open.
    int GetResult() const { return mResult; }

    // Takes the dialog out of the tree (and out of modality) and runs the close action;
    // ignored once closed. The owner deletes the dialog after the running event.
    void Close(int id);

    void DrawSelf(Graphics& g) override;
    void AttachToManager(WidgetManager* manager) override;
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;

    // The name field's rules.
    bool AllowText(int id, const std::wstring& newText) override;
    bool AllowKey(int id, int key) override;
    void OnEditTextChanged(int id, const std::wstring& text) override;
    void OnEditEnter(int id, const std::wstring& text) override;

private:
    // Enter and Escape, from the dialog or its field; true when used.
    bool HandleKey(int key);
    void UpdateOkState();

    std::unique_ptr<LayerLayout> mLayout;
    std::unique_ptr<TGameButton> mOk;
    std::unique_ptr<TGameButton> mCancel;
    std::unique_ptr<EditWidget> mEdit;
    std::wstring mText;
    CloseAction mOnClose;
    int mResult = kNoResult;
};

} // namespace Fen
