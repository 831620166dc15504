#include "src/app/CampaignDriver.h"

#include <algorithm>
#include <cstdio>

#include "framework/app/InputScript.h"
#include "src/app/GameApp.h"
#include "src/map/MailDialog.h"
#include "src/map/MapBoard.h"
#include "src/menu/MainMenu.h"
#include "src/menu/ProfileScreen.h"
#include "src/menu/TitleScreen.h"
#include "src/movie/Movie.h"
#include "src/play/GameBoard.h"
#include "src/play/GameMenu.h"
#include "src/play/LevelEndDialog.h"
#include "src/play/PlayBot.h"
#include "src/progress/Equipment.h"
#include "src/progress/Scenario.h"
#include "src/shop/ShopOffer.h"
#include "src/shop/ShopScreen.h"

namespace Fen {

namespace {

// Updates between two steps on the screens outside a level: a player's pace, and time for
// a switched screen to come up.
constexpr int kStepUpdates = 20;
// Map steps without a mail opening before the run counts as stuck.
constexpr int kMaxMapSteps = 40;
// The longest the ending may take before the player's key ends it.
constexpr int kEndingUpdates = 20000;

void Say(const std::string& line) {
    std::printf("campaign: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Join(const std::vector<std::string>& parts, const char* sep = ",") {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : sep) + p;
    return s;
}

// Campaign order: Level06 before Level06b before Level07.
int OrderOf(const std::string& level) {
    return Scenario::LevelNumber(level) * 2 + (level.back() == 'b' ? 1 : 0);
}

} // namespace

CampaignDriver::CampaignDriver(GameApp& app) : mApp(app) {
    // Updated after every screen and dialog: what it sees is the state after their update,
    // so that a click it gives never lands on a report that opened after it was given.
    mPriority = 1000;
    mMouseVisible = false;
    mVisible = false;
    SetBounds(0, 0, 0, 0);
}

CampaignDriver::~CampaignDriver() = default;

const std::vector<int>& CampaignDriver::WishList() {
    static const std::vector<int> wishes{EcoClock, IntelliClaw, TitanClaw};
    return wishes;
}

std::vector<int> CampaignDriver::PlanPurchases(const ShopOffer& offer, int money, int reserve) {
    std::vector<int> plan;
    auto take = [&](int n, int budget) {
        if (int(plan.size()) >= ShopScreen::kMaxBought || offer.IsLocked(n)) return;
        if (std::find(plan.begin(), plan.end(), n) != plan.end()) return;
        const int price = offer.Price(n);
        if (price > budget) return;
        plan.push_back(n);
        money -= price;
    };
    // What the level requires comes first, whatever it leaves for later; a level that
    // cannot be started gets nothing.
    for (int n : offer.Needed()) {
        take(n, money);
        if (std::find(plan.begin(), plan.end(), n) == plan.end()) return {};
    }
    for (int n : WishList()) take(n, std::min(money, (money - reserve) / 2));
    return plan;
}

// --- input, as a player gives it -------------------------------------------------------

void CampaignDriver::Move(int x, int y) {
    ScriptEntry e;
    e.verb = "move";
    e.args = {std::to_string(x), std::to_string(y)};
    mApp.RunScriptEntry(e);
}

void CampaignDriver::Click(int x, int y, const char* button) {
    ScriptEntry e;
    e.verb = "click";
    e.args = {std::to_string(x), std::to_string(y), button};
    mApp.RunScriptEntry(e);
}

void CampaignDriver::Key(const char* name) {
    ScriptEntry e;
    e.verb = "key";
    e.args = {name};
    mApp.RunScriptEntry(e);
}

void CampaignDriver::Type(const std::string& text) {
    ScriptEntry e;
    e.verb = "char";
    e.rest = text;
    mApp.RunScriptEntry(e);
}

bool CampaignDriver::ClickLayer(const std::string& layer) {
    int x, y;
    if (!mApp.FindLayerCentre(layer, x, y)) return false;
    Click(x, y);
    return true;
}

// --- the screens -------------------------------------------------------------------------

void CampaignDriver::UpdateSelf() {
    Widget::UpdateSelf();
    if (mFinishAt >= 0) {
        if (mApp.UpdateCount() >= mFinishAt) mApp.ShutDownApp();
        return;
    }
    BaseBoard* current = mApp.CurrentBoard();
    // What was seen of a screen is forgotten once it is gone: the next one may well be made
    // at the same address.
    if (!dynamic_cast<ShopScreen*>(current)) mPlannedShop = nullptr;
    if (!dynamic_cast<MapBoard*>(current)) mSeenMap = nullptr;
    if (!dynamic_cast<GameBoard*>(current)) {
        mBot.reset();
        mBoard = nullptr;
    }
    if (mWait > 0) {
        --mWait;
        return;
    }
    if (!current || !current->mEntered) return;  // still loading
    mWait = kStepUpdates;
    if (auto* board = dynamic_cast<GameBoard*>(current)) OnBoard(*board);
    else if (auto* map = dynamic_cast<MapBoard*>(current)) OnMap(*map);
    else if (auto* shop = dynamic_cast<ShopScreen*>(current)) OnShop(*shop);
    else if (auto* movie = dynamic_cast<Movie*>(current)) OnMovie(*movie);
    else if (auto* menu = dynamic_cast<MainMenu*>(current)) OnMainMenu(*menu);
    else if (auto* profiles = dynamic_cast<ProfileScreen*>(current)) OnProfiles(*profiles);
    else if (dynamic_cast<TitleScreen*>(current)) OnTitle();
}

void CampaignDriver::OnTitle() {
    Key("SPACE");
    mWait = 50;
}

void CampaignDriver::OnMovie(Movie& movie) {
    if (movie.Name() != "end") {
        Key("ESCAPE");  // the introduction has been seen before
        return;
    }
    // The ending is watched to its end; only one that never ends is cut short.
    if (!mEndingSeen) {
        mEndingSeen = true;
        mEndingSince = mApp.UpdateCount();
        Say("ending movie");
    } else if (mApp.UpdateCount() - mEndingSince > kEndingUpdates) {
        Say("ending movie cut short");
        Key("ESCAPE");
        mWait = 100;
    }
}

void CampaignDriver::OnProfiles(ProfileScreen& screen) {
    if (!screen.GetDialog()) {
        // A player chosen already: on to the menu.
        ClickLayer("buttons/back/back_in");
        mWait = 50;
        return;
    }
    if (!mNameTyped) {
        Type(kPlayerName);
        mNameTyped = true;
        return;
    }
    ClickLayer("buttons/ok/ok_in");
    mWait = 50;
}

void CampaignDriver::OnMainMenu(MainMenu& menu) {
    // The welcome mail's play button, or the menu's: both lead to the map.
    ClickLayer(menu.MailPending() ? "mail/play/play_in" : "buttons/play/play_in");
    mWait = 50;
}

void CampaignDriver::ReportMap(const MapBoard& map) {
    if (!mMapReported) {
        mMapReported = true;
        std::vector<std::string> regions;
        for (const auto& region : map.Regions()) {
            std::vector<std::string> tokens;
            for (const auto& level : region->mLevels) {
                tokens.push_back(level->Token());
                mLevels.push_back("Level" + level->Token());
            }
            regions.push_back(region->Name() + ":" + Join(tokens));
        }
        Say("regions " + Join(regions, " "));
    }
    int won = 0;
    std::vector<std::string> open;
    for (const auto& region : map.Regions())
        for (const auto& level : region->mLevels) {
            if (level->mOpen) open.push_back(level->Token());
            if (level->mWon && !level->mBonus) ++won;
        }
    Say("map won=" + std::to_string(won) + " open=" + Join(open));
}

std::string CampaignDriver::NextTarget(const MapBoard& map) const {
    // A bonus level is played as soon as it opens.
    for (const auto& region : map.Regions())
        for (const auto& level : region->mLevels)
            if (level->mBonus && level->mOpen && !mBonusPlayed.count("Level" + level->Token()))
                return "Level" + level->Token();
    if (map.NextLevel() > Scenario::kLevelCount) return "";
    return Scenario::LevelName(map.NextLevel());
}

int CampaignDriver::ReserveAfter(const std::string& level) const {
    int reserve = 0;
    for (const std::string& later : mLevels) {
        if (OrderOf(later) <= OrderOf(level)) continue;
        auto it = mNeededCost.find(later);
        if (it == mNeededCost.end()) {
            const ShopOffer offer = ShopOffer::Load(later);
            int cost = 0;
            for (int n : offer.Needed())
                if (!offer.IsLocked(n)) cost += offer.Price(n);
            it = mNeededCost.emplace(later, cost).first;
        }
        reserve += it->second;
    }
    return reserve;
}

void CampaignDriver::OnMap(MapBoard& map) {
    if (&map != mSeenMap) {
        mSeenMap = &map;
        ReportMap(map);
    }
    if (ClickLayer("buttons/ok/ok_in")) return;  // the map's tip
    if (MailDialog* mail = map.GetMail()) {
        // The mail of the level gone for: take the job; another: not now.
        const bool wanted = mail->GetLevelName() == mTarget;
        ClickLayer(wanted ? "mail/play/play_in" : "mail/back/back_in");
        if (wanted) mWait = 50;
        return;
    }
    mTarget = NextTarget(map);
    if (mTarget.empty()) {
        Finish(mEndingSeen ? "done" : "stuck: every level won, but no ending was shown");
        return;
    }
    if (++mStuck > kMaxMapSteps) {
        Finish(("stuck: the map opens no mail for " + mTarget).c_str());
        return;
    }
    const std::string token = mTarget.substr(5);
    for (const auto& region : map.Regions()) {
        MapLevel* level = region->FindLevel(token);
        if (!level) continue;
        if (!region->mSelected) {
            const std::string small = "map/small_map/" + region->Name() + "/" + region->Name();
            ClickLayer(small + "_in");
            return;
        }
        if (region->mOpenAmount < 1) return;  // the region's picture is still fading in
        ClickLayer(level->Folder() + "dot");
        return;
    }
    Finish(("stuck: no dot on the map for " + mTarget).c_str());
}

void CampaignDriver::OnShop(ShopScreen& shop) {
    if (shop.Tutorial()) {
        ClickLayer("buttons/ok/ok_in");
        return;
    }
    if (NeddedBonusesDialog* note = shop.NeededDialog(); note && note->mVisible) {
        ClickLayer("buttons/ok/ok_in");
        return;
    }
    mStuck = 0;
    if (&shop != mPlannedShop) {
        mPlannedShop = &shop;
        mPlan = PlanPurchases(shop.Offer(), shop.Money(), ReserveAfter(shop.LevelName()));
        for (int n : shop.Offer().Needed())
            if (std::find(mPlan.begin(), mPlan.end(), n) == mPlan.end()) {
                Finish(("stuck: " + shop.LevelName() + " requires " + EquipmentName(n) +
                        ", locked or dearer than the money " + std::to_string(shop.Money()))
                           .c_str());
                return;
            }
    }
    for (int n : mPlan) {
        if (shop.IsBought(n)) continue;
        TGameButton* buy = shop.GetButton(ShopScreen::BuyId(n));
        if (!buy || buy->IsDisabled()) continue;
        if (ClickLayer("buttons/buy_" + std::to_string(n) + "/buy_in")) return;
    }
    std::vector<std::string> bought;
    for (int n = 1; n <= kEquipmentCount; ++n)
        if (shop.IsBought(n)) bought.push_back(EquipmentName(n));
    Say("shop " + shop.LevelName() + " money=" + std::to_string(shop.MoneyAtEntry()) + " bought=" +
        (bought.empty() ? "nothing" : Join(bought)) + " left=" + std::to_string(shop.Money()));
    ClickLayer("buttons/play/play_in");
    mWait = 50;
}

void CampaignDriver::OnBoard(GameBoard& board) {
    const std::string& name = board.LevelName();
    if (&board != mBoard) {
        mBoard = &board;
        mBot = std::make_unique<PlayBot>(board);
        mEndedAt = -1;
        ++mTries[name];
    }
    LevelEndDialog* report = nullptr;
    for (BaseBoard* overlay : mApp.Overlays())
        if (auto* r = dynamic_cast<LevelEndDialog*>(overlay)) report = r;
    if (report) {
        const bool won = report->Result().mWon;
        const int tries = mTries[name];
        if (mEndedAt < 0) {
            mEndedAt = mApp.UpdateCount();
            Say("end " + name + (won ? " won" : " lost") + " money=" + std::to_string(board.mLevelMoney) +
                " try=" + std::to_string(tries) + " of " + std::to_string(kMaxTries));
            mBot->SayEnd(won);
            if (won && name.back() == 'b') mBonusPlayed.insert(name);
        }
        if (mApp.UpdateCount() - mEndedAt < kReportUpdates) return;
        if (!won && tries >= kMaxTries) {
            Finish(("gave up " + name).c_str());
            return;
        }
        // Continue after a win, try again (through the shop) after a loss.
        if (TGameButton* next = report->GetButton(LevelEndDialog::ANSWER_CONTINUE)) {
            Point p = next->ScreenPos();
            Click(p.mX + next->mWidth / 2, p.mY + next->mHeight / 2);
        } else {
            Key("RETURN");
        }
        mWait = 100;
        return;
    }
    for (BaseBoard* overlay : mApp.Overlays())
        if (dynamic_cast<GameMenu*>(overlay)) {
            // Opened by a stray click: back to the level.
            Say("in-game menu open on " + name + " after " + mLastAction + ": resume");
            ClickLayer("buttons/resume_game/resume_game_in");
            return;
        }
    // A tip over the board: OK; the all-items question: finish once the main goal is met,
    // else play on.
    if (ClickLayer("buttons/ok/ok_in") ||
        ClickLayer(mBot->FinishNow() ? "buttons/yes/yes_in" : "buttons/no/no_in")) {
        mWait = 30;
        return;
    }
    PlayBot::Action a = mBot->Next();
    switch (a.mKind) {
    case PlayBot::Action::MOVE: Move(a.mX, a.mY); mLastAction = "move " + std::to_string(a.mX) + " " + std::to_string(a.mY); break;
    case PlayBot::Action::CLICK: Click(a.mX, a.mY, a.mButton == 1 ? "right" : "left"); mLastAction = "click " + std::to_string(a.mX) + " " + std::to_string(a.mY); break;
    default: break;
    }
    mWait = a.mWait;
}

void CampaignDriver::Finish(const char* why) {
    if (mFinished) return;
    mFinished = true;
    std::vector<std::string> bonus(mBonusPlayed.begin(), mBonusPlayed.end());
    Say(std::string("summary bonus=") + (bonus.empty() ? "none" : Join(bonus)) +
        " ending=" + (mEndingSeen ? "yes" : "no"));
    Say(why);
    // A moment on the last screen, so that a screenshot of the run's end shows it.
    mFinishAt = mApp.UpdateCount() + 100;
}

} // namespace Fen
