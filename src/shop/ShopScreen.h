#pragma once
// The shop a player passes through before every level: up to six of the ten pieces of
// equipment can be bought for the one level started from this visit. Prices, locks and
// the pieces a level requires come from the data files (ShopOffer); play refuses to start
// while a required piece is missing and shows which; back refunds the whole visit.
//
// Play hands the level the bought pieces through ScreenFlow::ShowLevel. What a piece does
// belongs to the level: the game board adds EcoClock's 60 seconds to the level clock when
// it finds the EcoClock flag, so the shop adds nothing to any time. On "Level06b" the
// level gets SafeNet for free (given, not bought: the win still counts as one without
// purchases).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "framework/graphics/MemoryImage.h"
#include "src/progress/Equipment.h"
#include "src/shop/NeddedBonusesDialog.h"
#include "src/shop/ShopOffer.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class LayerLayout;
class Progress;
class TutorialDialog;
struct LayoutLayer;

class ShopScreen : public BaseBoard, public GameButtonListener {
public:
    // Buy buttons: piece n has the id n + 1 (2 to 11).
    enum { ID_PLAY = 0, ID_BACK = 1 };
    static constexpr int BuyId(int number) { return number + 1; }
    // At most this many pieces per visit.
    static constexpr int kMaxBought = 6;
    static constexpr const char* kLayoutFolder = "data/gui/Shop/";
    // The level that always gets SafeNet.
    static constexpr const char* kSafeNetLevel = "Level06b";

    // Builds the shop for `level`: its layout, the offer and the player's money now.
    // progress null: the player's own.
    explicit ShopScreen(std::string level, Progress* progress = nullptr,
                        std::string layoutFolder = kLayoutFolder,
                        std::string neededFolder = NeddedBonusesDialog::kLayoutFolder);
    ~ShopScreen() override;

    // The map's music plays on.
    std::string MusicName() override { return "do_not_change_music"; }
    // The buttons, the slots, the needed note and the shop's tip.
    void ResLoaded() override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    void DrawSelf(Graphics& g) override;
    // Escape leaves the shop like back.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;
    void OnGameButtonHover(int id, bool entering) override;

    // Buys piece `number` when its button allows it now.
    void Buy(int number);
    // Refunds the visit and goes back to the map.
    void Back();
    // Starts the level with what was bought, unless a required piece is missing (false).
    bool Play();
    // True when nothing the level requires is missing; otherwise the note shows what is.
    bool CheckNeeded();
    // The required pieces not bought yet.
    std::vector<int> MissingNeeded() const;
    // What the level gets: the bought pieces, and SafeNet given on "Level06b".
    Equipment HandOver() const;

    const std::string& LevelName() const { return mLevel; }
    const ShopOffer& Offer() const { return mOffer; }
    int Price(int number) const;
    bool IsBought(int number) const;
    bool IsLocked(int number) const;
    int BoughtCount() const;
    int Money() const { return mMoney; }
    int MoneyAtEntry() const { return mMoneyAtEntry; }
    TGameButton* GetButton(int id) const;
    // Present only when the level requires equipment.
    NeddedBonusesDialog* NeededDialog() const { return mNeededDialog.get(); }
    // The shop's tip while it is open.
    TutorialDialog* Tutorial() const { return mTutorial; }
    // The text key of a button's tooltip in the section "Interface"; play says what is
    // missing while a required piece is.
    std::string TooltipKey(int id) const;
    const std::wstring& TooltipText() const { return mTooltip.Text(); }

    // Game/AllBonusEnabled of game.ini: everything free and always for sale; read when the
    // shop is made.
    bool mAllEnabled = false;
    // What play does with the level and its equipment; unset, the level is shown.
    std::function<void(const std::string& level, const Equipment& equipment)> mPlayAction;
    // Prices and money.
    Colour mTextColour = Colour(255, 255, 255);

private:
    struct Slot {
        std::unique_ptr<TGameButton> mBuy;
        Rect mText;  // "Price_point_%d"
        bool mBought = false;
        bool mLocked = false;
        LayoutLayer* mLock = nullptr;  // "lock/lock_%02d"
        LayoutLayer* mEquipped = nullptr;  // "lock/eq_%02d"
        Image* mFace = nullptr;                    // the button's picture (the layout's)
        std::unique_ptr<MemoryImage> mDimmedFace;  // the same, faded: nothing to buy here now
    };

    Progress& GetProgress() const;
    void SetPlayerMoney(int money);
    void CreateButtons();
    void CreateSlots();
    void OpenTutorial();
    void Refresh();
    // Money, locks and what is bought allow buying the piece (the six-piece limit aside).
    bool ForSale(int number) const;
    static void Enable(Slot& slot, bool on);
    LayoutLayer* Item(const std::string& name) const;
    Slot* SlotOf(int number);
    const Slot* SlotOf(int number) const;
    void DrawMoney(Graphics& g, const Rect& at, int money) const;

    std::string mLevel;
    Progress* mProgress;
    std::string mNeededFolder;
    std::unique_ptr<LayerLayout> mLayout;
    ShopOffer mOffer;
    Slot mSlots[kEquipmentCount];
    std::unique_ptr<TGameButton> mPlay;
    std::unique_ptr<TGameButton> mBack;
    std::unique_ptr<NeddedBonusesDialog> mNeededDialog;
    TutorialDialog* mTutorial = nullptr;  // while it is open, a child of the shop
    Tooltip mTooltip;
    Rect mMoneyText;  // "money_point"
    int mMoney = 0;
    int mMoneyAtEntry = 0;
    bool mBuilt = false;
};

} // namespace Fen
