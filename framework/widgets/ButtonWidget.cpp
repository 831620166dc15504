/*
 * Draws a push button from its images, or as a plain outlined box, with a label, and turns mouse
 * events into ButtonListener calls carrying the button's id. Each update also moves a highlight
 * level that fades the over image in while hovered and out after the pointer leaves. Drawing
 * chooses the disabled, down, fading, over or normal face in that order of precedence. Every
 * change of state calls Invalidate so that the button is drawn again.
 */
#include "framework/widgets/ButtonWidget.h"

#include <algorithm>

#include "framework/graphics/Image.h"
#include "framework/resources/SysFont.h"
#include "framework/widgets/WidgetManager.h"

namespace Fen {

namespace {

// Default RGB colours the constructor puts into the widget's colour table.
const int kButtonColours[ButtonWidget::NUM_COLOURS][3] = {
    {16, 24, 32},     // text
    {0, 0, 0},        // text hilite
    {96, 104, 112},   // dark outline
    {250, 250, 250},  // light outline
    {176, 184, 192},  // medium outline
    {224, 228, 232},  // background
};

} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    SetColourTable(kButtonColours, NUM_COLOURS);
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(const Font* font) {
    // The button owns what Duplicate returns; null clears it, so LabelFont makes the default font
    // at the next draw.
    mFont.reset(font ? font->Duplicate() : nullptr);
    Invalidate();
}

Font* ButtonWidget::LabelFont() {
    // Made on first use, when no font has been set.
    if (!mFont) mFont = std::make_unique<SysFont>("Arial Unicode MS", 10);
    return mFont.get();
}

void ButtonWidget::SetLabel(const std::wstring& label) {
    mLabel = label;
    Invalidate();
}

void ButtonWidget::DrawFace(Graphics& g, Image* img, const Rect& src, Point offset) {
    if (!img) return;
    // An empty source rectangle stands for the whole image.
    g.BlitRegion(img, offset.mX, offset.mY, src.IsEmpty() ? img->Bounds() : src);
}

void ButtonWidget::DrawLabel(Graphics& g, int dx, int dy) {
    if (mLabel.empty()) return;
    Font* font = LabelFont();
    g.UseFont(font);
    g.UseColour(GetColour(mIsOver ? COLOUR_TEXT_HILITE : COLOUR_TEXT));
    const int textWidth = g.StringWidth(mLabel);
    // Example: width 100 and text width 40 give x = 30 centred, 56 right-justified, 4
    // left-justified.
    int x = (mWidth - textWidth) / 2;
    if (mLabelJustify == JUSTIFY_RIGHT) x = mWidth - textWidth - 4;
    else if (mLabelJustify == JUSTIFY_LEFT) x = 4;
    // Centres the font's height in the button, then adds the ascent to reach the baseline: height
    // 30, font height 12, ascent 10 gives y = 19.
    const int y = (mHeight - font->GetHeight()) / 2 + font->GetAscent();
    g.Text(mLabel, x + mTextOffsetX + dx, y + mTextOffsetY + dy);
}

void ButtonWidget::DrawSelf(Graphics& g) {
    const bool down = IsButtonDown();
    if (HasImages()) {
        // A fade is set up when either rate is above 0.
        const bool fading = mHighlightFadeIn > 0 || mHighlightFadeOut > 0;
        if (mDisabled && mDisabledImage) {
            DrawFace(g, mDisabledImage, mDisabledRect, mDisabledOffset);
        } else if (down && mDownImage) {
            DrawFace(g, mDownImage, mDownRect, mDownOffset);
        } else if (fading && !mDisabled) {
            DrawFace(g, mButtonImage, mNormalRect, mButtonOffset);
            if (mHighlight > 0 && mOverImage) {
                g.SaveState();
                g.UseTint(true);
                g.UseColour(Colour(255, 255, 255, int(mHighlight * 255)));
                DrawFace(g, mOverImage, mOverRect, mOverOffset);
                g.RestoreState();
            }
        } else if ((down || mIsOver) && !mDisabled && mOverImage) {
            DrawFace(g, mOverImage, mOverRect, mOverOffset);
        } else {
            DrawFace(g, mButtonImage, mNormalRect, mButtonOffset);
        }
    } else {
        g.UseColour(GetColour(COLOUR_BKG));
        g.Fill(0, 0, mWidth, mHeight);
        // A held button gets the dark outline; the light inner outline marks hovering only when
        // not held.
        g.UseColour(GetColour(down ? COLOUR_DARK_OUTLINE : COLOUR_MEDIUM_OUTLINE));
        g.Outline(0, 0, mWidth - 1, mHeight - 1);
        if (mIsOver && !down && !mDisabled) {
            g.UseColour(GetColour(COLOUR_LIGHT_OUTLINE));
            g.Outline(1, 1, mWidth - 3, mHeight - 3);
        }
    }
    // The label moves one pixel right and down while the button is held.
    DrawLabel(g, down ? 1 : 0, down ? 1 : 0);
}

void ButtonWidget::UpdateSelf() {
    // The base update runs first so the held test and the fade see the current state.
    Widget::UpdateSelf();
    if (IsButtonDown() && mListener) mListener->OnButtonHeld(mId);
    // Example: a fade-out rate of 0.1 takes a full highlight to 0 in 10 updates; a rate of 0 drops
    // it at once.
    if (!mIsDown && !mIsOver && mHighlight > 0) {
        mHighlight = mHighlightFadeOut > 0 ? std::max(0.0, mHighlight - mHighlightFadeOut) : 0.0;
        Invalidate();
    } else if (mIsOver && mHighlightFadeIn > 0 && mHighlight < 1) {
        mHighlight = std::min(1.0, mHighlight + mHighlightFadeIn);
        Invalidate();
    }
}

void ButtonWidget::OnMouseEnter() {
    Widget::OnMouseEnter();
    Invalidate();
    if (mListener) mListener->OnButtonEnter(mId);
}

void ButtonWidget::OnMouseLeave() {
    Widget::OnMouseLeave();
    Invalidate();
    if (mListener) mListener->OnButtonLeave(mId);
}

void ButtonWidget::OnMouseMove(int x, int y) {
    Widget::OnMouseMove(x, y);
    if (mListener) mListener->OnButtonHover(mId, x, y);
}

void ButtonWidget::OnMousePress(int x, int y, int clickCount) {
    Widget::OnMousePress(x, y, clickCount);
    Invalidate();
    // A disabled button still redraws but tells the listener nothing.
    if (!mDisabled && mListener) mListener->OnButtonPressed(mId, clickCount);
}

// A release acts only when it ends the press (no other button still held), with the
// pointer on the button, while the application has the focus.
bool ButtonWidget::ReleaseCounts(int x, int y) const {
    // x and y are relative to the button; adding mX and mY moves them into the space HitRect is
    // given in.
    if (mIsDown || !mIsOver || mDisabled) return false;
    if (mWidgetManager && !mWidgetManager->mHasFocus) return false;
    return HitRect().Contains(x + mX, y + mY);
}

void ButtonWidget::OnMouseRelease(int x, int y, int clickCount) {
    Widget::OnMouseRelease(x, y, clickCount);
    Invalidate();
    // The base release runs first, so ReleaseCounts sees mIsDown and mIsOver as they are after it.
    if (mListener && ReleaseCounts(x, y)) mListener->OnButtonReleased(mId, clickCount);
}

} // namespace Fen
