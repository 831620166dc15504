#pragma once
// What the owner of a dialog hears when one of its buttons is pressed or released.
namespace Fen {

class DialogListener {
public:
    virtual ~DialogListener() = default;

    virtual void OnDialogButtonPressed(int dialogId, int buttonId) { (void)dialogId; (void)buttonId; }
    virtual void OnDialogButtonReleased(int dialogId, int buttonId) { (void)dialogId; (void)buttonId; }
};

} // namespace Fen
