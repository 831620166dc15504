/*
 * Runs the profile screen: ResLoaded builds five rows, a planet and four buttons from one layout,
 * and Refresh fills the rows from the profile table. Create, Delete, Rename and Back each open a
 * TPsdEditDialog through Ask, and their follow-up work runs inside that dialog's close action.
 * While a question is open (mDialog set), buttons, rows and Escape are ignored. mEntryName holds
 * who was current on entry, so Back can tell a change of player from a stay. Answered dialogs are
 * deleted later in UpdateSelf, and ExitTo leaves at most once, through mOnExit when it is set.
 */
#include "src/menu/ProfileScreen.h"

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/Lang.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"
#include "src/ui/BlinkPlanet.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/TProfileItem.h"
#include "src/menu/TPsdEditDialog.h"

namespace Fen {

namespace {

const char* const kLayout = "data/gui/profile/";
const char* const kNoMore = "data/gui/profile_nomore/";
const char* const kNewName = "data/gui/profile_new_name/";
const char* const kExists = "data/gui/profile_exist/";
const char* const kConfirmDelete = "data/gui/profile_delete/";
const char* const kRename = "data/gui/profile_rename/";
const char* const kChooseOne = "data/gui/profile_anyprofile/";

// Any id other than the four buttons gets "", and OnGameButtonHover passes that on to the tooltip
// unchanged.
const char* TooltipKey(int id) {
    switch (id) {
    case ProfileScreen::ID_CREATE: return "profile_create";
    case ProfileScreen::ID_DELETE: return "profile_delete";
    case ProfileScreen::ID_RENAME: return "profile_rename";
    case ProfileScreen::ID_BACK: return "profile_back";
    default: return "";
    }
}

} // namespace

ProfileScreen::ProfileScreen(Profiles* profiles, Progress* progress)
    : mProfiles(profiles), mProgress(progress) {
    mWantsFocus = true;
}

// Children are unhooked from the widget tree before the members that own them are destroyed, so
// the tree keeps no pointer to a freed widget.
ProfileScreen::~ProfileScreen() {
    mDialogs.clear();  // each leaves the tree as it goes
    for (auto& b : mButtons) RemoveChild(b.get());
    for (auto& row : mRows) {
        if (row) RemoveChild(row.get());
    }
    if (mPlanet) RemoveChild(mPlanet.get());
}

// A null pointer from the constructor falls back to the process-wide instance; the check is made
// on every call.
Profiles& ProfileScreen::Store() { return mProfiles ? *mProfiles : Profiles::Instance(); }
Progress& ProfileScreen::Records() { return mProgress ? *mProgress : Progress::Instance(); }

void ProfileScreen::LoadResources() {
    mLayout = std::make_unique<LayerLayout>(kLayout, true);
    mTooltip.Attach(mLayout.get());
}

void ProfileScreen::ResLoaded() {
    // The rows, planet and buttons all read from mLayout, so it must exist before any of them is
    // built.
    if (!mLayout) LoadResources();
    // Taken before anything here can change the selection; Back, Delete and Rename compare against
    // this name.
    mEntryName = Store().GetCurrentProfileName();
    for (int i = 0; i < kRows; ++i) {
        // Row i reads layers of group "profile_{i+1}/" and reports its own index back to
        // OnRowClicked.
        mRows[size_t(i)] =
            std::make_unique<TProfileItem>(i, *mLayout, [this](int row) { OnRowClicked(row); });
        AddChild(mRows[size_t(i)].get());
    }
    // Refresh skips null rows, so it can run at any time; here every row exists.
    Refresh();

    mPlanet = std::make_unique<BlinkPlanet>(*mLayout, "planet_ac");
    AddChild(mPlanet.get());

    auto add = [this](int id, const std::string& name) {
        // For example, name "back" gives "buttons/back/back_in" and "buttons/back/back_ac".
        const std::string base = "buttons/" + name + "/" + name;
        mButtons.emplace_back(MakeGameButton(this, *mLayout, id, base + "_in", base + "_ac",
                                             Lang::Instance()(TooltipKey(id), "Interface")));
        AddChild(mButtons.back().get());
    };
    add(ID_RENAME, "rename");
    add(ID_DELETE, "delete");
    add(ID_CREATE, "create");
    add(ID_BACK, "back");
}

void ProfileScreen::Refresh() {
    Profiles& profiles = Store();
    const std::vector<std::wstring> names = profiles.GetProfileNames();
    const std::wstring current = profiles.GetCurrentProfileName();
    const bool loaded = profiles.IsCurrentProfileLoaded();
    for (int i = 0; i < kRows; ++i) {
        TProfileItem* row = mRows[size_t(i)].get();
        if (!row) continue;
        // Rows past the profile count get "", drawn as the empty-row text; with three profiles,
        // rows 3 and 4 are empty.
        const std::wstring name = size_t(i) < names.size() ? names[size_t(i)] : L"";
        row->SetName(name);
        // Only the current player, and only once loaded, is shown selected.
        row->SetActive(!name.empty() && loaded && name == current);
    }
}

void ProfileScreen::Ask(const std::string& layout, const std::wstring* text, bool cancel,
                        std::function<void(int, const std::wstring&)> then) {
    // The close action clears mDialog before calling `then`, so a `then` that asks again (the
    // "exists" notice) leaves the new dialog in mDialog.
    auto dialog = std::make_unique<TPsdEditDialog>(
        layout, text, cancel, [this, then = std::move(then)](int id, const std::wstring& answer) {
            mDialog = nullptr;
            // The screen hears keys again (Escape is back).
            if (mWidgetManager) mWidgetManager->FocusOn(this);
            if (then) then(id, answer);
        });
    // mDialogs owns the dialog so it outlives its own Close, which runs from inside the dialog's
    // event.
    mDialog = dialog.get();
    mDialogs.push_back(std::move(dialog));
    AddChild(mDialog);  // modal from now on: over the rows and buttons
}

void ProfileScreen::Create() {
    Profiles& profiles = Store();
    const size_t count = profiles.GetProfileNames().size();
    // With five names already, only the OK-only notice opens, with no follow-up.
    if (count >= size_t(kMaxProfiles)) {
        Ask(kNoMore, nullptr, false, nullptr);
        return;
    }
    const std::wstring empty;
    // Cancel is offered only when another player exists, so the first player cannot be refused;
    // the field starts blank.
    Ask(kNewName, &empty, count > 0, [this](int id, const std::wstring& name) {
        // Enter can answer OK with an empty field, so an empty name is dropped here.
        if (id != TPsdEditDialog::ID_OK || name.empty()) return;
        if (Store().HasProfile(name)) {
            Ask(kExists, nullptr, false, nullptr);
            return;
        }
        // Saves the outgoing player, then selects the new one with fresh progress.
        if (!Records().CreateProfile(name)) return;
        Refresh();
        // The finishing step waits for the next UpdateSelf, after this dialog event has returned.
        mJustCreated = true;
    });
}

void ProfileScreen::Delete() {
    if (!Store().IsCurrentProfileLoaded()) return;
    Ask(kConfirmDelete, nullptr, true, [this](int id, const std::wstring&) {
        if (id != TPsdEditDialog::ID_OK) return;
        const std::wstring current = Store().GetCurrentProfileName();
        // With the entry player gone, mEntryName is empty, so FinishCreate after a later create
        // goes straight to the main menu.
        if (current == mEntryName) {
            DiscardKeptLevel();
            mEntryName.clear();
        }
        Records().DeleteProfile(current);
        Refresh();
    });
}

void ProfileScreen::Rename() {
    if (!Store().IsCurrentProfileLoaded()) return;
    const std::wstring current = Store().GetCurrentProfileName();
    // `current` is captured by value, so the old name stays fixed for the rename whatever the
    // selection is by then.
    Ask(kRename, &current, true, [this, current](int id, const std::wstring& name) {
        // Cancel, an empty name or an unchanged name leaves everything as it is.
        if (id != TPsdEditDialog::ID_OK || name.empty() || name == current) return;
        Profiles& profiles = Store();
        if (profiles.HasProfile(name)) {
            Ask(kExists, nullptr, false, nullptr);
            return;
        }
        if (!profiles.RenameProfile(current, name)) return;
        profiles.SelectProfile(name);
        // Still the same player: back must not treat it as a switch.
        if (mEntryName == current) mEntryName = name;
        Refresh();
    });
}

void ProfileScreen::Back() {
    Profiles& profiles = Store();
    // The screen cannot be left without a loaded player; an OK-only notice asks for one.
    if (!profiles.IsCurrentProfileLoaded()) {
        Ask(kChooseOne, nullptr, false, nullptr);
        return;
    }
    const std::wstring current = profiles.GetCurrentProfileName();
    if (current != mEntryName) {
        // Through the player of the entry and back, so that both players' progress is
        // saved and the chosen one's is loaded afresh.
        Records().SelectProfile(mEntryName);
        DiscardKeptLevel();
        Records().SelectProfile(current);
    }
    ExitTo(Exit::MainMenu);
}

void ProfileScreen::OnRowClicked(int index) {
    // Ignored while a question is open, and for indices out of range or rows without a player.
    if (mDialog || index < 0 || index >= kRows || !mRows[size_t(index)]) return;
    const std::wstring name = mRows[size_t(index)]->GetName();
    if (name.empty()) return;
    Profiles& profiles = Store();
    // The current player counts as chosen only once loaded: clicking a current player
    // that is not loaded (after a delete moved the selection on) loads it.
    if (name == profiles.GetCurrentProfileName() && profiles.IsCurrentProfileLoaded()) return;
    Records().SelectProfile(name);
    Refresh();
}

void ProfileScreen::FinishCreate() {
    mJustCreated = false;
    Profiles& profiles = Store();
    // The flag counts as set only when stored as exactly "1".
    const bool sawMovie = profiles.HasProfileValue("Main", "IsWasMovie") &&
                          profiles.GetProfileValue("Main", "IsWasMovie") == "1";
    // Example: the first player ever (mEntryName empty) sets the flag, saves and goes to the main
    // menu; a new player made while another was current, with the flag unset, goes to the intro
    // and the flag is not written here.
    if (sawMovie || mEntryName.empty()) {
        profiles.SetProfileValue("Main", "IsWasMovie", "1");
        Records().Save();
        ExitTo(Exit::MainMenu);
    } else {
        ExitTo(Exit::StartMovie);
    }
}

void ProfileScreen::ExitTo(Exit exit) {
    // mLeft makes leaving happen once; later updates and button presses return early.
    if (mLeft) return;
    mLeft = true;
    if (mOnExit) {
        mOnExit(exit);
        return;
    }
    // With neither a callback nor a screen flow, only mLeft changes.
    if (!theScreens) return;
    if (exit == Exit::StartMovie) theScreens->ShowMovie("start");
    else theScreens->ShowMainMenu();
}

void ProfileScreen::DiscardKeptLevel() {
    // LEVEL HOLDER: the level kept for a quick restart is dropped here once the game
    // board's level holder exists; nothing is kept before that.
}

void ProfileScreen::UpdateSelf() {
    BaseBoard::UpdateSelf();
    // Questions that were answered go now that their events have returned.
    std::erase_if(mDialogs, [this](const std::unique_ptr<TPsdEditDialog>& d) {
        return d.get() != mDialog && d->GetResult() != TPsdEditDialog::kNoResult;
    });
    if (mLeft) return;
    // On the first update only: with no profiles at all, the new-name question opens at once,
    // without cancel because the count is 0.
    if (!mStarted) {
        mStarted = true;
        if (Store().GetProfileNames().empty()) Create();
        return;
    }
    if (mJustCreated) FinishCreate();
}

void ProfileScreen::DrawSelf(Graphics& g) {
    if (mLayout) mLayout->DrawLayers(g);
    mTooltip.Draw(g);
}

void ProfileScreen::OnKeyPress(int key) {
    // Escape takes Back's button path, which also checks mLeft; with a question open, the key
    // falls through to the base board.
    if (key == KEYCODE_ESCAPE && !mDialog) {
        OnButtonReleased(ID_BACK, 1);
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void ProfileScreen::OnButtonReleased(int id, int) {
    // The guard is repeated here because OnKeyPress calls this directly.
    if (mDialog || mLeft) return;
    switch (id) {
    case ID_CREATE: Create(); break;
    case ID_DELETE: Delete(); break;
    case ID_RENAME: Rename(); break;
    case ID_BACK: Back(); break;
    default: break;
    }
}

void ProfileScreen::OnGameButtonHover(int id, bool entering) {
    mTooltip.Hover(TooltipKey(id), entering);
    Invalidate();
}

} // namespace Fen
