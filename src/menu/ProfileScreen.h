#pragma once
// The profile screen: five rows of players, and create, rename, delete and back, each
// asking its questions through TPsdEditDialog. Leaving goes to the main menu with the
// chosen player's progress loaded; a new player goes on to the main menu or the intro.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class LayerLayout;
class Profiles;
class Progress;
class TProfileItem;
class TPsdEditDialog;
class Widget;

class ProfileScreen : public BaseBoard, public GameButtonListener {
public:
    enum { ID_CREATE = 0, ID_DELETE = 1, ID_RENAME = 2, ID_BACK = 3 };
    static constexpr int kRows = 5;
    static constexpr int kMaxProfiles = 5;
    // Where the screen goes when it is done.
    enum class Exit { MainMenu, StartMovie };

    // Null: the process-wide profiles and progress.
    explicit ProfileScreen(Profiles* profiles = nullptr, Progress* progress = nullptr);
    ~ProfileScreen() override;

    void LoadResources() override;
    void ResLoaded() override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;
    void OnGameButtonHover(int id, bool entering) override;

    // The buttons' actions.
    void Create();
    void Delete();
    void Rename();
    void Back();
    // A click on row `index`.
    void OnRowClicked(int index);
    // Fills the rows from the profile table.
    void Refresh();

    // The open question, or null.
    TPsdEditDialog* GetDialog() const { return mDialog; }
    TProfileItem* GetRow(int index) const { return mRows[size_t(index)].get(); }
    const std::wstring& GetTooltip() const { return mTooltip.Text(); }

    // Replaces the switch to the next board (tests); unset, the application switches.
    std::function<void(Exit)> mOnExit;

private:
    Profiles& Store();
    Progress& Records();
    // Opens a question over the screen; `then` hears the closing button and the text.
    void Ask(const std::string& layout, const std::wstring* text, bool cancel,
             std::function<void(int, const std::wstring&)> then);
    void ExitTo(Exit exit);
    void FinishCreate();
    // Drops the level the level holder keeps for quick restarts.
    void DiscardKeptLevel();

    Profiles* mProfiles;
    Progress* mProgress;
    std::unique_ptr<LayerLayout> mLayout;
    std::array<std::unique_ptr<TProfileItem>, kRows> mRows;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::unique_ptr<Widget> mPlanet;
    TPsdEditDialog* mDialog = nullptr;  // owned through mDialogs
    std::vector<std::unique_ptr<TPsdEditDialog>> mDialogs;  // the open one and closed ones
    std::wstring mEntryName;   // the current player when the screen was entered
    Tooltip mTooltip{Colour(40, 62, 84), Tooltip::Baseline::Ascent};
    bool mStarted = false;     // the first update has run
    bool mJustCreated = false;
    bool mLeft = false;
};

} // namespace Fen
