/*
 * Shows the Cleandex: a scrollable list of rows, one per tag group, and, for the selected group,
 * its item pictures, counts, money, a progress bar and a random fact with a More info link to the
 * fact dialog. Loading runs CountLoadSteps, then LoadResources, then ResLoaded, which builds the
 * groups and then the layout-based parts in an order where each step relies on the ones before it.
 * The Fields table pairs a layout placeholder with a member of mShown, a tooltip key and an
 * alignment; mFieldRects holds the placeholder rectangles at the same indices. SelectGroup fills
 * mShown and sets which pictures are visible, and DrawSelf only reads them.
 */
#include "src/cleandex/CleandexScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/util/Random.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "platform/KeyCodes.h"
#include "src/cleandex/CleandexRow.h"
#include "src/game/RecordKinds.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"
#include "src/ui/FactDialog.h"
#include "src/ui/GameResources.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/ListSlider.h"
#include "src/ui/ScreenFlow.h"

namespace Fen {

namespace {

// The layer prefix of item pictures, also used to build the picture key of each kind.
constexpr const char* kItems = "items/";
// The More info link: its own blue, and the warm orange of everything that reacts to the
// pointer while hovered.
const Colour kLinkInk(0x13, 0xE1, 0xFF, 255);
const Colour kLinkLit(255, 168, 48, 255);

bool StartsWith(const std::string& s, const std::string& prefix) {
    // A string shorter than the prefix never matches.
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The name an item picture is known by: lower case, without a ".png" the drawing may
// have left on it.
std::string PictureKey(std::string name) {
    name = Lower(std::move(name));
    // A name that is only ".png" is kept as it is.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return name;
}

// Clamped to the int range before formatting: 3000000000 shows as "2147483647".
std::wstring Number(long long n) { return std::to_wstring(std::clamp<long long>(n, -2147483647LL - 1, 2147483647LL)); }

} // namespace

const std::vector<CleandexScreen::Field>& CleandexScreen::Fields() {
    // The order matters: mFieldRects is built in this order and read by index. A null tooltip key
    // means the field has no tooltip.
    static const std::vector<Field> fields = {
        {"placeholders/name", &Texts::mName, nullptr, Align::Left},
        {"placeholders/discovered", &Texts::mDiscovered, "cleandex_discovered", Align::Centre},
        {"placeholders/discovered_money", &Texts::mDiscoveredMoney, nullptr, Align::Centre},
        {"placeholders/collected", &Texts::mCollected, "cleandex_collected", Align::Centre},
        {"placeholders/collected_money", &Texts::mCollectedMoney, nullptr, Align::Centre},
        {"placeholders/cleanbucks", &Texts::mCleanbucks, "cleandex_cleanbucks", Align::Centre},
        {"placeholders/facts_unlocked", &Texts::mFactsUnlocked, nullptr, Align::Centre},
        {"placeholders/facts", &Texts::mFact, "cleandex_fact", Align::Wrapped},
        {"total", &Texts::mTotal, "cleandex_totalcollected", Align::Centre},
        {"greenbucks", &Texts::mGreenbucks, "cleandex_greenbucks", Align::Centre},
    };
    return fields;
}

CleandexScreen::CleandexScreen(std::function<void()> backAction, Progress* progress, Profiles* profiles,
                               std::string folder)
    : mBackAction(std::move(backAction)), mProgress(progress), mProfiles(profiles), mFolder(std::move(folder)) {
    mNeedsLoading = true;
    // Kinds are read once, at construction, from the game's own data blocks.
    mKinds = CleandexKinds();
    mTexts = [](const std::string& key, const std::string& section) { return Lang::Instance()(key, section); };
    // A uniform index below count: Rand() / (kRandMax + 1.0) lies in [0, 1). With count 3 and
    // Rand() at its maximum the result is 2; the min guards the top end.
    mPickFact = [](int count) { return std::min(count - 1, int(Rand() / (kRandMax + 1.0) * count)); };
}

CleandexScreen::~CleandexScreen() {
    // Children leave before the layout their pictures come from.
    mFactDialog.reset();
    mMoreInfo.reset();
    mSlider.reset();
    mRows.clear();
    mButtons.clear();
}

// Without an injected object, the shared instance is used; the same holds for the profiles below.
Progress& CleandexScreen::GetProgress() const { return mProgress ? *mProgress : Progress::Instance(); }
Profiles& CleandexScreen::GetProfiles() const { return mProfiles ? *mProfiles : Profiles::Instance(); }

// --- loading -------------------------------------------------------------------------

void CleandexScreen::LoadLayout() {
    // Made once; later calls reuse it.
    if (!mLayout) mLayout = std::make_unique<LayerLayout>(mFolder, false);
}

int CleandexScreen::CountLoadSteps() {
    LoadLayout();
    // One step per layer plus the step taken after the facts load. This matches LoadResources when
    // every layer still needs its picture.
    return int(mLayout->Layers().size()) + 1;
}

void CleandexScreen::LoadResources() {
    LoadLayout();
    // Facts are read once from lang.ini.
    if (!mFactoids) mFactoids = Factoids::FromFile("data\\lang.ini");
    if (theScreens) theScreens->AddLoadStep();
    // Layer by layer, so that the loading line follows the many item pictures.
    for (const auto& layer : mLayout->Layers()) {
        if (!layer->mNeedsImage) continue;
        // The layer takes ownership of the loaded image. Clearing mNeedsImage keeps a second run
        // from loading it again.
        layer->mImage.reset(LoadImageFile(mLayout->ImageFile(*layer), true));
        layer->mNeedsImage = false;
        if (theScreens) theScreens->AddLoadStep();
    }
}

void CleandexScreen::ResLoaded() {
    // When no layout exists yet, everything loads here first.
    if (!mLayout) LoadResources();
    Progress& progress = GetProgress();
    CleanDex records(GetProfiles(), progress.Player());
    // Looked at: the Cleandex buttons stop glowing, in this run and the next.
    records.ClearNewItemMarker();
    // Saved right after the marker is cleared, so the cleared state is stored.
    progress.Save();

    // Groups come first: picture collection and the list rows are built from them.
    mGroups = BuildCleandexGroups(mKinds, records, progress.Player());
    mShown.mTotal = Number(CleandexTotal(mGroups));
    mShown.mGreenbucks = L"$" + Number(progress.Player().mMoney);

    // PrepareLayout must come first: it fills mAllPictures and mFieldRects, which CollectPictures
    // and CreateMoreInfo rely on.
    PrepareLayout();
    CollectPictures();
    CreateList();
    CreateButtons();
    CreateMoreInfo();
    // Falls back to 1024 by 768 while the screen has no size.
    const int w = mWidth > 0 ? mWidth : 1024, h = mHeight > 0 ? mHeight : 768;
    mFactDialog = std::make_unique<FactDialog>(*mLayout, w, h);
    mTooltip.Attach(mLayout.get());
    // Added after every other child.
    AddChild(mFactDialog.get());  // topmost, hidden until asked for

    // With no groups, nothing is selected.
    if (!mGroups.empty()) SelectGroup(0);
}

Rect CleandexScreen::ItemRect(const std::string& name) const {
    // A missing layer is logged and gives a default Rect.
    if (!mLayout || !mLayout->FindLayer(name)) {
        FEN_LOG_ERROR("Try to get item \"%s\" that doesn't exists", name.c_str());
        return Rect();
    }
    return mLayout->LayerRect(name);
}

void CleandexScreen::PrepareLayout() {
    // The screen draws its texts, bar and slider itself; the item pictures show with their
    // group. The fact dialog takes "facts/" when it is made.
    for (const auto& layer : mLayout->Layers()) {
        const std::string& n = layer->mName;
        if (StartsWith(n, kItems) || StartsWith(n, "placeholders/") || n == "scroll/scroll" ||
            n == "scroll/scrollline" || n == "total" || n == "greenbucks") {
            layer->mVisible = false;
        }
        if (StartsWith(n, kItems)) mAllPictures.push_back(layer.get());
    }
    mProgressBar = mLayout->FindLayer("placeholders/items_progress_full");
    // Called only for its log entry.
    if (!mProgressBar) ItemRect("placeholders/items_progress_full");  // logged
    mFieldRects.clear();
    // One rectangle per field, in the table's order.
    for (const Field& f : Fields()) mFieldRects.push_back(ItemRect(f.mLayer));
}

void CleandexScreen::CollectPictures() {
    std::vector<std::pair<std::string, LayoutLayer*>> byKey;
    // Lookup is linear, and the first layer with a given key wins.
    for (LayoutLayer* layer : mAllPictures) byKey.emplace_back(PictureKey(layer->mName), layer);
    auto find = [&](const std::string& key) -> LayoutLayer* {
        for (auto& [k, layer] : byKey)
            if (k == key) return layer;
        return nullptr;
    };
    mPictures.assign(mGroups.size(), {});
    for (size_t g = 0; g < mGroups.size(); ++g) {
        const CleandexGroup& group = mGroups[g];
        for (size_t k = 0; k < group.mKinds.size(); ++k) {
            // A tag "bottles" with kind "Glass" gives "items/bottles/glass"; an undiscovered kind
            // looks for "items/bottles/glass_copy". A kind with no matching layer shows no
            // picture.
            std::string key = PictureKey(kItems + group.mTag + "/" + group.mKinds[k]);
            if (!group.mKindDiscovered[k]) key += "_copy";
            if (LayoutLayer* picture = find(key)) mPictures[g].push_back(picture);
        }
    }
}

void CleandexScreen::CreateList() {
    // From hides the four row layers; every row shares one copy of the pictures.
    const CleandexRowPictures pictures = CleandexRowPictures::From(*mLayout);
    for (size_t i = 0; i < mGroups.size(); ++i) {
        // Row ids start at ID_FIRST_ROW, and OnButtonReleased maps them back to group indices.
        auto row = std::make_unique<CleandexRow>(ID_FIRST_ROW + int(i), this, pictures);
        row->mName = TagName(mGroups[i].mTag);
        row->mCount = Number(mGroups[i].mCount);
        AddChild(row.get());
        mRows.push_back(std::move(row));
    }
    LayoutLayer* track = mLayout->FindLayer("scroll/scrollline");
    LayoutLayer* thumb = mLayout->FindLayer("scroll/scroll");
    // The slider exists only when both scroll layers do; ScrollTo checks for it.
    if (track && thumb) {
        mSlider = std::make_unique<ListSlider>(ID_SLIDER, this, track->GetImage(), track->GetRect(),
                                               thumb->GetImage(), thumb->GetRect());
        AddChild(mSlider.get());
    }
    mFirstRow = 0;
    PlaceRows();
}

void CleandexScreen::CreateButtons() {
    struct Def {
        int id;
        const char* name;
    };
    for (const Def& d : {Def{ID_BACK, "buttons/back/back"}, Def{ID_UP, "scroll/arrow_up"},
                         Def{ID_DOWN, "scroll/arrow_down"}}) {
        // Each button takes its plain and lit pictures from the "_in" and "_ac" layers of its
        // name.
        std::unique_ptr<TGameButton> b(MakeGameButton(this, *mLayout, d.id, std::string(d.name) + "_in",
                                                      std::string(d.name) + "_ac"));
        AddChild(b.get());
        mButtons.push_back(std::move(b));
    }
}

void CleandexScreen::CreateMoreInfo() {
    mMoreInfo = std::make_unique<HyperlinkWidget>(ID_MORE_INFO, this);
    Font* font = FONT_CORBEL;
    if (font) mMoreInfo->SetFont(font);
    mMoreInfo->SetLabel(kMoreInfo);
    mMoreInfo->SetColour(ButtonWidget::COLOUR_TEXT, kLinkInk);
    mMoreInfo->SetColour(ButtonWidget::COLOUR_TEXT_HILITE, kLinkLit);
    // In the middle of its own place when the layout has one, else right under the
    // fact's end.
    Rect at;
    if (mLayout->FindLayer("placeholders/more_info")) {
        at = mLayout->LayerRect("placeholders/more_info");
    } else {
        mMoreInfo->mLabelJustify = JUSTIFY_RIGHT;
        const Rect fact = FieldRect("placeholders/facts");
        // The box is the label width plus 8 by the font height plus 6, or 80 by 20 without a font.
        // It ends at the fact's right edge, 2 pixels below it.
        const int w = font ? font->StringWidth(kMoreInfo) + 8 : 80;
        const int h = font ? font->GetHeight() + 6 : 20;
        at = Rect(fact.Right() - w, fact.Bottom() + 2, w, h);
    }
    mMoreInfo->SetBounds(at);
    // Hidden until a group with facts is selected.
    mMoreInfo->SetShown(false);
    AddChild(mMoreInfo.get());
}

Rect CleandexScreen::FieldRect(const std::string& layer) const {
    const auto& fields = Fields();
    // Returns a default Rect for a name that is not a field, or before the rectangles are built.
    for (size_t i = 0; i < fields.size() && i < mFieldRects.size(); ++i)
        if (layer == fields[i].mLayer) return mFieldRects[i];
    return Rect();
}

// --- the list ------------------------------------------------------------------------

int CleandexScreen::LastFirstRow() const { return std::max(0, int(mRows.size()) - kVisibleRows); }

CleandexRow* CleandexScreen::Row(int index) const {
    // Out-of-range indices give null.
    return index >= 0 && index < int(mRows.size()) ? mRows[index].get() : nullptr;
}

TGameButton* CleandexScreen::GetButton(int id) const {
    for (const auto& b : mButtons)
        if (b->mId == id) return b.get();
    return nullptr;
}

void CleandexScreen::PlaceRows() {
    for (size_t i = 0; i < mRows.size(); ++i) {
        // Each row's slot is relative to the first visible row. Rows outside the visible slots are
        // still placed but hidden.
        const int slot = int(i) - mFirstRow;
        mRows[i]->PlaceAt(slot);
        mRows[i]->SetShown(slot >= 0 && slot < kVisibleRows);
    }
    Invalidate();
}

void CleandexScreen::ScrollTo(int row) {
    // Clamped to the valid range. The slider is then set to the fraction of the way down: first
    // row 2 of a maximum of 4 gives 0.5.
    mFirstRow = std::clamp(row, 0, LastFirstRow());
    PlaceRows();
    if (mSlider) mSlider->SetValue(LastFirstRow() > 0 ? double(mFirstRow) / LastFirstRow() : 0.0);
}

// The inverse of ScrollTo: value 0.5 with a maximum first row of 4 gives row 2, rounded.
void CleandexScreen::OnSliderChanged(int, double value) { ScrollTo(int(std::lround(value * LastFirstRow()))); }

void CleandexScreen::OnMouseWheel(int delta) {
    // Any positive delta scrolls up one row and any negative delta down one, whatever the size of
    // the delta.
    if (delta != 0) ScrollTo(mFirstRow + (delta > 0 ? -1 : 1));
}

// --- a group -------------------------------------------------------------------------

std::wstring CleandexScreen::TagName(const std::string& tag) const {
    // The tag's name from the "Tags" texts, or the placeholder name when there is none.
    std::wstring name = CleanDexText(mTexts, tag, "Tags");
    return name.empty() ? kPlaceholderName : name;
}

std::wstring CleandexScreen::InterfaceText(const std::string& key) const {
    return CleanDexText(mTexts, key, "Interface");
}

void CleandexScreen::SelectGroup(int index) {
    // Out-of-range indices are ignored. mRows and mPictures hold one entry per group, so valid
    // indices reach both.
    if (index < 0 || index >= int(mGroups.size())) return;
    // Every item picture is hidden before the selected group's pictures are shown.
    for (LayoutLayer* picture : mAllPictures) picture->mVisible = false;
    for (auto& row : mRows) row->SetSelected(false);
    mSelected = index;
    mRows[index]->SetSelected(true);
    for (LayoutLayer* picture : mPictures[index]) picture->mVisible = true;

    const CleandexGroup& g = mGroups[index];
    mShown.mName = TagName(g.mTag);
    // Three of five kinds discovered give "3/5", a bar share of 0.6 and "+$300".
    mShown.mDiscovered = Number(g.mDiscovered) + L"/" + Number(g.Total());
    mShown.mProgress = g.DiscoveredShare();
    mShown.mDiscoveredMoney = L"+$" + Number(g.DiscoveryMoney());
    mShown.mCollected = Number(g.mCount);
    mShown.mCollectedMoney = L"+$" + Number(g.mMoney);
    // Added in long long so the sum cannot overflow before Number clamps it.
    mShown.mCleanbucks = L"$" + Number((long long)g.DiscoveryMoney() + g.mMoney);

    const std::vector<std::wstring> facts = mFactoids ? mFactoids->Of(g.mTag) : std::vector<std::wstring>();
    mShown.mFactsUnlocked = Number((long long)facts.size()) + L" fact(s)";
    if (facts.empty()) {
        mShown.mFact.clear();
        if (mFactDialog) mFactDialog->SetFacts({});
        if (mMoreInfo) mMoreInfo->SetShown(false);
    } else {
        const int count = int(facts.size());
        // The clamp keeps a replaced picker inside the list.
        const int r = std::clamp(mPickFact ? mPickFact(count) : 0, 0, count - 1);
        mShown.mFact = ShortenFact(facts[r]);
        // The dialog gets every fact and starts on the one shown here.
        if (mFactDialog) mFactDialog->SetFacts(facts, r);
        if (mMoreInfo) mMoreInfo->SetShown(true);
    }
    Invalidate();
}

void CleandexScreen::OpenFacts() {
    // Opens only when the selected group has facts.
    if (mFactDialog && !mFactDialog->Facts().empty()) mFactDialog->Open();
}

void CleandexScreen::Back() {
    if (mBackAction) mBackAction();
}

// --- input ---------------------------------------------------------------------------

void CleandexScreen::OnButtonReleased(int id) {
    switch (id) {
    case ID_BACK: Back(); break;
    case ID_UP: ScrollTo(mFirstRow - 1); break;
    case ID_DOWN: ScrollTo(mFirstRow + 1); break;
    case ID_MORE_INFO: OpenFacts(); break;
    default:
        // Ids at or above ID_FIRST_ROW are rows; SelectGroup ignores ids past the last group.
        if (id >= ID_FIRST_ROW) SelectGroup(id - ID_FIRST_ROW);
        break;
    }
}

void CleandexScreen::OnKeyPress(int key) {
    // Escape leaves the screen; other keys go to the base board.
    if (key == KEYCODE_ESCAPE) {
        Back();
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void CleandexScreen::OnMouseMove(int x, int y) {
    BaseBoard::OnMouseMove(x, y);
    std::wstring text;
    const auto& fields = Fields();
    // The first field with a tooltip key whose rectangle holds the pointer supplies the text. The
    // loop is bounded by both lists.
    for (size_t i = 0; i < fields.size() && i < mFieldRects.size(); ++i) {
        if (!fields[i].mTooltipKey || !mFieldRects[i].Contains(x, y)) continue;
        text = InterfaceText(fields[i].mTooltipKey);
        break;
    }
    // Redraws only when the tooltip text changes.
    if (text != mTooltip.Text()) {
        mTooltip.SetText(text);
        Invalidate();
    }
}

void CleandexScreen::OnMouseLeave() {
    BaseBoard::OnMouseLeave();
    // Nothing to clear when no tooltip shows.
    if (mTooltip.Text().empty()) return;
    mTooltip.Clear();
    Invalidate();
}

// --- drawing -------------------------------------------------------------------------

void CleandexScreen::DrawSelf(Graphics& g) {
    if (!mLayout) return;
    // Layout layers first; the bar, the texts and then the tooltip go on top.
    mLayout->DrawLayers(g);

    Image* bar = mProgressBar ? mProgressBar->GetImage() : nullptr;
    if (bar && mSelected >= 0) {
        // The bar is drawn from its left edge, cropped to the share: a 200-pixel bar at 0.6 shows
        // 120 pixels.
        const int w = int(std::lround(bar->GetWidth() * std::clamp(mShown.mProgress, 0.0, 1.0)));
        if (w > 0) g.BlitRegion(bar, mProgressBar->mX, mProgressBar->mY, Rect(0, 0, w, bar->GetHeight()));
    }

    Font* font = FONT_CORBEL;
    if (font) {
        g.UseFont(font);
        g.UseColour(mInk);
        const auto& fields = Fields();
        for (size_t i = 0; i < fields.size() && i < mFieldRects.size(); ++i) {
            // The pointer to member picks the field's text out of mShown.
            const std::wstring& text = mShown.*fields[i].mText;
            const Rect& r = mFieldRects[i];
            // Fields with no text, or with no rectangle in the layout, are skipped.
            if (text.empty() || r.IsEmpty()) continue;
            // The part above the baseline is what the eye centres.
            const int baseline = r.mY + (r.mHeight + font->GetAscent()) / 2;
            switch (fields[i].mAlign) {
            case Align::Left: g.Text(text, r.mX, baseline); break;
            case Align::Centre: g.Text(text, r.mX + (r.mWidth - g.StringWidth(text)) / 2, baseline); break;
            // Wrapped text fills the field's rectangle.
            case Align::Wrapped: g.TextWrapped(r, text); break;
            }
        }
    }
    mTooltip.Draw(g);
}

} // namespace Fen
