/*
 * Shows a translated hint beside a layout's tooltip box. Attach finds the box, Hover sets or
 * clears the text, and Draw writes the text only when the box, a font and some text all exist.
 */
#include "src/ui/Tooltip.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

void Tooltip::Attach(LayerLayout* layout) {
    mBox = layout ? layout->FindLayer("buttons/tooltip/tooltip") : nullptr;
}

void Tooltip::Hover(const std::string& key, bool entering) {
    mText = entering && !key.empty() ? Lang::Instance().Find(key, "Interface") : std::wstring();
}

void Tooltip::Draw(Graphics& g, int dx) const {
    Font* font = mFont ? mFont : FONT_DEFAULT;
    if (!mBox || !font || mText.empty()) return;
    // Example: a font ascent of 12 puts the baseline 17 pixels below the box's top.
    const int below = (mBaseline == Baseline::Ascent ? font->GetAscent() : font->GetHeight()) + 5;
    g.UseFont(font);
    g.UseColour(mInk);
    g.Text(mText, mBox->mX + dx + 30, mBox->mY + below);
}

} // namespace Fen
