#pragma once
// The tooltip every screen shares: the text of the button under the pointer, from the
// section "Interface" of the player's texts (nothing when the text is missing), drawn
// 30 pixels right of the layout's tooltip box "buttons/tooltip/tooltip". A layout without
// that box shows no tooltips.
#include <string>

#include "framework/graphics/Colour.h"

namespace Fen {

class Font;
class Graphics;
class LayerLayout;
struct LayoutLayer;

class Tooltip {
public:
    // Where the text's baseline lies below the box's top: the font's ascent + 5 (boxes
    // that are the pill itself) or its height + 5 (boxes with a clear strip above).
    enum class Baseline { Ascent, Height };

    explicit Tooltip(Colour ink = Colour(24, 52, 78), Baseline baseline = Baseline::Ascent)
        : mInk(ink), mBaseline(baseline) {}

    // Takes the box from this layout (none: nothing is drawn).
    void Attach(LayerLayout* layout);
    LayoutLayer* Box() const { return mBox; }

    // Pointer over a button (`entering`) with that text key, or leaving it. An empty key
    // shows nothing.
    void Hover(const std::string& key, bool entering);
    void SetText(const std::wstring& text) { mText = text; }
    void Clear() { mText.clear(); }
    const std::wstring& Text() const { return mText; }

    // Draws the text, moved `dx` pixels with a box that slides; the box itself is drawn by
    // the layout (or by the screen when it slides).
    void Draw(Graphics& g, int dx = 0) const;

    Font* mFont = nullptr;  // none: the game's default text font

private:
    Colour mInk;
    Baseline mBaseline;
    LayoutLayer* mBox = nullptr;
    std::wstring mText;
};

} // namespace Fen
