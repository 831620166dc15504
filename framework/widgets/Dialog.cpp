/*
 * Builds one or two DialogButtons from the button mode, each reporting back to the dialog itself
 * as its ButtonListener. SetBounds places them along the bottom inside the content insets, and
 * DrawSelf paints the background, header, wrapped body and footer above them. An answer, from a
 * click or from Enter or Escape through Answer, stores the button id in mResult and is passed to
 * the DialogListener, which is what lets WaitForResult end. A modal dialog registers itself with
 * its manager when attached.
 */
#include "framework/widgets/Dialog.h"

#include <algorithm>

#include "framework/graphics/Image.h"
#include "framework/resources/SysFont.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace Fen {

Dialog::TextLookup Dialog::sLookupText;

namespace {

const int kDialogColours[Dialog::NUM_COLOURS][3] = {
    {16, 32, 48},     // header
    {24, 40, 56},     // lines
    {24, 40, 56},     // footer
    {236, 242, 244},  // background
    {64, 96, 112},    // outline
};

// Without a lookup function set, the given English fallback is the label.
std::wstring Label(const char* key, const wchar_t* fallback) {
    return Dialog::sLookupText ? Dialog::sLookupText(key, fallback) : std::wstring(fallback);
}

} // namespace

Dialog::Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool isModal,
               const std::wstring& header, const std::wstring& lines,
               const std::wstring& footer, int buttonMode)
    : mDialogId(dialogId), mIsModal(isModal), mHeader(header), mLines(lines), mFooter(footer),
      mButtonMode(buttonMode), mComponentImage(componentImage) {
    SetColourTable(kDialogColours, NUM_COLOURS);
    mWantsFocus = true;
    // Any mode other than the three listed makes no buttons. The buttons get no bounds here; they
    // are placed only when SetBounds runs.
    switch (buttonMode) {
    case BUTTONS_YES_NO:
        mYesButton = std::make_unique<DialogButton>(buttonComponentImage, ID_YES, this);
        mYesButton->SetLabel(Label("DIALOG_BUTTON_YES", L"YES"));
        mNoButton = std::make_unique<DialogButton>(buttonComponentImage, ID_NO, this);
        mNoButton->SetLabel(Label("DIALOG_BUTTON_NO", L"NO"));
        break;
    case BUTTONS_OK_CANCEL:
        mYesButton = std::make_unique<DialogButton>(buttonComponentImage, ID_OK, this);
        mYesButton->SetLabel(Label("DIALOG_BUTTON_OK", L"OK"));
        mNoButton = std::make_unique<DialogButton>(buttonComponentImage, ID_CANCEL, this);
        mNoButton->SetLabel(Label("DIALOG_BUTTON_CANCEL", L"CANCEL"));
        break;
    case BUTTONS_FOOTER:
        mYesButton = std::make_unique<DialogButton>(buttonComponentImage, ID_FOOTER, this);
        // The footer text becomes the button label, which is why DrawSelf skips the footer line in
        // this mode.
        mYesButton->SetLabel(footer);
        break;
    default:
        break;
    }
    if (mYesButton) AddChild(mYesButton.get());
    if (mNoButton) AddChild(mNoButton.get());
}

// The button members are destroyed after this body but before the Widget base, so they are
// unlinked from the child list first.
Dialog::~Dialog() {
    if (mYesButton) RemoveChild(mYesButton.get());
    if (mNoButton) RemoveChild(mNoButton.get());
}

void Dialog::SetHeaderFont(const Font* font) {
    // A null font drops the copy, and HeaderFont then makes the default one again on next use.
    mHeaderFont.reset(font ? font->Duplicate() : nullptr);
    Invalidate();
}

void Dialog::SetLinesFont(const Font* font) {
    mLinesFont.reset(font ? font->Duplicate() : nullptr);
    Invalidate();
}

void Dialog::SetButtonFont(const Font* font) {
    if (mYesButton) mYesButton->SetFont(font);
    if (mNoButton) mNoButton->SetFont(font);
}

Font* Dialog::HeaderFont() {
    if (!mHeaderFont) mHeaderFont = std::make_unique<SysFont>("Arial Unicode MS", 14, true);
    return mHeaderFont.get();
}

Font* Dialog::LinesFont() {
    if (!mLinesFont) mLinesFont = std::make_unique<SysFont>("Arial Unicode MS", 11);
    return mLinesFont.get();
}

int Dialog::WaitForResult() {
    // The loop stops as soon as there is an answer, the dialog has no manager, the manager has no
    // step function, or a step returns false.
    while (mResult == NO_RESULT && mWidgetManager && mWidgetManager->mModalStep &&
           mWidgetManager->mModalStep()) {
    }
    return mResult;
}

void Dialog::SetBounds(int x, int y, int w, int h) {
    Widget::SetBounds(x, y, w, h);
    LayoutButtons();
}

void Dialog::LayoutButtons() {
    const int left = mContentInsets.mLeft;
    const int width = std::max(0, mWidth - mContentInsets.mLeft - mContentInsets.mRight);
    const int y = mHeight - mContentInsets.mBottom - mButtonHeight;
    if (mYesButton && mNoButton) {
        // Two buttons share the width less one spacing. With width 300 and insets of 24, width is
        // 252 and each is 122; the second starts at 154, leaving a gap of 8. An odd leftover pixel
        // goes to the gap.
        const int each = std::max(0, (width - mButtonSpacing) / 2);
        mYesButton->SetBounds(left, y, each, mButtonHeight);
        mNoButton->SetBounds(left + width - each, y, each, mButtonHeight);
    } else if (mYesButton) {
        mYesButton->SetBounds(left, y, width, mButtonHeight);
    }
}

void Dialog::DrawSelf(Graphics& g) {
    if (mComponentImage) {
        g.BlitStretched(mComponentImage, Rect(0, 0, mWidth, mHeight));
    } else {
        g.UseColour(GetColour(COLOUR_BKG));
        g.Fill(0, 0, mWidth, mHeight);
        g.UseColour(GetColour(COLOUR_OUTLINE));
        g.Outline(0, 0, mWidth - 1, mHeight - 1);
    }
    const int left = mContentInsets.mLeft;
    const int width = mWidth - mContentInsets.mLeft - mContentInsets.mRight;
    int y = mContentInsets.mTop;
    if (!mHeader.empty()) {
        Font* font = HeaderFont();
        g.UseFont(font);
        g.UseColour(GetColour(COLOUR_HEADER));
        WriteCenteredLine(g, y + font->GetAscent(), mHeader);
        // The header baseline sits one ascent below the top inset, and the body starts a font
        // height plus mSpaceAfterHeader below it.
        y += font->GetHeight() + mSpaceAfterHeader;
    }
    // Fetched even when the body is empty, because the footer uses the same font.
    Font* lines = LinesFont();
    if (!mLines.empty()) {
        g.UseFont(lines);
        g.UseColour(GetColour(COLOUR_LINES));
        y += WriteWordWrapped(g, Rect(left, y, width, mHeight - y), mLines, -1, JUSTIFY_CENTRE);
    }
    if (!mFooter.empty() && mButtonMode != BUTTONS_FOOTER) {
        int bottom = mHeight - mContentInsets.mBottom;
        // The footer sits above the button row: height 200 with 24 insets and buttons gives bottom
        // 144.
        if (mYesButton) bottom -= mButtonHeight + mButtonSpacing;
        g.UseFont(lines);
        g.UseColour(GetColour(COLOUR_FOOTER));
        // The baseline is raised by the descent so descenders end at the bottom: a font 14 high
        // with ascent 11 puts it at 141.
        WriteCenteredLine(g, bottom - (lines->GetHeight() - lines->GetAscent()), mFooter);
    }
}

void Dialog::AttachToManager(WidgetManager* manager) {
    Widget::AttachToManager(manager);
    if (mIsModal && manager) {
        // Modality is set up only after the base has attached the dialog, and only when there is a
        // manager.
        manager->PushModal(this);
        manager->FocusOn(this);
    }
}

void Dialog::Answer(int buttonId) {
    // The listener hears the press before the release, the same order a mouse click gives.
    OnButtonPressed(buttonId);
    OnButtonReleased(buttonId);
}

void Dialog::OnKeyPress(int key) {
    // A disabled or missing button ignores its key, which then goes to the base handler.
    if (key == KEYCODE_RETURN && mYesButton && !mYesButton->mDisabled) {
        Answer(mYesButton->mId);
    } else if (key == KEYCODE_ESCAPE && mNoButton && !mNoButton->mDisabled) {
        Answer(mNoButton->mId);
    } else {
        Widget::OnKeyPress(key);
    }
}

void Dialog::OnButtonPressed(int id) {
    if (mDialogListener) mDialogListener->OnDialogButtonPressed(mDialogId, id);
}

void Dialog::OnButtonReleased(int id) {
    // Stored before the listener is told, so a listener that checks mResult already sees the
    // answer.
    mResult = id;
    if (mDialogListener) mDialogListener->OnDialogButtonReleased(mDialogId, id);
}

} // namespace Fen
