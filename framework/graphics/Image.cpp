/*
 * Finds a cel's pixel rectangle on the sheet's grid, row by row: with 3 columns, cel 5 is column
 * 2, row 1.
 */
#include "framework/graphics/Image.h"

namespace Fen {

Rect Image::GetCelRect(int cel) const {
    int cols = mNumCols > 0 ? mNumCols : 1;
    return GetCelRect(cel % cols, cel / cols);
}

Rect Image::GetCelRect(int col, int row) const {
    int w = GetCelWidth(), h = GetCelHeight();
    return Rect(col * w, row * h, w, h);
}

} // namespace Fen
