#pragma once
// A push button: tells its ButtonListener about presses, releases inside, holding, and the
// pointer entering, leaving and moving. Drawn from the image of its state, or plainly as a
// filled rectangle with its label.
#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Font;
class Image;

class ButtonWidget : public Widget {
public:
    enum ColourIndex {
        COLOUR_TEXT,
        COLOUR_TEXT_HILITE,
        COLOUR_DARK_OUTLINE,
        COLOUR_LIGHT_OUTLINE,
        COLOUR_MEDIUM_OUTLINE,
        COLOUR_BKG,
        NUM_COLOURS
    };

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // The button keeps its own copy of the font.
    void SetFont(const Font* font);
    // The label font, created on first use when none was given.
    Font* LabelFont();
    void SetLabel(const std::wstring& label);
    // Pressed with the pointer on it.
    bool IsButtonDown() const { return mIsDown && mIsOver && !mDisabled; }
    bool HasImages() const { return mButtonImage || mOverImage || mDownImage || mDisabledImage; }

    void DrawSelf(Graphics& g) override;
    // Holding, and the fading highlight when fade steps are set.
    void UpdateSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    // The listener hears the click count as the mouse gave it.
    void OnMousePress(int x, int y, int clickCount) override;
    void OnMouseRelease(int x, int y, int clickCount) override;

    int mId;
    ButtonListener* mListener;
    std::wstring mLabel;
    int mLabelJustify = JUSTIFY_CENTRE;  // JUSTIFY_CENTRE, JUSTIFY_RIGHT or JUSTIFY_LEFT
    std::unique_ptr<Font> mFont;
    // Images are not owned. An empty source rectangle means the whole image; the offset
    // places the image inside the button.
    Image* mButtonImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    Rect mNormalRect, mOverRect, mDownRect, mDisabledRect;
    Point mButtonOffset, mOverOffset, mDownOffset, mDisabledOffset;
    int mTextOffsetX = 0, mTextOffsetY = 0;
    std::wstring mTooltip;
    // Highlight level 0..1 and its steps per update; with both steps 0 the images simply
    // follow the state.
    double mHighlight = 0.0;
    double mHighlightFadeIn = 0.0;
    double mHighlightFadeOut = 0.0;

protected:
    // Draws img's source rectangle (whole image when empty) at offset.
    static void DrawFace(Graphics& g, Image* img, const Rect& src, Point offset);
    // The label, shifted by (dx, dy).
    void DrawLabel(Graphics& g, int dx, int dy);
    bool ReleaseCounts(int x, int y) const;
};

} // namespace Fen
