/*
 * Shows the achievement list as a scrolling column of rows drawn over a layer layout. When
 * resources are loaded, ResLoaded builds the buttons, the slider and the rows from named layers of
 * the layout, marks each achievement seen and saves progress. Scrolling is held as a pixel offset,
 * mOffset. The slider, the arrow buttons and the mouse wheel each set it to a multiple of the row
 * height, and ScrollRows keeps the slider in step. DrawSelf draws the layout, then each row
 * shifted by its place minus the offset, clipped to the list rectangle.
 */
#include "src/achievements/AchievementScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "platform/KeyCodes.h"
#include "src/progress/Progress.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/ListSlider.h"
#include "src/ui/ScreenFlow.h"

namespace Fen {

namespace {

constexpr int kRowCount = Achievements::kCount;
// The number of rows beyond the visible ones; the slider range and MaxOffset are both measured in
// these rows.
constexpr int kScrollRows = kRowCount - AchievementScreen::kVisibleRows;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

AchievementScreen::AchievementScreen(Progress* progress, std::string folder) : mProgress(progress) {
    mLayout = std::make_unique<LayerLayout>(folder, true);
    GetProgress().Player().GetAchievements().ClearHasNew();
}

AchievementScreen::~AchievementScreen() {
    // The children are unlinked before the unique_ptr members destroy them.
    if (mSlider) RemoveChild(mSlider.get());
    for (auto& b : mButtons) RemoveChild(b.get());
}

// With no progress given, the shared Progress::Instance() is used.
Progress& AchievementScreen::GetProgress() const { return mProgress ? *mProgress : Progress::Instance(); }

LayoutLayer* AchievementScreen::Item(const std::string& name) const {
    LayoutLayer* layer = mLayout->FindLayer(name);
    // An unreadable layout was reported as a whole already.
    if (!layer && mLayout->IsLoaded())
        FEN_LOG_ERROR("Layout \"%s\" has no item \"%s\"", mLayout->Folder().c_str(), name.c_str());
    return layer;
}

// --- building ------------------------------------------------------------------------

void AchievementScreen::ResLoaded() {
    // ResLoaded may run more than once; the flag keeps buttons, the slider and rows from being
    // added twice.
    if (mBuilt) return;
    mBuilt = true;
    CreateButtons();
    CreateSlider();
    CreateRows();
    // The new marks were cleared as the rows were made: kept at once, they stay cleared
    // however the game is left.
    GetProgress().Save();
}

void AchievementScreen::CreateButtons() {
    struct Def {
        int mId;
        const char* mName;
    };
    for (const Def& d : {Def{ID_BACK, "buttons/back/back"}, Def{ID_UP, "scroll/arrow_up"},
                         Def{ID_DOWN, "scroll/arrow_down"}}) {
        const std::string name = d.mName;
        // Each button is made from the NAME_in and NAME_ac layers; without NAME_in that button is
        // left out.
        if (!Item(name + "_in")) continue;
        std::unique_ptr<TGameButton> b(MakeGameButton(this, *mLayout, d.mId, name + "_in", name + "_ac"));
        AddChild(b.get());
        mButtons.push_back(std::move(b));
    }
}

void AchievementScreen::CreateSlider() {
    LayoutLayer* track = Item("scroll/scrollline");
    LayoutLayer* thumb = Item("scroll/scroll");
    if (!track || !thumb) return;
    track->mVisible = thumb->mVisible = false;  // the slider draws them
    mSlider = std::make_unique<ListSlider>(ID_SLIDER, this, track->GetImage(), track->GetRect(),
                                           thumb->GetImage(), thumb->GetRect());
    AddChild(mSlider.get());
}

void AchievementScreen::CreateRows() {
    // The row pictures are drawn once per row by the screen, never by the layout.
    for (const auto& layer : mLayout->Layers())
        if (StartsWith(layer->mName, "achive/")) layer->mVisible = false;
    mLineNew = Item("line_ac");
    mLineSeen = Item("line_in");
    mComplete = Item("complete");
    for (LayoutLayer* l : {mLineNew, mLineSeen, mComplete})
        if (l) l->mVisible = false;

    const Rect line = mLineNew ? mLineNew->GetRect() : Rect();
    mRowHeight = line.mHeight + kRowGap;
    mListRect = Rect(line.mX, line.mY, line.mWidth, kVisibleRows * mRowHeight);

    Achievements& record = GetProgress().Player().GetAchievements();
    for (Achievements::Id id : Achievements::ScreenOrder()) {
        // IsNew is read before MarkSeen, so a row that was new keeps its new line for this visit.
        Row row{id, Achievements::InfoOf(id).mScreenPosition, record.IsNew(id), record.IsEarned(id)};
        // The picture is chosen by screen position, e.g. position 3 uses layer achive/3.
        row.mPicture = Item("achive/" + std::to_string(row.mPosition));
        record.MarkSeen(id);
        mRows.push_back(row);
    }
}

TGameButton* AchievementScreen::GetButton(int id) const {
    for (const auto& b : mButtons)
        if (b->mId == id) return b.get();
    return nullptr;
}

// --- scrolling -------------------------------------------------------------------------

int AchievementScreen::MaxOffset() const { return kScrollRows * mRowHeight; }

double AchievementScreen::SliderValue() const { return mSlider ? mSlider->GetValue() : 0.0; }

void AchievementScreen::OnSliderChanged(int id, double value) {
    if (id != ID_SLIDER) return;
    // With 6 rows to scroll and a slider value of 0.5, floor(3.0) gives 3 rows; a value of 1.0
    // gives 6. The min and max keep the result within 0..kScrollRows.
    const int rows = std::min(int(std::floor(kScrollRows * value)), kScrollRows);
    mOffset = std::max(0, rows) * mRowHeight;
    Invalidate();
}

void AchievementScreen::ScrollRows(int rows) {
    mOffset = std::clamp(mOffset + rows * mRowHeight, 0, MaxOffset());
    // MaxOffset is zero when every row fits, so the slider is only set when the division has a
    // non-zero divisor.
    if (mSlider && MaxOffset() > 0) mSlider->SetValue(double(mOffset) / MaxOffset());
    Invalidate();
}

// --- input -----------------------------------------------------------------------------

void AchievementScreen::OnButtonReleased(int id, int) {
    switch (id) {
    case ID_BACK:
        if (theScreens) theScreens->ShowMap();
        break;
    case ID_UP: ScrollRows(-1); break;
    case ID_DOWN: ScrollRows(1); break;
    default: break;
    }
}

void AchievementScreen::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) {
        // Escape does what the back button does.
        OnButtonReleased(ID_BACK, 1);
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void AchievementScreen::OnMouseWheel(int delta) {
    // A positive delta scrolls up one row and a negative one down one row, whatever the size of
    // delta.
    if (delta != 0) ScrollRows(delta > 0 ? -1 : 1);
}

// --- drawing ---------------------------------------------------------------------------

void AchievementScreen::DrawSelf(Graphics& g) {
    mLayout->DrawLayers(g);
    if (mRowHeight <= kRowGap) return;  // no row background: the layout has no list
    g.SaveState();
    g.Clip(mListRect);
    for (size_t i = 0; i < mRows.size(); ++i) {
        const int dy = int(i) * mRowHeight - mOffset;
        // Rows wholly above or below the list are skipped: with row height 50 and offset 120, row
        // 1 (dy -70) is skipped, while row 2 (dy -20) is drawn, partly clipped.
        if (dy <= -mRowHeight || dy >= mListRect.mHeight) continue;
        DrawRow(g, mRows[i], dy);
    }
    g.RestoreState();
}

void AchievementScreen::DrawRow(Graphics& g, const Row& row, int dy) {
    // Every picture of a row lies in the layout where the first row is.
    auto draw = [&g, dy](const LayoutLayer* layer) {
        if (Image* img = layer ? layer->GetImage() : nullptr) g.Blit(img, layer->mX, layer->mY + dy);
    };
    // A row not yet seen, or a layout without line_in, uses line_ac as its background.
    draw(row.mNew || !mLineSeen ? mLineNew : mLineSeen);
    draw(row.mPicture);
    // The complete picture is drawn only on earned rows, over the background and picture.
    if (row.mEarned) draw(mComplete);
}

} // namespace Fen
