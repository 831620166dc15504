#pragma once
// One row of the Cleandex list: a tag's name on the row's name plate ("line/item_in", lit
// "line/item_ac") and its delivered count on the number plate ("line/number_in" /
// "line/number_ac"). The plates are lit while the row is selected or under the pointer; a
// click tells the listener the row's id.
#include <string>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonWidget.h"

namespace Fen {

class Font;
class Image;
class LayerLayout;

// The row pictures of a layout and where they lie for the first row.
struct CleandexRowPictures {
    Image* mItemIn = nullptr;
    Image* mItemActive = nullptr;
    Image* mNumberIn = nullptr;
    Image* mNumberActive = nullptr;
    Rect mItem, mItemLit, mNumber, mNumberLit;  // screen rectangles of the four layers
    Rect mAll;                                  // the rectangle holding all four

    // Takes the four "line/" layers of `layout`, which stop being drawn by the layout.
    static CleandexRowPictures From(LayerLayout& layout);
    // One more than the height of the four pictures together.
    int RowHeight() const { return mAll.mHeight + 1; }
};

class CleandexRow : public ButtonWidget {
public:
    CleandexRow(int id, ButtonListener* listener, const CleandexRowPictures& pictures);

    // Places the row at slot `slot` of the list (0: where the layout puts the first row).
    void PlaceAt(int slot);
    void SetSelected(bool on);
    bool IsSelected() const { return mSelected; }

    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int x, int y) override;

    std::wstring mName;
    std::wstring mCount;
    Font* mFont = nullptr;  // none: the game's FONT_CORBEL
    // Dark on the light plates, lit or not.
    Colour mInk = Colour(18, 56, 77);

private:
    // A picture's rectangle in the row's own coordinates.
    Rect Local(const Rect& screen) const { return screen.Offset(-mPictures.mAll.mX, -mPictures.mAll.mY); }

    CleandexRowPictures mPictures;
    bool mSelected = false;
};

} // namespace Fen
