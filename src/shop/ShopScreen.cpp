/*
 * Runs the shop screen shown before a level. The constructor reads the offer and the player's
 * money. ResLoaded builds the buttons, the price slots, the needed-equipment note and the tip,
 * once only. Refresh works out every buy button's state again after each purchase. Buy and Back
 * change mMoney and the profile's money together, so the amount shown and the amount stored stay
 * equal. Play runs CheckNeeded first, then passes the set built by HandOver to mPlayAction or to
 * the screen flow.
 */
#include "src/shop/ShopScreen.h"

#include <cstdio>

#include "framework/files/GameIni.h"
#include "framework/files/IniTable.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/KeyCodes.h"
#include "src/progress/Progress.h"
#include "src/ui/GameResources.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/TutorialDialog.h"

namespace Fen {

namespace {

// Builds a layer name from a format with one number; for example ("lock/lock_%02d", 3) gives
// "lock/lock_03". snprintf cuts off names longer than 63 characters.
std::string Numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// A grey, half-clear copy of a picture: a button that cannot be pressed must not look like
// one that can.
std::unique_ptr<MemoryImage> Faded(Image* image) {
    MemoryImage* source = image ? image->AsMemoryImage() : nullptr;
    // Without a memory image that has pixels, no faded copy is made, and Enable then keeps the
    // normal picture on a disabled button.
    if (!source || !source->GetBits()) return nullptr;
    // The pixels are changed in a copy, so the layout's own picture stays as it is and Enable can
    // switch between the two.
    auto faded = std::make_unique<MemoryImage>(*source);
    uint32_t* bits = faded->GetBits();
    for (size_t i = 0, n = size_t(faded->GetWidth()) * faded->GetHeight(); i < n; ++i) {
        const uint32_t p = bits[i];
        // The shifts read each pixel as 32-bit ARGB, with alpha in the top byte.
        const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 256, so the shift by 8 keeps grey in 0..255; pure red (255, 0, 0)
        // gives 255*77>>8 = 76.
        const uint32_t grey = (r * 77 + g * 150 + b * 29) >> 8;
        // The result is a quarter of the original and three quarters grey: red 255 with grey 76
        // gives (255 + 228) / 4 = 120.
        auto mix = [grey](uint32_t c) { return (c + 3 * grey) / 4; };
        // Alpha is cut to 55%, so 255 becomes 140.
        bits[i] = ((a * 55 / 100) << 24) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
    // The bits were written directly, so the image is told that they changed.
    faded->BitsChanged();
    return faded;
}

} // namespace

ShopScreen::ShopScreen(std::string level, Progress* progress, std::string layoutFolder,
                       std::string neededFolder)
    : mLevel(std::move(level)), mProgress(progress), mNeededFolder(std::move(neededFolder)) {
    mLayout = std::make_unique<LayerLayout>(layoutFolder, true);
    mOffer = ShopOffer::Load(mLevel);
    // Both values come from the same profile amount; Back later restores mMoneyAtEntry.
    mMoney = mMoneyAtEntry = GetProgress().Player().mMoney;
    // Only the exact string "1" turns free buying on.
    mAllEnabled = GameIniTable().GetString("Game", "AllBonusEnabled") == "1";
}

ShopScreen::~ShopScreen() {
    // Buttons and the note are owned through unique_ptr. They are detached here, before the
    // members free them, so the widget tree holds no freed child. The tip is owned by the shop
    // only while it is still a child.
    if (mTutorial && HasChild(mTutorial)) {  // still open: never closed, so never handed over
        RemoveChild(mTutorial);
        delete mTutorial;
    }
    if (mNeededDialog) RemoveChild(mNeededDialog.get());
    for (Slot& slot : mSlots)
        if (slot.mBuy) RemoveChild(slot.mBuy.get());
    if (mPlay) RemoveChild(mPlay.get());
    if (mBack) RemoveChild(mBack.get());
}

// A null progress falls back to the shared instance.
Progress& ShopScreen::GetProgress() const { return mProgress ? *mProgress : Progress::Instance(); }

void ShopScreen::SetPlayerMoney(int money) { GetProgress().Player().mMoney = money; }

// --- building ------------------------------------------------------------------------

LayoutLayer* ShopScreen::Item(const std::string& name) const {
    // The result may be null, and every caller checks it before using it.
    LayoutLayer* layer = mLayout->FindLayer(name);
    // An unreadable layout was reported as a whole already.
    if (!layer && mLayout->IsLoaded())
        FEN_LOG_ERROR("Layout \"%s\" has no item \"%s\"", mLayout->Folder().c_str(), name.c_str());
    return layer;
}

void ShopScreen::ResLoaded() {
    // mBuilt keeps a second ResLoaded from making the buttons and slots again and adding them as
    // duplicate children.
    if (mBuilt) return;
    mBuilt = true;
    CreateButtons();
    CreateSlots();
    // The note exists only when the level requires something; CheckNeeded reads its absence as
    // "nothing required".
    if (!mOffer.Needed().empty()) {
        mNeededDialog = std::make_unique<NeddedBonusesDialog>(mOffer.Needed(), mNeededFolder);
        AddChild(mNeededDialog.get());
    }
    mTooltip.Attach(mLayout.get());
    // Until a button is pointed at, the box says what it is for.
    if (mTooltip.Box() && theScreens) mTooltip.SetText(Lang::Instance()("ToolTip", "Interface"));
    // Refresh runs after the slots exist, so every buy button starts enabled or dimmed according
    // to money and locks.
    Refresh();
    // The tip comes last because CheckNeeded, which it may call at once, opens the note made
    // above.
    OpenTutorial();
}

void ShopScreen::CreateButtons() {
    if (Item("buttons/play/play_in"))
        mPlay.reset(MakeGameButton(this, *mLayout, ID_PLAY, "buttons/play/play_in", "buttons/play/play_ac"));
    if (Item("buttons/back/back_in"))
        mBack.reset(MakeGameButton(this, *mLayout, ID_BACK, "buttons/back/back_in", "buttons/back/back_ac"));
    // A button whose layout item is missing stays null; it is neither added nor returned by
    // GetButton.
    for (TGameButton* b : {mPlay.get(), mBack.get()})
        if (b) AddChild(b);
    // Without "money_point" the money is drawn at an empty default rect.
    if (LayoutLayer* money = Item("money_point")) mMoneyText = money->GetRect();
}

void ShopScreen::CreateSlots() {
    // The pictures of bought pieces show only once bought.
    for (const auto& layer : mLayout->Layers())
        if (layer->mName.compare(0, 8, "lock/eq_") == 0) layer->mVisible = false;

    for (int n = 1; n <= kEquipmentCount; ++n) {
        Slot& slot = mSlots[n - 1];
        if (LayoutLayer* text = Item(Numbered("Price_point_%d", n))) slot.mText = text->GetRect();
        const std::string buy = Numbered("buttons/buy_%d/", n);
        if (Item(buy + "buy_in")) {
            slot.mBuy.reset(MakeGameButton(this, *mLayout, BuyId(n), buy + "buy_in", buy + "buy_ac"));
            // The layout's picture is kept so Enable can switch back from the dimmed copy.
            slot.mFace = slot.mBuy->mNormalImage;
            slot.mDimmedFace = Faded(slot.mFace);
            AddChild(slot.mBuy.get());
        }
        // The lock comes from the data files; Refresh may lock more slots once the six-piece limit
        // is reached.
        slot.mLocked = mOffer.IsLocked(n);
        slot.mLock = Item(Numbered("lock/lock_%02d", n));
        if (slot.mLock) slot.mLock->mVisible = slot.mLocked;
        slot.mEquipped = Item(Numbered("lock/eq_%02d", n));
    }
}

void ShopScreen::OpenTutorial() {
    // The tip is kept in the player's profile: only a running game has one. Without a tip
    // to read, the level's requirements are checked at once.
    TutorialDialog* tip = nullptr;
    // Without theScreens no tip is made.
    if (theScreens)
        tip = new TutorialDialog(
            [this](int) {
                mTutorial = nullptr;  // it deletes itself
                CheckNeeded();
            },
            "Shop", true, "text_shop");
    // If the tip decides not to show, it is deleted at once and the check runs now. Otherwise
    // CheckNeeded runs from the close callback.
    if (!tip || !tip->IsShown()) {
        delete tip;
        CheckNeeded();
        return;
    }
    mTutorial = tip;
    AddChild(tip);
}

// --- buying --------------------------------------------------------------------------

ShopScreen::Slot* ShopScreen::SlotOf(int number) {
    // Pieces 1..10 map to indexes 0..9; any other number gives null, so callers ignore bad ids.
    return number >= 1 && number <= kEquipmentCount ? &mSlots[number - 1] : nullptr;
}

const ShopScreen::Slot* ShopScreen::SlotOf(int number) const {
    return number >= 1 && number <= kEquipmentCount ? &mSlots[number - 1] : nullptr;
}

int ShopScreen::Price(int number) const { return mOffer.Price(number); }

bool ShopScreen::IsBought(int number) const {
    const Slot* slot = SlotOf(number);
    return slot && slot->mBought;
}

bool ShopScreen::IsLocked(int number) const {
    const Slot* slot = SlotOf(number);
    return slot && slot->mLocked;
}

int ShopScreen::BoughtCount() const {
    int count = 0;
    // Each true counts as 1.
    for (const Slot& slot : mSlots) count += slot.mBought;
    return count;
}

TGameButton* ShopScreen::GetButton(int id) const {
    if (id == ID_PLAY) return mPlay.get();
    if (id == ID_BACK) return mBack.get();
    // Buy ids n + 1 map back to pieces: ids 2..11 give pieces 1..10, and any other id gives null.
    const Slot* slot = SlotOf(id - 1);
    return slot ? slot->mBuy.get() : nullptr;
}

bool ShopScreen::ForSale(int number) const {
    const Slot* slot = SlotOf(number);
    // With mAllEnabled every slot is for sale, even bought or locked ones. The six-piece limit is
    // checked apart, in Buy and Refresh. Example: money 300 and price 350 mean not for sale.
    return slot && (mAllEnabled || (!slot->mBought && !slot->mLocked && mMoney >= Price(number)));
}

void ShopScreen::Enable(Slot& slot, bool on) {
    if (!slot.mBuy) return;
    // Without a faded copy, a disabled button keeps its normal picture and is only made inactive.
    Image* face = on || !slot.mDimmedFace ? slot.mFace : slot.mDimmedFace.get();
    slot.mBuy->mNormalImage = face;
    slot.mBuy->mButtonImage = face;
    slot.mBuy->SetInactive(!on);
}

void ShopScreen::Refresh() {
    for (int n = 1; n <= kEquipmentCount; ++n) {
        Slot& slot = mSlots[n - 1];
        Enable(slot, ForSale(n));
    }
    // Below six bought pieces the per-slot states stand. At six, every button is disabled, and
    // each unbought slot is marked locked with its lock shown, so IsLocked is true for it from
    // then on.
    if (BoughtCount() < kMaxBought) return;
    for (Slot& slot : mSlots) {
        Enable(slot, false);
        if (slot.mBought) continue;
        slot.mLocked = true;
        if (slot.mLock) slot.mLock->mVisible = true;
    }
}

void ShopScreen::Buy(int number) {
    Slot* slot = SlotOf(number);
    // Only what the shop offers now, by the rules that set the buttons (a shop without the
    // buttons' pictures follows them too).
    if (!slot) return;
    // The checks are the same ones that set the buttons, so a call made without a button keeps the
    // same rules.
    if (!ForSale(number) || BoughtCount() >= kMaxBought) return;
    Enable(*slot, false);
    slot->mBought = true;
    if (slot->mEquipped) slot->mEquipped->mVisible = true;
    // With AllBonusEnabled nothing is charged. Otherwise the stored money changes at once, for
    // example 500 minus 120 gives 380, both shown and stored.
    if (!mAllEnabled) {
        mMoney -= Price(number);
        SetPlayerMoney(mMoney);
    }
    // Less money may put other pieces out of reach, and the sixth purchase locks the rest, so
    // every slot is checked again.
    Refresh();
    Invalidate();
}

void ShopScreen::Back() {
    // Everything bought on this visit is paid back.
    mMoney = mMoneyAtEntry;
    SetPlayerMoney(mMoneyAtEntry);
    Invalidate();  // the money shown
    if (theScreens) theScreens->ShowMap();
}

std::vector<int> ShopScreen::MissingNeeded() const {
    std::vector<int> missing;
    // Needed is a std::set, so the missing numbers come out in ascending order.
    for (int n : mOffer.Needed())
        if (!IsBought(n)) missing.push_back(n);
    return missing;
}

bool ShopScreen::CheckNeeded() {
    if (!mNeededDialog) return true;
    const std::vector<int> missing = MissingNeeded();
    if (missing.empty()) return true;
    mNeededDialog->Open(missing);
    return false;
}

Equipment ShopScreen::HandOver() const {
    Equipment equipment;
    for (int n = 1; n <= kEquipmentCount; ++n)
        if (IsBought(n)) equipment.Set(n);
    if (mLevel == kSafeNetLevel) equipment.Give(SafeNet);
    return equipment;
}

bool ShopScreen::Play() {
    if (!CheckNeeded()) return false;
    const Equipment equipment = HandOver();
    // mPlayAction comes first. Without it and without theScreens nothing starts, but true is still
    // returned.
    if (mPlayAction) mPlayAction(mLevel, equipment);
    else if (theScreens) theScreens->ShowLevel(mLevel, equipment);
    return true;
}

// --- input ---------------------------------------------------------------------------

void ShopScreen::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) {
        Back();
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void ShopScreen::OnButtonReleased(int id, int) {
    if (id == ID_PLAY) Play();
    else if (id == ID_BACK) Back();
    else Buy(id - 1);
}

std::string ShopScreen::TooltipKey(int id) const {
    // The play tooltip is chosen again on every hover, so it follows purchases.
    if (id == ID_PLAY) return MissingNeeded().empty() ? "shop_play" : "shop_needed";
    if (id == ID_BACK) return "shop_back";
    return SlotOf(id - 1) ? "shop_buy" : "";
}

void ShopScreen::OnGameButtonHover(int id, bool entering) {
    // Without a box no text is shown, so none is looked up.
    if (mTooltip.Box()) mTooltip.Hover(TooltipKey(id), entering);
    // The redraw happens even without a box.
    Invalidate();  // the tooltip's line
}

// --- drawing -------------------------------------------------------------------------

void ShopScreen::DrawMoney(Graphics& g, const Rect& at, int money) const {
    const std::wstring text = L"$" + std::to_wstring(money);
    Font* font = FONT_CORBEL;
    // A text place with a size holds the text in its middle; a bare point is its corner.
    int x = at.mX, baseline = at.mY + font->GetAscent();
    // Example: x 100, width 80, text width 40 give x = 120; height 30 and ascent 20 give a
    // baseline 25 below the top.
    if (at.mWidth > 0 && at.mHeight > 0) {
        x = at.mX + (at.mWidth - g.StringWidth(text)) / 2;
        baseline = at.mY + (at.mHeight + font->GetAscent()) / 2;
    }
    g.Text(text, x, baseline);
}

void ShopScreen::DrawSelf(Graphics& g) {
    mLayout->DrawLayers(g);
    // Without the font only the layers are drawn: no prices, no money and no tooltip.
    if (!FONT_CORBEL) return;
    g.UseFont(FONT_CORBEL);
    g.UseColour(mTextColour);
    // A piece with no price in the offer shows $0.
    for (int n = 1; n <= kEquipmentCount; ++n) DrawMoney(g, mSlots[n - 1].mText, Price(n));
    DrawMoney(g, mMoneyText, mMoney);
    mTooltip.Draw(g);
}

} // namespace Fen
