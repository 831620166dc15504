// GameBoard: how a level ends. The clock runs out, the player finishes when nearly all
// garbage is aboard, or an untimed level's main goal is met; the level is won when the
// main goal is complete. A win is recorded, checked for achievements and saved at once;
// the report says where next.
#include "framework/files/ProcessLog.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/play/AllCompleteDialog.h"
#include "src/play/GameBoard.h"
#include "src/play/GameMenu.h"
#include "src/play/LevelEndDialog.h"
#include "src/progress/Progress.h"
#include "src/ui/ScreenFlow.h"

namespace Fen {

int GameBoard::GarbageLeft(const Dragable* leaving) const {
    int left = 0;
    // LevelItems builds a new vector on each call. Items without a data block, non-garbage items,
    // collected items and generators are not counted.
    for (Dragable* d : LevelItems())
        if (d != leaving && d->mBlock && d->mBlock->mType == ITEM_GARBAGE && !d->mCollected && !d->mIsGenerator)
            ++left;
    return left;
}

bool GameBoard::HasGenerator() const {
    for (Dragable* d : LevelItems())
        if (d->mIsGenerator) return true;
    return false;
}

void GameBoard::CheckAllItems(const Dragable* leaving) {
    // The question is never asked after the end or while it is already open.
    if (mWon || mLost || mAllComplete || !theScreens) return;
    // A level with a generator never asks. Otherwise the question comes at one or no item left:
    // with three left and one being caught, GarbageLeft gives 2 and no question.
    if (HasGenerator() || GarbageLeft(leaving) >= 2) return;
    mPaused = true;
    // The blinking finish button is hidden while the question is open.
    mWaveActive = false;
    auto* question = new AllCompleteDialog(this);
    mAllComplete = question;
    theScreens->OpenOverlay(question);
}

void GameBoard::EndLevel() {
    // The level ends only once; the ticking of the hurry clock stops before the report.
    if (mWon || mLost) return;
    Sounds::Instance().StopPlay("Tick");
    if (mPrimaryGoal.IsComplete()) Won();
    else Lost();
}

void GameBoard::Won() {
    mWon = true;
    Progress& progress = Progress::Instance();
    // The win is logged only when RecordLevelWin returns true.
    if (progress.GetScenario().RecordLevelWin(mLevelName, mLevelMoney, mSecondaryGoal.IsComplete()))
        FEN_LOG_MESSAGE("Level \"%s\" won with %d", mLevelName.c_str(), mLevelMoney);
    // What the win earns is checked first, so that the save keeps it too.
    ReportLevelEndToRecords(true);
    progress.Save();
    ShowEndDialog();
}

void GameBoard::Lost() {
    mLost = true;
    FEN_LOG_MESSAGE("Level \"%s\" lost", mLevelName.c_str());
    // A loss is checked for achievements but not saved here.
    ReportLevelEndToRecords(false);
    ShowEndDialog();
}

void GameBoard::ShowEndDialog() {
    LevelResult r;
    r.mWon = mWon;
    r.mMoneyText = L"$" + std::to_wstring(mLevelMoney);
    r.mSecondary = mSecondaryGoal.IsComplete();
    LevelInfo* info = Progress::Instance().GetScenario().Find(mLevelName);
    // mAllSpecials is false when the scenario does not list the level.
    r.mAllSpecials = info && info->IsFull();
    r.mLastLevel = Scenario::IsLastLevel(mLevelName);
    r.mWeight = mLevelWeight;
    r.mPrimaryText = mPrimaryGoal.StatusText();
    r.mSecondaryText = mSecondaryGoal.StatusText();
    if (theScreens) {
        auto* dialog = new LevelEndDialog(r, this);
        mEndDialog = dialog;
        theScreens->OpenOverlay(dialog);
    }
    // A bot's callback runs even when no screens exist to show the report.
    if (mOnEnded) mOnEnded(mWon);
}

void GameBoard::FollowEndAnswer(int answer) {
    if (!theScreens) return;
    const bool proceed = answer == LevelEndDialog::ANSWER_CONTINUE;
    // A won level with continue leads to the end movie if it is the last level, or to the map
    // otherwise. A won level with the other answer, or a lost one with continue, replays it
    // through the shop. A lost level with the other answer goes to the map.
    if (mWon && proceed) {
        if (Scenario::IsLastLevel(mLevelName)) theScreens->ShowMovie("end");
        else theScreens->ShowMap();
    } else if (mWon || proceed) {
        theScreens->ShowShop(mLevelName);  // the same level again
    } else {
        theScreens->ShowMap();
    }
}

void GameBoard::OnGameDialog(int dialogId, int buttonId) {
    if (!theScreens) return;
    switch (dialogId) {
    case GAME_MENU:
        if (buttonId == GameMenu::ID_RESUME) {
            theScreens->CloseOverlay(mMenu);
            mMenu = nullptr;
            // Resuming keeps the pause while the finish question or a tutorial is still open.
            mPaused = mAllComplete || mTutorialOpen;
        } else if (buttonId == GameMenu::ID_OPTIONS) {
            theScreens->ShowOptions();
        } else if (buttonId == GameMenu::ID_RESTART) {
            theScreens->ShowShop(mLevelName);
        } else if (buttonId == GameMenu::ID_MAP) {
            theScreens->ShowMap();
        }
        break;
    case ALL_COMPLETE:
        theScreens->CloseOverlay(mAllComplete);
        mAllComplete = nullptr;
        if (buttonId == AllCompleteDialog::ID_YES) {
            // The pause is lifted before EndLevel, which then shows the report.
            mPaused = false;
            EndLevel();
        } else {
            // Declining restarts the finish button's blink from its first frame, so the player can
            // ask again with a click.
            mPaused = mMenu || mTutorialOpen;
            mWaveActive = true;
            mWaveTime = 0;
            mWaveFrame = 0;
        }
        break;
    case LEVEL_END:
        FollowEndAnswer(buttonId);
        break;
    default:
        break;
    }
}

} // namespace Fen
