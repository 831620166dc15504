#pragma once
// How the dialogs over a level answer the board that opened them: which dialog, and the
// id of the button that closed it.
namespace Fen {

class GameDialogListener {
public:
    enum DialogId { GAME_MENU = 1, ALL_COMPLETE = 2, LEVEL_END = 3 };

    virtual ~GameDialogListener() = default;
    virtual void OnGameDialog(int dialogId, int buttonId) = 0;
};

} // namespace Fen
