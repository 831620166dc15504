/*
 * Shows the campaign map from a layered layout whose layer names define its content: each
 * map/small_map/<name>/ group makes a region, and each map/big_map/<name>/level_<token>/ group
 * makes a level dot in it. Loading (CountLoadSteps, LoadResources) may run before ResLoaded, which
 * hides the layers the board draws itself, builds regions and levels, applies saved progress and
 * picks a region. Each update animates by a fixed step and redraws the whole map only when the
 * LookState snapshot or the tooltip changes. Hovers and clicks select regions and open a
 * MailDialog, which comes back through CloseMail.
 */
#include "src/map/MapBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "framework/graphics/Font.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/Lang.h"
#include "src/progress/Progress.h"
#include "src/ui/LayerLayout.h"
#include "src/map/MailDialog.h"
#include "src/ui/TutorialDialog.h"

namespace Fen {

namespace {

const std::string kSmallMap = "map/small_map/";
const std::string kBigMap = "map/big_map/";

// compare looks only at the characters s has, so a string shorter than the prefix never matches.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Text centred in a rectangle; the part above the baseline is what the eye centres.
void TextCentred(Graphics& g, Font* font, const std::wstring& text, const Rect& r) {
    if (!font || text.empty()) return;
    g.UseFont(font);
    // With a box 40 high at y 100 and an ascent of 14, the baseline is at 127.
    int baseline = r.mY + (r.mHeight + font->GetAscent()) / 2;
    g.Text(text, r.mX + (r.mWidth - g.StringWidth(text)) / 2, baseline);
}

// Each char becomes one wide character of the same value.
std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

} // namespace

MapBoard::MapBoard(Progress* progress, std::string folder)
    : mProgress(progress), mFolder(std::move(folder)) {
    mNeedsLoading = true;
    mAllLevelsEnabled = Scenario::AllLevelsEnabled();
}

MapBoard::~MapBoard() {
    if (mTutorial && HasChild(mTutorial)) {  // still open: never closed, so never handed over
        RemoveChild(mTutorial);
        delete mTutorial;
    }
    if (mMail) {
        RemoveChild(mMail);
        delete mMail;
    }
    // The buttons leave the widget tree before the unique_ptrs in mButtons free them after this
    // body runs.
    for (auto& b : mButtons) RemoveChild(b.get());
}

// Without a Progress given, the global instance is used.
Progress& MapBoard::GetProgress() const { return mProgress ? *mProgress : Progress::Instance(); }

// --- loading -------------------------------------------------------------------------

void MapBoard::LoadLayout() {
    // The layout is made on first need, so CountLoadSteps, LoadResources and ResLoaded may be
    // called in any order.
    if (!mLayout) mLayout = std::make_unique<LayerLayout>(mFolder, false);
}

int MapBoard::CountLoadSteps() {
    LoadLayout();
    // One more than the layer count, matching LoadResources: one step before its loop and one per
    // layer.
    return int(mLayout->Layers().size()) + 1;
}

void MapBoard::LoadResources() {
    LoadLayout();
    if (theScreens) theScreens->AddLoadStep();
    // Layer by layer, so that the loading line follows.
    for (const auto& layer : mLayout->Layers()) {
        if (layer->mNeedsImage) {
            layer->mImage.reset(LoadImageFile(mLayout->ImageFile(*layer), true));
            // Cleared once loaded, so a second LoadResources does not load the picture again.
            layer->mNeedsImage = false;
        }
        if (theScreens) theScreens->AddLoadStep();
    }
}

// --- building ------------------------------------------------------------------------

void MapBoard::ResLoaded() {
    LoadLayout();
    CreateButtons();

    // The map draws all of these itself. The shared dot pictures stay where the layout
    // puts them: there they are the legend.
    for (const auto& layer : mLayout->Layers()) {
        const std::string& n = layer->mName;
        // These layers are hidden only from the layout's own drawing pass; this board or the mail
        // dialog blits them instead.
        if (StartsWith(n, "map/") || StartsWith(n, "mail/") || n == "line" || n == "line_clip")
            layer->mVisible = false;
    }
    mLine = mLayout->FindLayer("line");
    mLineClip = mLayout->FindLayer("line_clip");
    mOpenMarker = mLayout->FindLayer("map/open");
    mClosedMarker = mLayout->FindLayer("map/closed");
    mTooltip.Attach(mLayout.get());
    auto image = [this](const char* name) {
        LayoutLayer* l = mLayout->FindLayer(name);
        return l ? l->GetImage() : nullptr;
    };
    mDotClosed = image("dot_closed");
    mDotOrange = image("dot_orange");
    mDotGreen = image("dot_green");
    mDotGreenFull = image("dot_green_full");
    mBucksRect = mLayout->LayerRect("map/bucks");
    mSpecialRect = mLayout->LayerRect("map/special");
    // Until a button is pointed at, the box says what it is for.
    if (mTooltip.Box() && theScreens) mTooltip.SetText(Lang::Instance()("ToolTip", "Interface"));

    // The order matters: ApplyProgress needs the regions and levels, and SelectStartRegion reads
    // the mNextLevel that ApplyProgress sets.
    BuildRegions();
    ApplyProgress();
    SelectStartRegion();
    OpenTutorial();
}

void MapBoard::CreateButtons() {
    struct Def {
        int id;
        const char* group;
    };
    const Def defs[] = {{ID_CLEANDEX, "clean-dex"},
                        {ID_OPTIONS, "options"},
                        {ID_BACK, "back"},
                        {ID_ACHIEVEMENTS, "achiv"}};
    const bool cleandexNew = GetProgress().Player().mNewItemDiscovered;
    const bool achievementsNew = GetProgress().Player().GetAchievements().HasNew();
    for (const Def& d : defs) {
        // "options" gives "buttons/options/options_in" for the resting picture and
        // "buttons/options/options_ac" for the active one.
        const std::string base = std::string("buttons/") + d.group + "/" + d.group;
        std::unique_ptr<TGameButton> b(
            MakeGameButton(this, *mLayout, d.id, base + "_in", base + "_ac"));
        if ((d.id == ID_CLEANDEX && cleandexNew) || (d.id == ID_ACHIEVEMENTS && achievementsNew)) {
            // Something new waits behind this button: it stays lit and pulses.
            b->mNormalImage = b->mActiveImage;
            b->mButtonImage = b->mActiveImage;
            b->mButtonOffset = b->mOverOffset;
            b->mGlowColour = Colour(0x55FFFFFFu);
            mPulsingButtons.push_back(b.get());
        }
        AddChild(b.get());
        mButtons.push_back(std::move(b));
    }
}

void MapBoard::BuildRegions() {
    for (const auto& layer : mLayout->Layers()) {
        const std::string& n = layer->mName;
        if (!StartsWith(n, kSmallMap)) continue;
        size_t slash = n.find('/', kSmallMap.size());
        // A name with no further slash, or an empty region name as in "map/small_map//x", is
        // logged and skipped.
        if (slash == std::string::npos || slash == kSmallMap.size()) {
            FEN_LOG_ERROR("bad psd file format (small_map)");
            continue;
        }
        // "map/small_map/forest/forest_in" gives "forest". The first layer of a region creates it,
        // and FindRegion skips its later layers.
        std::string name = n.substr(kSmallMap.size(), slash - kSmallMap.size());
        if (FindRegion(name)) continue;
        auto region = std::make_unique<MapRegion>(name);
        region->mSmallIn = mLayout->FindLayer(kSmallMap + name + "/" + name + "_in");
        region->mSmall = mLayout->FindLayer(kSmallMap + name + "/" + name);
        region->mBig = mLayout->FindLayer(kBigMap + name + "/" + name);
        AddLevels(*region);
        mRegions.push_back(std::move(region));
    }
}

void MapBoard::AddLevels(MapRegion& region) {
    const std::string prefix = kBigMap + region.Name() + "/level_";
    for (const auto& layer : mLayout->Layers()) {
        const std::string& n = layer->mName;
        if (!StartsWith(n, prefix)) continue;
        size_t slash = n.find('/', prefix.size());
        // "map/big_map/forest/level_7/dot" gives the token "7". A layer with no slash after the
        // token gives an empty token, which is still handed to ParseToken.
        std::string token =
            slash == std::string::npos ? "" : n.substr(prefix.size(), slash - prefix.size());
        int number;
        bool bonus;
        if (!MapLevel::ParseToken(token, number, bonus)) {
            FEN_LOG_ERROR("bad psd file format (\"%s\")", prefix.c_str());
            continue;
        }
        // As with regions, each level is created once, from the first layer that names its token.
        if (region.FindLevel(token)) continue;
        const std::string folder = prefix + token + "/";
        auto level = std::make_unique<MapLevel>(folder, token);
        level->mDot = mLayout->FindLayer(folder + "dot");
        level->mTitle = mLayout->FindLayer(folder + "title");
        level->mMission = mLayout->FindLayer(folder + "mission_" + token);
        region.mLevels.push_back(std::move(level));
    }
}

void MapBoard::ApplyProgress() {
    Scenario& scenario = GetProgress().GetScenario();
    const int completed = scenario.CompletedCount();
    mNextLevel = Scenario::NextLevel(completed);
    for (auto& region : mRegions)
        for (auto& level : region->mLevels) {
            bool open = Scenario::IsLevelOpen(level->mNumber, level->mBonus, completed,
                                              mAllLevelsEnabled);
            // Only open levels look up their saved record; closed ones get null.
            level->ApplyProgress(open, open ? scenario.Find(level->RecordName()) : nullptr);
        }
}

void MapBoard::SelectStartRegion() {
    bool any = false;
    for (auto& region : mRegions) {
        // Every region that holds the next level is selected, so more than one can be.
        region->mSelected = region->HasLevelNumber(mNextLevel);
        any = any || region->mSelected;
    }
    if (any) return;
    // Every level won: the region of the last level.
    MapRegion* last = nullptr;
    for (auto& region : mRegions)
        if (!last || region->HighestLevelNumber() > last->HighestLevelNumber()) last = region.get();
    if (last) last->mSelected = true;
}

void MapBoard::OpenTutorial() {
    // The tip is kept in the player's profile: only a running game has one.
    if (!theScreens) return;
    auto* tip = new TutorialDialog(nullptr, "Map", true, "text_map");
    // A tip that is not to be shown is deleted at once and never becomes a child.
    if (!tip->IsShown()) {
        delete tip;
        return;
    }
    mTutorial = tip;  // it deletes itself when closed
    AddChild(tip);
}

// --- queries -------------------------------------------------------------------------

MapRegion* MapBoard::FindRegion(const std::string& name) const {
    for (const auto& r : mRegions)
        if (r->Name() == name) return r.get();
    return nullptr;
}

MapLevel* MapBoard::FindLevel(const std::string& token) const {
    for (const auto& r : mRegions)
        if (MapLevel* l = r->FindLevel(token)) return l;
    return nullptr;
}

MapLevel* MapBoard::HoveredLevel() const {
    for (const auto& r : mRegions)
        for (const auto& l : r->mLevels)
            if (l->mHovered) return l.get();
    return nullptr;
}

TGameButton* MapBoard::GetButton(int id) const {
    for (const auto& b : mButtons)
        if (b->mId == id) return b.get();
    return nullptr;
}

Image* MapBoard::DotImageOf(const MapLevel& level) const {
    return level.DotImage(mDotClosed, mDotOrange, mDotGreen, mDotGreenFull);
}

// --- animation -----------------------------------------------------------------------

void MapBoard::UpdateSelf() {
    BaseBoard::UpdateSelf();
    // CloseMail can run inside the mail's own button handler, so closed mails are only collected
    // there and dropped here, on a later update.
    mClosedMails.clear();  // put away during an earlier event
    const int lineBefore = int(mLineOffset);
    // A fixed step of 0.01 s per update, whatever time really passed.
    Animate(0.01f);
    // The whole map is drawn again when anything it shows changed (hovers, the selection,
    // regions opening, glows, the tooltip, the layers shown); otherwise only what moves on
    // its own: the scrolling line and the pulsing open dots.
    if (RedrawIfLookChanged()) return;
    // The line is drawn at a whole-pixel offset, so its clip needs repainting only when that
    // integer changes.
    if (int(mLineOffset) != lineBefore && mLineClip) InvalidateRect(mLineClip->GetRect());
    for (const auto& region : mRegions) {
        if (region->mOpenAmount <= 0) continue;
        for (const auto& level : region->mLevels) {
            if (level->DotState() != MapLevel::DOT_OPEN) continue;
            Image* img = DotImageOf(*level);
            if (!img) continue;
            // The dot grows to 1.1 times its size; the number on it is drawn in 40 x 40.
            const Point c = level->DotCentre();
            // The half-side is max(20, ceil(0.6 x the larger side)) + 3: a 50 x 40 dot gives 30 +
            // 3 = 33, so a 66-pixel square is repainted.
            const int r = std::max(20, (std::max(img->GetWidth(), img->GetHeight()) * 6 + 9) / 10) + 3;
            InvalidateRect(Rect(c.mX - r, c.mY - r, 2 * r, 2 * r));
        }
    }
}

bool MapBoard::RedrawIfLookChanged() {
    std::vector<float> look = LookState();
    // Both the snapshot and the tooltip text must match to skip the redraw. On any difference both
    // are stored and the whole board is invalidated.
    if (look == mLastLook && mTooltip.Text() == mLastTooltip) return false;
    mLastLook.swap(look);
    mLastTooltip = mTooltip.Text();
    Invalidate();
    return true;
}

// Values go in a fixed order, so equal vectors mean an equal look. A change in the number of
// regions, levels or layers changes the length, and so counts as a change.
std::vector<float> MapBoard::LookState() const {
    std::vector<float> s;
    for (const auto& region : mRegions) {
        s.insert(s.end(), {float(region->mHovered), float(region->mSelected), region->mOpenAmount,
                           region->mZoom});
        for (const auto& level : region->mLevels)
            s.insert(s.end(), {float(level->mHovered), level->mGlow, float(level->DotState())});
    }
    s.push_back(float(mMail != nullptr));
    if (mLayout)
        for (const auto& layer : mLayout->Layers()) s.push_back(float(layer->mVisible));
    return s;
}

void MapBoard::Animate(float dt) {
    if (mLineClip && mLineClip->GetRect().mWidth > 0) {
        // The line scrolls left at 50 px per second and wraps below the clip width. With a width
        // of 200, an offset of 0.3 minus 0.5 becomes 199.8.
        mLineOffset -= 50 * dt;
        while (mLineOffset < 0) mLineOffset += float(mLineClip->GetRect().mWidth);
    }

    // The regions that lose the selection close first; then the selected ones open.
    bool othersClosed = true;
    for (auto& region : mRegions) {
        region->UpdateZoom(dt);
        if (!region->mSelected) {
            region->mOpenAmount = MapApproach(region->mOpenAmount, 0, 3 * dt);
            othersClosed = othersClosed && region->mOpenAmount == 0;
        }
        for (auto& level : region->mLevels) level->Update(dt);
    }
    // Selected regions start opening only once every unselected one reads exactly 0, so on a
    // switch the old region closes before the new one appears. With no unselected region they open
    // at once.
    if (othersClosed)
        for (auto& region : mRegions)
            if (region->mSelected) region->mOpenAmount = MapApproach(region->mOpenAmount, 1, 3 * dt);

    mHighlightTime += dt;
    // The glow's brightness runs from 0 up to 76 (0.3 of 255, truncated) and back, over a period
    // of 2 seconds; at t = 0.5 it peaks at 76.
    int v = int(255 * (0.5 + 0.5 * std::sin(M_PI * mHighlightTime)) * 0.3);
    for (TGameButton* b : mPulsingButtons) {
        // A button is invalidated only when its glow colour actually changes.
        if (b->mGlowColour == Colour(v, v, v, 255)) continue;
        b->mGlowColour = Colour(v, v, v, 255);
        b->Invalidate();
    }
}

// --- input ---------------------------------------------------------------------------

void MapBoard::OnMouseMove(int x, int y) {
    BaseBoard::OnMouseMove(x, y);
    bool regionHit = false;
    for (auto& region : mRegions) {
        // Only the first region in mRegions whose small picture contains the point is hovered, so
        // overlapping pictures never hover two regions.
        region->mHovered = !regionHit && region->HitsSmallPicture(x, y);
        regionHit = regionHit || region->mHovered;
    }
    bool dotHit = false;
    for (auto& region : mRegions) {
        bool shown = region->mSelected && region->mOpenAmount > 0;
        for (auto& level : region->mLevels) {
            // Dots hover only in a selected region that has begun to open, and again only the
            // first hit counts.
            level->mHovered = shown && !dotHit && level->HitsDot(DotImageOf(*level), x, y);
            dotHit = dotHit || level->mHovered;
        }
    }
    RedrawIfLookChanged();  // a hover shows at once, not at the next update
}

void MapBoard::OnMouseLeave() {
    BaseBoard::OnMouseLeave();
    for (auto& region : mRegions) {
        region->mHovered = false;
        for (auto& level : region->mLevels) level->mHovered = false;
    }
    RedrawIfLookChanged();
}

void MapBoard::OnMousePress(int x, int y, int button, int clickCount) {
    BaseBoard::OnMousePress(x, y, button, clickCount);
    MapRegion* hovered = nullptr;
    for (auto& region : mRegions)
        if (region->mHovered) {
            hovered = region.get();
            break;
        }
    // A click on a small picture opens that region; a click elsewhere keeps the choice.
    if (hovered)
        for (auto& region : mRegions) region->mSelected = region.get() == hovered;
    RedrawIfLookChanged();

    for (auto& region : mRegions) {
        // A region opens over several updates, so a dot counts only in a region that is already
        // showing.
        if (!region->mSelected || region->mOpenAmount <= 0) continue;
        for (auto& level : region->mLevels) {
            if (!level->mHovered || !level->mOpen) continue;
            // The hover is cleared first, so the level's title, mission and numbers are not drawn
            // under the mail.
            level->mHovered = false;
            OpenMail(*level);
            return;
        }
    }
}

void MapBoard::OnButtonReleased(int id, int) {
    if (!theScreens) return;
    switch (id) {
    // The clean-dex is given a callback that shows the map again.
    case ID_CLEANDEX: theScreens->ShowCleandex([] { theScreens->ShowMap(); }); break;
    case ID_OPTIONS: theScreens->ShowOptions(); break;
    case ID_BACK: theScreens->ShowMainMenu(); break;
    case ID_ACHIEVEMENTS: theScreens->ShowAchievements(); break;
    default: break;
    }
}

const char* MapBoard::TooltipKey(int id) {
    switch (id) {
    // Mail and board button ids share this switch. C++ rejects duplicate case values, so the two
    // sets of ids cannot overlap here.
    case MailDialog::ID_PLAY: return "play_play";
    case ID_CLEANDEX: return "play_cleandex";
    case ID_OPTIONS: return "play_options";
    case ID_BACK: return "play_back";
    case MailDialog::ID_BACK: return "play_dialog_back";
    default: return nullptr;  // the achievements button has none
    }
}

void MapBoard::OnGameButtonHover(int id, bool entering) {
    const char* key = TooltipKey(id);
    // Both the board's buttons and the mail's buttons, which forward hovers here, come through
    // this. An id without a key passes an empty key.
    mTooltip.Hover(key ? key : "", entering);
    RedrawIfLookChanged();
}

// --- the mail ------------------------------------------------------------------------

void MapBoard::OpenMail(const MapLevel& level) {
    // Only one mail at a time: while one is open, a further click opens nothing.
    if (mMail || !mLayout) return;
    mMail = new MailDialog(this, *mLayout, level.EmailItem(), level.mNumber, level.mBonus);
    AddChild(mMail);
    RedrawIfLookChanged();
}

void MapBoard::CloseMail(MailDialog* mail) {
    // Any pointer other than the open mail is ignored, so closing the same mail twice does nothing
    // the second time.
    if (!mail || mail != mMail) return;
    RemoveChild(mail);  // ends its modality as well
    mClosedMails.emplace_back(mail);
    mMail = nullptr;
    mTooltip.Clear();
    RedrawIfLookChanged();
}

// --- drawing -------------------------------------------------------------------------

void MapBoard::DrawSelf(Graphics& g) {
    if (!mLayout) return;
    mLayout->DrawLayers(g);
    DrawLine(g);
    // The hovered small picture is drawn in the second pass, so it lies on top of any picture it
    // overlaps.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& region : mRegions)
            if (region->mHovered == (pass == 1)) DrawSmallPicture(g, *region);
    for (const auto& region : mRegions)
        if (region->mOpenAmount > 0) DrawRegion(g, *region);
    DrawHoverInfo(g);
    DrawTooltip(g);
}

void MapBoard::DrawLine(Graphics& g) {
    if (!mLine || !mLine->GetImage() || !mLineClip) return;
    Image* img = mLine->GetImage();
    g.SaveState();
    g.Clip(mLineClip->GetRect());
    int x = mLine->mX + int(mLineOffset);
    g.Blit(img, x, mLine->mY);
    // The second copy, one picture width to the left, fills the gap the scroll opens. At offset 30
    // the copies start at x + 30 and x + 30 - width.
    g.Blit(img, x - img->GetWidth(), mLine->mY);
    g.RestoreState();
}

void MapBoard::DrawSmallPicture(Graphics& g, const MapRegion& region) {
    LayoutLayer* pic = region.SmallPicture();
    Image* img = pic ? pic->GetImage() : nullptr;
    if (!img) return;
    g.SaveState();
    float s = region.SmallScale();
    if (s != 1) {
        g.UseSmoothing(true);
        // Scaling about the picture's centre keeps it in place while it grows or shrinks.
        g.UseScale(s, s, pic->mX + img->GetWidth() / 2.0f, pic->mY + img->GetHeight() / 2.0f);
    }
    g.Blit(img, pic->mX, pic->mY);
    g.RestoreState();
}

void MapBoard::DrawRegion(Graphics& g, const MapRegion& region) {
    // An open amount of 0.5 gives alpha 127; the big picture and the dots fade in together.
    int alpha = std::clamp(int(region.mOpenAmount * 255), 0, 255);
    g.SaveState();
    g.UseTint(true);
    g.UseColour(Colour(255, 255, 255, alpha));
    if (region.mBig && region.mBig->GetImage())
        g.Blit(region.mBig->GetImage(), region.mBig->mX, region.mBig->mY);
    for (const auto& level : region.mLevels) {
        Image* img = DotImageOf(*level);
        if (!img) continue;
        Point c = level->DotCentre();
        g.SaveState();
        if (level->DotState() == MapLevel::DOT_OPEN) {
            float s = level->DotScale();
            g.UseSmoothing(true);
            g.UseScale(s, s, float(c.mX), float(c.mY));
        }
        g.Blit(img, c.mX - img->GetWidth() / 2, c.mY - img->GetHeight() / 2);
        g.RestoreState();
        if (level->mHovered && FONT_DEFAULT) {
            // The number reads in white once the dot is fully lit.
            g.SaveState();
            // The number is white only when mGlow is exactly 1, and black otherwise.
            g.UseColour(level->mGlow == 1 ? Colour(255, 255, 255) : Colour(0, 0, 0));
            std::wstring number = std::to_wstring(level->mNumber);
            TextCentred(g, FONT_DEFAULT, number, Rect(c.mX - 20, c.mY - 20, 40, 40));
            g.RestoreState();
        }
    }
    g.RestoreState();
}

void MapBoard::DrawHoverInfo(Graphics& g) {
    for (const auto& region : mRegions) {
        if (!region->mSelected || region->mOpenAmount <= 0) continue;
        for (const auto& level : region->mLevels) {
            if (!level->mHovered) continue;
            for (LayoutLayer* l : {level->mTitle, level->mMission})
                if (l && l->GetImage()) g.Blit(l->GetImage(), l->mX, l->mY);
            LayoutLayer* marker = level->mOpen ? mOpenMarker : mClosedMarker;
            if (marker && marker->GetImage()) g.Blit(marker->GetImage(), marker->mX, marker->mY);
            // The money and special counts appear only for open levels.
            if (level->mOpen) {
                g.UseColour(Colour(255, 255, 255));
                TextCentred(g, FONT_CORBEL, Widen(level->mBestMoneyText), mBucksRect);
                TextCentred(g, FONT_CORBEL, Widen(level->mSpecialCountText), mSpecialRect);
            }
            // Only the first hovered level is described.
            return;
        }
    }
}

void MapBoard::DrawTooltip(Graphics& g) {
    // Drawn with the board, not in the overlay pass: the options open over the map.
    mTooltip.Draw(g);
}

} // namespace Fen
