#pragma once
// A box with a header, body lines, a footer and up to two buttons that answers its
// DialogListener with (dialog id, button id). A modal dialog takes mouse and focus from
// everything behind it while it is in the tree.
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Font;
class Image;

class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode {
        BUTTONS_NONE = 0,
        BUTTONS_YES_NO = 1,      // 1000 "YES", 1001 "NO"
        BUTTONS_OK_CANCEL = 2,   // 1000 "OK", 1001 "CANCEL"
        BUTTONS_FOOTER = 3,      // 1000 labelled with the footer
    };
    enum ButtonId { ID_YES = 1000, ID_NO = 1001, ID_OK = 1000, ID_CANCEL = 1001, ID_FOOTER = 1000 };
    enum ColourIndex {
        COLOUR_HEADER,
        COLOUR_LINES,
        COLOUR_FOOTER,
        COLOUR_BKG,
        COLOUR_OUTLINE,
        NUM_COLOURS
    };
    static constexpr int NO_RESULT = INT_MAX;

    // Looks a button label up by key ("DIALOG_BUTTON_YES", "DIALOG_BUTTON_NO",
    // "DIALOG_BUTTON_OK", "DIALOG_BUTTON_CANCEL"); the application points it at its string
    // table. Unset, the fallback text is used.
    using TextLookup = std::function<std::wstring(const std::string& key, const std::wstring& fallback)>;
    static TextLookup sLookupText;

    Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool isModal,
           const std::wstring& header, const std::wstring& lines, const std::wstring& footer,
           int buttonMode);
    ~Dialog() override;

    // The dialog keeps copies of the fonts.
    void SetHeaderFont(const Font* font);
    void SetLinesFont(const Font* font);
    void SetButtonFont(const Font* font);
    // Runs the application's loop (WidgetManager::mModalStep) until a button answered or
    // the dialog left the tree; returns the answer or NO_RESULT.
    int WaitForResult();

    using Widget::SetBounds;
    void SetBounds(int x, int y, int w, int h) override;
    void DrawSelf(Graphics& g) override;
    void AttachToManager(WidgetManager* manager) override;
    // Enter answers with the first button, Escape with the second.
    void OnKeyPress(int key) override;

    using ButtonListener::OnButtonPressed;
    using ButtonListener::OnButtonReleased;
    void OnButtonPressed(int id) override;
    void OnButtonReleased(int id) override;

    int mDialogId;
    bool mIsModal;
    std::wstring mHeader, mLines, mFooter;
    int mButtonMode;
    DialogListener* mDialogListener = nullptr;
    Image* mComponentImage;  // not owned; stretched over the whole dialog
    std::unique_ptr<DialogButton> mYesButton;
    std::unique_ptr<DialogButton> mNoButton;
    Insets mContentInsets = Insets(24, 24, 24, 24);
    int mButtonHeight = 24;
    int mButtonSpacing = 8;
    int mSpaceAfterHeader = 10;
    int mResult = NO_RESULT;
    std::unique_ptr<Font> mHeaderFont;
    std::unique_ptr<Font> mLinesFont;

protected:
    void LayoutButtons();
    Font* HeaderFont();
    Font* LinesFont();
    // Presses and releases a button as a click would.
    void Answer(int buttonId);
};

} // namespace Fen
