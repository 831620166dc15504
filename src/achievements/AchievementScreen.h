#pragma once
// The achievement screen, opened from the campaign map: the 24 achievements as a list of
// rows in the order of their screen positions, 11 rows at a time, moved by two arrows, an
// upright slider and the mouse wheel. A row shows the achievement's picture, a highlighted
// background while the achievement is new and a mark once it is earned. Opening the screen
// clears the record's news; showing a row clears its achievement's new mark, and the
// record is saved at once so that what was seen stays seen. Back (or Escape) returns to
// the map.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/widgets/SliderListener.h"
#include "src/progress/Achievements.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class ListSlider;
class LayerLayout;
class Progress;
struct LayoutLayer;

class AchievementScreen : public BaseBoard, public GameButtonListener, public SliderListener {
public:
    enum { ID_BACK = 0, ID_UP = 1, ID_DOWN = 2, ID_SLIDER = 3 };
    static constexpr const char* kLayoutFolder = "data\\gui\\achievements\\";
    static constexpr int kVisibleRows = 11;
    static constexpr int kRowGap = 5;  // between the backgrounds of two rows

    // progress null: the player's own. Opening clears the record's news.
    explicit AchievementScreen(Progress* progress = nullptr, std::string folder = kLayoutFolder);
    ~AchievementScreen() override;

    // The buttons, the slider and the rows.
    void ResLoaded() override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    void DrawSelf(Graphics& g) override;
    // Escape leaves like back.
    void OnKeyPress(int key) override;
    // The wheel moves the list a row per notch, as the arrows do.
    void OnMouseWheel(int delta) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;
    void OnSliderChanged(int id, double value) override;

    // One row of the list, fixed when the row was made.
    struct Row {
        Achievements::Id mId;
        int mPosition;     // the picture "achive/" + position
        bool mNew;         // drawn on "line_ac" (else "line_in")
        bool mEarned;      // "complete" drawn over it
        LayoutLayer* mPicture = nullptr;
    };
    const std::vector<Row>& Rows() const { return mRows; }
    // The height of "line_ac" plus the gap.
    int RowHeight() const { return mRowHeight; }
    // How far the list is scrolled, in pixels (0 to MaxOffset, a whole number of rows).
    int ScrollOffset() const { return mOffset; }
    int MaxOffset() const;
    // Where the rows show: at "line_ac", its width, 11 rows high.
    const Rect& ListRect() const { return mListRect; }
    // Moves the list by whole rows (negative: up) and the slider with it.
    void ScrollRows(int rows);
    double SliderValue() const;
    ListSlider* Slider() const { return mSlider.get(); }
    TGameButton* GetButton(int id) const;

private:
    Progress& GetProgress() const;
    LayoutLayer* Item(const std::string& name) const;
    void CreateButtons();
    void CreateSlider();
    void CreateRows();
    void DrawRow(Graphics& g, const Row& row, int dy);

    Progress* mProgress;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::unique_ptr<ListSlider> mSlider;
    std::vector<Row> mRows;
    bool mBuilt = false;

    LayoutLayer* mLineNew = nullptr;   // "line_ac"
    LayoutLayer* mLineSeen = nullptr;  // "line_in"
    LayoutLayer* mComplete = nullptr;  // "complete"
    int mRowHeight = 0;
    Rect mListRect;
    int mOffset = 0;
};

} // namespace Fen
