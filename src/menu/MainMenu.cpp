/*
 * Builds the main menu board from its layer layout in one of two modes fixed at construction. In
 * mail mode there is only a play button, with the player's name written on the mail. Otherwise it
 * shows the full menu with its buttons, welcome, name and money. LoadResources must precede
 * ResLoaded, which calls it itself when needed. ResLoaded hides the layers the menu draws on its
 * own and keeps pointers to them. UpdateSelf moves the spray, earth scroll, tooltip slide and
 * Cleandex pulse and invalidates only what changed. DrawSelf paints the layout, then those items
 * on top.
 */
#include "src/menu/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "framework/files/FileData.h"
#include "framework/files/GameIni.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "platform/Browser.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/Lang.h"
#include "src/particles/ParticleFactory.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"
#include "src/ui/FactDialog.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {

constexpr const char* kLayoutFolder = "data\\gui\\main_menu\\";
constexpr const char* kCleandexFolder = "data/gui/cleandex/";
constexpr const char* kLinkImage = "data/images/link";
constexpr const char* kLinkFile = "link.url";

// The mail is paper: the name is written in its ink.
const Colour kMailInk(24, 52, 78);

// A string shorter than the prefix never matches.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Sets the visibility of every layer whose name begins with prefix. With visible true, it shows a
// subgroup again after a wider hide.
void HideGroup(LayerLayout& layout, const std::string& prefix, bool visible = false) {
    for (const auto& layer : layout.Layers())
        if (StartsWith(layer->mName, prefix)) layer->mVisible = visible;
}

// Takes a layer out of the layout's own drawing; the menu draws it.
LayoutLayer* TakeLayer(LayerLayout& layout, const std::string& name) {
    LayoutLayer* layer = layout.FindLayer(name);
    if (layer) layer->mVisible = false;
    return layer;
}

// Draws at the layer's position plus its own offset and the extra shift. A null layer, or one
// without a picture, draws nothing.
void BlitLayer(Graphics& g, const LayoutLayer* layer, int dx = 0, int dy = 0) {
    if (layer && layer->GetImage())
        g.Blit(layer->GetImage(), layer->mX + layer->mOffsetX + dx, layer->mY + layer->mOffsetY + dy);
}

// "%s" of a localised text replaced by the value.
std::wstring FormatText(const std::wstring& pattern, const std::wstring& value) {
    std::wstring out = pattern;
    // Only the first "%s" is replaced; a pattern without one comes back unchanged.
    size_t at = out.find(L"%s");
    if (at != std::wstring::npos) out.replace(at, 2, value);
    return out;
}

// Centred in the rectangle both ways; a text too wide for the font given falls back to
// the smaller one so that it stays inside its field.
void TextCentred(Graphics& g, const Rect& r, const std::wstring& text, Font* font, Font* smaller) {
    if (!font || text.empty() || r.IsEmpty()) return;
    g.UseFont(font);
    // The width is measured again after a font switch. Text still too wide for the smaller font is
    // centred and spills equally on both sides.
    if (g.StringWidth(text) > r.mWidth && smaller) g.UseFont(smaller);
    Font* f = g.GetFont();
    int x = r.mX + (r.mWidth - g.StringWidth(text)) / 2;
    // The font's line box is centred, then moved down by the ascent to give the baseline. Example:
    // field y 100, height 40, font height 20, ascent 16 gives 100 + 10 + 16 = 126.
    int y = r.mY + (r.mHeight - f->GetHeight()) / 2 + f->GetAscent();
    g.Text(text, x, y);
}

void TextLeftMiddle(Graphics& g, const Rect& r, const std::wstring& text, Font* font) {
    if (!font || text.empty() || r.IsEmpty()) return;
    g.UseFont(font);
    g.Text(text, r.mX, r.mY + (r.mHeight - font->GetHeight()) / 2 + font->GetAscent());
}

// Strips spaces, tabs and line ends from both ends; a string of only those gives an empty result.
std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Lower-cases ASCII letters only; every other byte is kept as is.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

} // namespace

MainMenu::MainMenu(bool mailPending) : mMailPending(mailPending) {}

MainMenu::~MainMenu() {
    // Children leave the board before the layouts their pictures come from.
    mAbout.reset();
    mButtons.clear();
}

std::string MainMenu::TooltipKey(int id) {
    switch (id) {
    case BUTTON_PLAY: return "main_menu_play";
    case BUTTON_PROFILE: return "main_menu_profile";
    case BUTTON_OPTIONS: return "main_menu_options";
    case BUTTON_EXIT: return "main_menu_exit";
    case BUTTON_LINK: return "main_menu_link";
    case BUTTON_ABOUT: return "main_menu_about";
    case BUTTON_CLEANDEX: return "main_menu_cleandex";
    default: return "";
    }
}

std::string MainMenu::ShortcutUrl(const std::string& text) {
    // Read by hand rather than with the ini table: that one lower-cases everything, and
    // the path of a web address is case-sensitive.
    std::string section;
    size_t start = 0;
    // A UTF-8 byte order mark is skipped, so the first line can still be a section header.
    if (StartsWith(text, "\xEF\xBB\xBF")) start = 3;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = TrimBlanks(text.substr(start, end - start));
        // Lines end at CR or LF. A CRLF pair yields an empty line, which the next check skips.
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // Section names are trimmed and lower-cased, so "[InternetShortcut]" matches in any
            // case. An unclosed bracket takes the rest of the line.
            section = Lower(TrimBlanks(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos || section != "internetshortcut") continue;
        // Only the key is lower-cased. The value after the first '=' is just trimmed, so "Url =
        // AbC" in the section returns "AbC". The first match wins.
        if (Lower(TrimBlanks(line.substr(0, eq))) == "url") return TrimBlanks(line.substr(eq + 1));
    }
    return "";
}

void MainMenu::LoadResources() {
    // The main layout loads with its pictures; the Cleandex layout loads without them until the
    // marks below are set.
    mLayout = std::make_unique<LayerLayout>(kLayoutFolder, true);
    // Only the about box's pictures of the Cleandex layout: its item pictures are many.
    mCleandexLayout = std::make_unique<LayerLayout>(kCleandexFolder, false);
    for (const auto& layer : mCleandexLayout->Layers())
        if (!StartsWith(layer->mName, "facts/")) layer->mNeedsImage = false;
    // Pictures load only now, so layers marked as not needing one are never read.
    mCleandexLayout->LoadLayerImages();
    mLinkImage.reset(LoadImageFile(kLinkImage, true));
    if (theScreens) theScreens->AddLoadStep();
}

void MainMenu::AddButton(int id, const std::string& name) {
    // The button is owned by mButtons and also registered as a child of the board.
    TGameButton* b = MakeGameButton(this, *mLayout, id, name + "_in", name + "_ac");
    mButtons.emplace_back(b);
    AddChild(b);
}

void MainMenu::MakeLinkButton() {
    if (!mLinkImage) return;  // no picture, no link
    IniTable& ini = GameIniTable();
    // The position comes from the game ini, 0,0 when missing; the size is the picture's.
    int x = ini.GetInt("Game", "LinkX", 0);
    int y = ini.GetInt("Game", "LinkY", 0);
    auto* b = new TGameButton(BUTTON_LINK, this);
    // One picture serves both states, since the link has no lit twin.
    b->mNormalImage = mLinkImage.get();
    b->mButtonImage = mLinkImage.get();
    b->SetBounds(x, y, mLinkImage->GetWidth(), mLinkImage->GetHeight());
    mButtons.emplace_back(b);
    AddChild(b);
}

void MainMenu::ResLoaded() {
    if (!mLayout) LoadResources();
    LayerLayout& layout = *mLayout;
    Profiles& profiles = Profiles::Instance();
    mName = profiles.GetCurrentProfileName();
    Lang& lang = Lang::Instance();

    if (mMailPending) {
        // In mail mode only the two mail fields are needed. Their rectangles are kept for the
        // name, and their layers are hidden so only the menu's text shows.
        mToRect = layout.LayerRect("mail/text/to");
        mHiRect = layout.LayerRect("mail/text/hi");
        TakeLayer(layout, "mail/text/to");
        TakeLayer(layout, "mail/text/hi");
    } else {
        mHelloRect = layout.LayerRect("hello");
        mNameRect = layout.LayerRect("Name");
        mSavedRect = layout.LayerRect("saved");
        // Money and welcome are built once here; DrawSelf shows these texts as fixed.
        mMoney = L"$" + std::to_wstring(Progress::Instance().Player().mMoney);
        mWelcome = FormatText(lang("Welcome", "Interface"), mName);
    }
    // The full menu's text layers are hidden in both modes; DrawSelf writes their texts.
    for (const char* field : {"hello", "Name", "saved"}) TakeLayer(layout, field);

    // The about box: the fact dialog of the Cleandex layout with one page.
    for (const auto& layer : mCleandexLayout->Layers())
        if (!StartsWith(layer->mName, "facts/")) layer->mVisible = false;
    // Until the board has a size, 1024x768 is used.
    int w = mWidth > 0 ? mWidth : 1024, h = mHeight > 0 ? mHeight : 768;
    mAbout = std::make_unique<FactDialog>(*mCleandexLayout, w, h);
    // One page, the localised "About" text, opened at index 0.
    mAbout->SetFacts({lang("About", "Interface")}, 0);

    if (mMailPending) {
        // Hiding "buttons/" also hides "buttons/tooltip/", which is why that group is shown again
        // right after.
        TakeLayer(layout, "_front");
        HideGroup(layout, "buttons/");
        HideGroup(layout, "buttons/tooltip/", true);
        AddButton(BUTTON_PLAY, "mail/play/play");
        mMailBack = TakeLayer(layout, "mail/back");
        mMailText = TakeLayer(layout, "mail/text/mail");
    } else {
        // The full menu hides every mail layer. "_front" is kept to be drawn after the layout and
        // spray, over them.
        HideGroup(layout, "mail/");
        mFront = TakeLayer(layout, "_front");
        AddButton(BUTTON_PLAY, "buttons/play/play");
        AddButton(BUTTON_PROFILE, "buttons/profile/profile");
        // The profile button and the "click" area both lead to the profiles. FindButton returns
        // the profile button, the first made.
        AddButton(BUTTON_PROFILE, "buttons/click/click");
        AddButton(BUTTON_OPTIONS, "buttons/options/options");
        AddButton(BUTTON_CLEANDEX, "buttons/cleandex/cleandex");
        // The pointer into mButtons stays valid as long as the buttons live.
        mCleandexButton = mButtons.back().get();
        AddButton(BUTTON_EXIT, "buttons/exit/exit");
        MakeLinkButton();
        if (Progress::Instance().Player().mNewItemDiscovered && mCleandexButton->mActiveImage) {
            // Something new waits in the Cleandex: the button stays lit and pulses.
            mCleandexButton->mNormalImage = mCleandexButton->mActiveImage;
            mCleandexButton->mButtonImage = mCleandexButton->mActiveImage;
            mCleandexButton->mButtonOffset = mCleandexButton->mOverOffset;
            mCleandexButton->mGlowColour = Colour(0x55FFFFFFu);
            mCleandexPulse = true;
        }
    }
    // The about button exists in both modes.
    AddButton(BUTTON_ABOUT, "buttons/KV_logo/logo");

    mEarth = TakeLayer(layout, "logo/earth");
    // "logo/center" stays drawn by the layout. Only its rectangle is used as the earth's window,
    // or the earth's own rectangle when it is absent.
    mCentre = layout.FindLayer("logo/center");
    if (mEarth) {
        // Drawn in its place among the layers, so that the frame stays on top of it.
        mEarth->mVisible = true;
        mEarth->mCustomDraw = [this](Graphics& g, LayoutLayer&) { DrawEarth(g); };
    }
    TakeLayer(layout, "logo/planet");
    LayoutLayer* box = layout.FindLayer("buttons/tooltip/tooltip");
    // The sliding tooltip is set up only when its box layer is visible at this point.
    if (box && box->mVisible) {
        mTooltipBox = TakeLayer(layout, "buttons/tooltip/tooltip");  // it slides: drawn here
        mTooltip.Attach(&layout);
    }
    mTooltip.SetText(lang("ToolTip", "Interface"));

    // The spray of the waterfall under the logo.
    mVol = StartParticles("vol", 630, 270, true);

    AddChild(mAbout.get());  // topmost, hidden until asked for
}

std::vector<TGameButton*> MainMenu::Buttons() const {
    std::vector<TGameButton*> out;
    for (const auto& b : mButtons) out.push_back(b.get());
    return out;
}

// Returns the first button with the id, or null.
TGameButton* MainMenu::FindButton(int id) const {
    for (const auto& b : mButtons)
        if (b->mId == id) return b.get();
    return nullptr;
}

// Only what moves is redrawn, and only when it looks different: the spray's old and new
// area, the earth's window when it has moved by a pixel, the tooltip's band while it
// slides in, the Cleandex button when its glow changes.
void MainMenu::UpdateSelf() {
    BaseBoard::UpdateSelf();
    if (mVol) {
        // Advances by a fixed 0.01 per update, whatever the real frame time.
        mVol->Update(0.01f);
        const Rect area = mVol->Area();
        // Invalidating both the old and new areas clears the last position as well as drawing the
        // new one.
        InvalidateRect(mVolArea);
        InvalidateRect(area);
        mVolArea = area;
    }
    if (mEarth && mEarth->GetImage()) {
        int w = mEarth->GetImage()->GetWidth();
        const int before = int(mEarthOffset);
        mEarthOffset += kEarthStep;
        // The offset wraps within the picture width. Example: width 300, 299.8 + 0.4 = 300.2
        // becomes 0.2.
        if (w > 0)
            while (mEarthOffset >= w) mEarthOffset -= w;
        // At 0.4 px per step, the whole-pixel offset changes twice in every five updates, and only
        // then is the window redrawn.
        if (int(mEarthOffset) != before) InvalidateRect(mCentre ? mCentre->GetRect() : mEarth->GetRect());
    }
    const double slide = mSlide;
    // The slide reaches 1 after about 167 updates (1 / 0.006) and then stays. The band is
    // invalidated only while it still changes.
    mSlide = std::min(1.0, mSlide + kTooltipSlide);
    if (mSlide != slide && mTooltipBox) InvalidateRect(TooltipBand());
    if (mCleandexPulse && mCleandexButton) {
        mPulseTime += 0.01;
        // k swings between 0 and 0.3 with a period of 2 in mPulseTime, which is 200 updates. v
        // then runs 0..77, since 255 x 0.3 = 76.5 rounds up.
        double k = (0.5 + 0.5 * std::sin(M_PI * mPulseTime)) * 0.3;
        int v = std::clamp(int(std::lround(255 * k)), 0, 255);
        // The button is redrawn only when its grey level actually changes.
        if (!(mCleandexButton->mGlowColour == Colour(v, v, v, 255))) {
            mCleandexButton->mGlowColour = Colour(v, v, v, 255);
            mCleandexButton->Invalidate();
        }
    }
}

// The rows of the sliding tooltip box across the whole screen: the box and the text that
// runs on to the right of it.
Rect MainMenu::TooltipBand() const {
    const Rect box = mTooltipBox->GetRect();
    // Example: a box at y 600, 40 high, gives rows 592 up to 703 across the board.
    return Rect(0, box.mY - 8, mWidth, box.mHeight + 72);
}

void MainMenu::DrawEarth(Graphics& g) {
    Image* img = mEarth ? mEarth->GetImage() : nullptr;
    if (!img) return;
    Rect centre = mCentre ? mCentre->GetRect() : mEarth->GetRect();
    g.SaveState();
    // Two copies side by side, clipped to the window, form one band scrolling left. The second
    // fills what the first leaves as the offset grows.
    g.Clip(centre);
    int x = centre.mX - int(mEarthOffset);
    int y = centre.mY + (centre.mHeight - img->GetHeight()) / 2;
    g.Blit(img, x, y);
    g.Blit(img, x + img->GetWidth(), y);
    g.RestoreState();
}

void MainMenu::DrawTooltip(Graphics& g) {
    if (!mTooltipBox || !mTooltipBox->GetImage()) return;
    // The box slides in from the left edge when the menu opens.
    int x = int(mTooltipBox->mX * mSlide);
    g.Blit(mTooltipBox->GetImage(), x, mTooltipBox->mY);
    mTooltip.Draw(g, x - mTooltipBox->mX);
}

void MainMenu::DrawSelf(Graphics& g) {
    if (!mLayout) return;
    mLayout->DrawLayers(g);
    if (mVol) mVol->Draw(g);
    if (mMailPending) {
        // The mail's back and text go over the layout, and the name is written in both the
        // greeting and address fields.
        BlitLayer(g, mMailBack);
        BlitLayer(g, mMailText);
        g.UseColour(kMailInk);
        TextLeftMiddle(g, mHiRect, mName, FONT_CORBEL);
        TextLeftMiddle(g, mToRect, mName, FONT_CORBEL);
    } else {
        BlitLayer(g, mFront);
        g.UseColour(Colour(255, 255, 255));
        // Each field tries the first font and falls back to the smaller one when the text would
        // not fit.
        TextCentred(g, mHelloRect, mWelcome, FONT_CENTURY_GOTHIC, FONT_CORBEL);
        TextCentred(g, mNameRect, mName, FONT_CENTURY_GOTHIC, FONT_CORBEL);
        TextCentred(g, mSavedRect, mMoney, FONT_CENTURY_GOTHIC, FONT_CORBEL);
    }
    DrawTooltip(g);
}

// Any hover redraws the whole board. The link button alone glows grey while hovered and returns to
// black when left.
void MainMenu::OnGameButtonHover(int id, bool entering) {
    mTooltip.Hover(TooltipKey(id), entering);
    if (id == BUTTON_LINK) {
        // The link picture has no lit twin: it brightens instead.
        if (TGameButton* link = FindButton(BUTTON_LINK))
            link->mGlowColour = entering ? Colour(70, 70, 70, 255) : Colour(0, 0, 0, 255);
    }
    Invalidate();
}

void MainMenu::OpenLink() {
    std::vector<uint8_t> bytes;
    // The link file is read anew on each release; a failed read is logged and nothing opens.
    if (!ReadFileData(kLinkFile, bytes)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", kLinkFile);
        return;
    }
    std::string url = ShortcutUrl(std::string(bytes.begin(), bytes.end()));
    if (url.empty()) return;
    // Every browser outcome is only logged; the player sees nothing different.
    switch (OpenUrlInBrowser(url)) {
    case BrowserResult::Started: FEN_LOG_MESSAGE("Opening \"%s\" in the browser", url.c_str()); break;
    case BrowserResult::Headless: FEN_LOG_MESSAGE("Headless run: not opening \"%s\"", url.c_str()); break;
    case BrowserResult::Refused: FEN_LOG_ERROR("Not a web address: \"%s\"", url.c_str()); break;
    case BrowserResult::Failed: FEN_LOG_ERROR("Can't start the browser for \"%s\"", url.c_str()); break;
    }
}

void MainMenu::OnButtonReleased(int id) {
    // Without a screen flow, only the about and link buttons still act, since neither needs it.
    if (!theScreens && id != BUTTON_ABOUT && id != BUTTON_LINK) return;
    switch (id) {
    case BUTTON_PLAY: theScreens->ShowMap(); break;
    case BUTTON_PROFILE: theScreens->ShowProfiles(); break;
    case BUTTON_OPTIONS: theScreens->ShowOptions(); break;
    case BUTTON_EXIT: theScreens->ShowExit(); break;
    case BUTTON_LINK: OpenLink(); break;
    case BUTTON_ABOUT:
        if (mAbout) mAbout->Open();
        break;
    case BUTTON_CLEANDEX:
        // The callback checks that the flow still exists when the Cleandex closes.
        theScreens->ShowCleandex([] {
            if (theScreens) theScreens->ShowMainMenu();
        });
        break;
    default: break;
    }
}

} // namespace Fen
