#pragma once
// The Cleandex: the item encyclopedia. The garbage kinds are grouped by tag in a list of
// 13 visible rows (arrows and a slider scroll it); the selected group shows its kinds,
// discovered ones with their picture and the others as a silhouette, what its items
// brought, and one of its facts, with "More info" opening the fact dialog on all of them.
// Opening the screen clears the new-item marker; back runs the action it was made with
// (the map or the main menu).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/SliderListener.h"
#include "src/cleandex/CleandexGroups.h"
#include "src/cleandex/Factoids.h"
#include "src/progress/CleanDex.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class CleandexRow;
class FactDialog;
class HyperlinkWidget;
class LayerLayout;
class ListSlider;
class Profiles;
class Progress;
struct LayoutLayer;

class CleandexScreen : public BaseBoard, public GameButtonListener, public SliderListener {
public:
    enum { ID_BACK = 0, ID_SLIDER = 1, ID_UP = 2, ID_DOWN = 3, ID_MORE_INFO = 4, ID_FIRST_ROW = 50 };
    static constexpr int kVisibleRows = 13;
    static constexpr const char* kLayoutFolder = "data/gui/cleandex/";
    static constexpr const wchar_t* kPlaceholderName = L"Placeholder text";
    static constexpr const wchar_t* kMoreInfo = L"More info";

    // progress and profiles null: the player's own. The layout loads on the loading thread.
    explicit CleandexScreen(std::function<void()> backAction, Progress* progress = nullptr,
                            Profiles* profiles = nullptr, std::string folder = kLayoutFolder);
    ~CleandexScreen() override;

    // The music of the screen it was opened from plays on.
    std::string MusicName() override { return "do_not_change_music"; }
    int CountLoadSteps() override;
    void LoadResources() override;
    // Clears the new-item marker (saved at once), builds the groups, the list and the
    // buttons, and selects the first group.
    void ResLoaded() override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    void DrawSelf(Graphics& g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    void OnMouseWheel(int delta) override;
    // Escape leaves like back.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;
    void OnSliderChanged(int id, double value) override;

    // Shows group `index` (its row is button ID_FIRST_ROW + index).
    void SelectGroup(int index);
    // Runs the return action.
    void Back();
    // Makes `row` the first visible row (held between 0 and the last 13).
    void ScrollTo(int row);
    void OpenFacts();

    // What the screen reads, set before ResLoaded (the game's own by default): every item
    // kind, the texts (Tags, Interface), the facts, and the choice of the fact shown
    // (a uniform pick in 0..count-1).
    std::vector<CleanDexKind> mKinds;
    CleanDexTexts mTexts;
    std::optional<Factoids> mFactoids;
    std::function<int(int count)> mPickFact;

    // The texts' colour: the fields are light plates (the More info link has its own).
    Colour mInk = Colour(18, 56, 77);

    // State, for whoever looks at the screen.
    const std::vector<CleandexGroup>& Groups() const { return mGroups; }
    int Selected() const { return mSelected; }
    int FirstRow() const { return mFirstRow; }
    int LastFirstRow() const;
    CleandexRow* Row(int index) const;
    TGameButton* GetButton(int id) const;
    HyperlinkWidget* MoreInfo() const { return mMoreInfo.get(); }
    ListSlider* Slider() const { return mSlider.get(); }
    FactDialog* Facts() const { return mFactDialog.get(); }
    // The pictures of group `index` (shown while it is selected).
    const std::vector<LayoutLayer*>& GroupPictures(int index) const { return mPictures.at(index); }
    const std::wstring& TooltipText() const { return mTooltip.Text(); }

    // The texts of the selected group and the totals, as drawn.
    struct Texts {
        std::wstring mName, mDiscovered, mDiscoveredMoney, mCollected, mCollectedMoney, mCleanbucks,
            mFactsUnlocked, mFact, mTotal, mGreenbucks;
        double mProgress = 0;  // the bar's share
    };
    const Texts& Shown() const { return mShown; }

private:
    enum class Align { Left, Centre, Wrapped };
    struct Field {
        const char* mLayer;
        std::wstring Texts::*mText;
        const char* mTooltipKey;  // null: none
        Align mAlign;
    };
    static const std::vector<Field>& Fields();

    Progress& GetProgress() const;
    Profiles& GetProfiles() const;
    void LoadLayout();
    // A layer's rectangle; a missing one is logged and gives an empty rectangle.
    Rect ItemRect(const std::string& name) const;
    // The rectangle of the field drawn in `layer` (empty when the layout lacks it).
    Rect FieldRect(const std::string& layer) const;
    void PrepareLayout();
    void CollectPictures();
    void CreateList();
    void CreateButtons();
    void CreateMoreInfo();
    void PlaceRows();
    std::wstring TagName(const std::string& tag) const;
    std::wstring InterfaceText(const std::string& key) const;

    std::function<void()> mBackAction;
    Progress* mProgress;
    Profiles* mProfiles;
    std::string mFolder;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<CleandexGroup> mGroups;
    std::vector<std::vector<LayoutLayer*>> mPictures;  // per group
    std::vector<LayoutLayer*> mAllPictures;            // every "items/" layer
    std::vector<std::unique_ptr<CleandexRow>> mRows;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::unique_ptr<ListSlider> mSlider;
    std::unique_ptr<HyperlinkWidget> mMoreInfo;
    std::unique_ptr<FactDialog> mFactDialog;
    LayoutLayer* mProgressBar = nullptr;  // "placeholders/items_progress_full"
    Tooltip mTooltip{Colour(24, 52, 78), Tooltip::Baseline::Height};
    std::vector<Rect> mFieldRects;  // one per field
    Texts mShown;
    int mSelected = -1;
    int mFirstRow = 0;
};

} // namespace Fen
