#pragma once
// One row of the profile screen: the layers "profile_N/prof_in" and "prof_ac" (N = row + 1)
// drawn by the row itself, orange for the selected, loaded player and lit while hovered,
// with the player's name or the localised "EmptyProfileText".
#include <functional>
#include <string>

#include "framework/widgets/Widget.h"

namespace Fen {

class Image;
class LayerLayout;

class TProfileItem : public Widget {
public:
    // The row's layers stop being drawn by the layout. `onClick` hears the row index.
    TProfileItem(int index, LayerLayout& layout, std::function<void(int)> onClick);

    // "" for an empty row.
    void SetName(const std::wstring& name);
    const std::wstring& GetName() const { return mName; }
    // The row shows the current, loaded profile.
    void SetActive(bool on);
    bool IsActive() const { return mActive; }
    int Index() const { return mIndex; }

    void DrawSelf(Graphics& g) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    using Widget::OnMousePress;
    void OnMousePress(int x, int y, int button, int clickCount) override;

private:
    int mIndex;
    Image* mInImage = nullptr;  // the layout's
    Image* mAcImage = nullptr;
    Point mAcOffset;            // prof_ac relative to prof_in
    std::wstring mName;
    bool mActive = false;
    std::function<void(int)> mOnClick;
};

} // namespace Fen
