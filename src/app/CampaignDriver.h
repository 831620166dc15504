#pragma once
// The game playing the whole campaign by itself (FEN_BOT=campaign), from the title to the
// ending and back on the map, through the same mouse clicks and keys a player gives: past
// the title and the introduction, a new player's name, the welcome mail, then on the map
// the next open level's dot (a bonus level first, once it has opened), its mail, the shop
// (what the level requires, then useful equipment the money allows), the level itself
// played by the level's bot (PlayBot), and the report: on after a win, the same level
// again through the shop after a loss. The ending movie is watched; the run ends on the
// map after it. Widget places are read from the screens' layouts and the game's state is
// only read, never changed.
//
// It prints "campaign: ..." lines: every map it sees (the levels won and the dots open),
// the regions and levels of the first map, each purchase round, each level's end, the
// ending, and at last "campaign: done" or "campaign: stuck ..." / "campaign: gave up ...".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Fen {

class GameApp;
class GameBoard;
class MainMenu;
class MapBoard;
class Movie;
class PlayBot;
class ProfileScreen;
class ShopOffer;
class ShopScreen;

class CampaignDriver : public Widget {
public:
    explicit CampaignDriver(GameApp& app);
    ~CampaignDriver() override;

    void UpdateSelf() override;
    bool HitsPixel(int, int) override { return false; }

    // Tries per level (the first play and the retries after losses) before the run gives up.
    static constexpr int kMaxTries = 3;
    // Game time the report stays before the player answers it.
    static constexpr int kReportUpdates = 150;
    // The player's name for a new profile.
    static constexpr const char* kPlayerName = "Rowan";
    // Optional equipment a sensible player buys when the money allows, most useful first:
    // more time on the clock, fish that keep away from the hooks, obstacles that do not
    // stop them.
    static const std::vector<int>& WishList();

    // What to buy, in order, with `money` before a level offering `offer`: every required
    // piece that is for sale, then from the wish list what costs at most half the money
    // left over the `reserve` (kept for what later levels require). The shop's rules hold:
    // no locked piece, nothing dearer than the money, at most six pieces. Nothing at all
    // when a required piece is locked or dearer than the money.
    static std::vector<int> PlanPurchases(const ShopOffer& offer, int money, int reserve);

private:
    void OnTitle();
    void OnProfiles(ProfileScreen& screen);
    void OnMainMenu(MainMenu& menu);
    void OnMap(MapBoard& map);
    void OnShop(ShopScreen& shop);
    void OnBoard(GameBoard& board);
    void OnMovie(Movie& movie);

    // The level the map should lead to next ("" when the campaign is through).
    std::string NextTarget(const MapBoard& map) const;
    // Prints the map's regions and levels (once) and what is open now.
    void ReportMap(const MapBoard& map);
    // The money later levels' required pieces cost, from the levels the map names.
    int ReserveAfter(const std::string& level) const;
    void Finish(const char* why);

    bool ClickLayer(const std::string& layer);
    void Click(int x, int y, const char* button = "left");
    void Move(int x, int y);
    void Key(const char* name);
    void Type(const std::string& text);

    GameApp& mApp;
    int mWait = 0;                     // updates before the next step

    // On the map.
    std::vector<std::string> mLevels;  // every level the map names, "Level06b" style
    mutable std::map<std::string, int> mNeededCost;  // by level: what its required pieces cost
    bool mMapReported = false;
    const MapBoard* mSeenMap = nullptr;  // the map whose state was printed last (not owned)
    std::string mTarget;               // the level being gone for
    int mStuck = 0;                    // map steps without reaching the mail

    // In the shop.
    const ShopScreen* mPlannedShop = nullptr;  // not owned
    std::vector<int> mPlan;

    // On the board.
    GameBoard* mBoard = nullptr;       // not owned
    std::unique_ptr<PlayBot> mBot;
    int mEndedAt = -1;                 // the update the report appeared at
    std::string mLastAction;           // the level bot's last input

    // The campaign.
    bool mNameTyped = false;
    std::set<std::string> mBonusPlayed;  // bonus levels won
    std::map<std::string, int> mTries;   // plays of each level
    bool mEndingSeen = false;
    int mEndingSince = 0;              // the update the ending began at
    bool mFinished = false;
    int mFinishAt = -1;
};

} // namespace Fen
