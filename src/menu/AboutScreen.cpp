/*
 * Runs the about and credits window. ResLoaded makes the buttons and hides every layer but the
 * back, so DrawSelf draws the rest itself, shifted up by the scroll offset and clipped to the
 * border. UpdateSelf advances that offset each step. Using the content bottom recorded by the
 * previous draw, it restarts the contents from below once they have all left the top. NextPage
 * cycles through the three credits pages, and the back button or Escape runs the given action.
 */
#include "src/menu/AboutScreen.h"

#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "platform/KeyCodes.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
void BlitLayer(Graphics& g, const LayoutLayer* layer, int dx = 0, int dy = 0) {
    if (layer && layer->GetImage())
        g.Blit(layer->GetImage(), layer->mX + layer->mOffsetX + dx, layer->mY + layer->mOffsetY + dy);
}
} // namespace

AboutScreen::AboutScreen(bool credits, std::function<void()> onBack, const std::string& layoutFolder)
    : mCredits(credits), mOnBack(std::move(onBack)), mFolder(layoutFolder) {
    mHasAlpha = true;  // the options show around the window
}

AboutScreen::~AboutScreen() { mButtons.clear(); }

const char* AboutScreen::PageLogo(int page) {
    static const char* const logos[kCreditPages] = {"MTgames", "zugames", "KV_logo"};
    // A page outside 0..2 yields an empty item name.
    return page >= 0 && page < kCreditPages ? logos[page] : "";
}

const char* AboutScreen::PageText(int page) {
    static const char* const texts[kCreditPages] = {"MTText", "ZUText", "KVText"};
    return page >= 0 && page < kCreditPages ? texts[page] : "";
}

void AboutScreen::LoadResources() { mLayout = std::make_unique<LayerLayout>(mFolder, true); }

void AboutScreen::ResLoaded() {
    // Loads the layout here when no load came before this call.
    if (!mLayout) LoadResources();
    auto add = [this](int id, const std::string& name) {
        TGameButton* b = MakeGameButton(this, *mLayout, id, name + "_in", name + "_ac");
        mButtons.emplace_back(b);
        AddChild(b);
    };
    add(BUTTON_BACK, "buttons/back/back");
    if (mCredits) add(BUTTON_NEXT, "buttons/next/next");
    // Everything but the window's back is drawn by the screen: scrolled and clipped.
    for (const auto& layer : mLayout->Layers())
        if (layer->mName != "_back") layer->mVisible = false;
}

LayoutLayer* AboutScreen::Item(const std::string& name) { return mLayout ? mLayout->FindLayer(name) : nullptr; }

void AboutScreen::NextPage() {
    // After page 2 comes page 0. The content bottom is cleared so that no wrap happens before the
    // new page is drawn.
    mPage = (mPage + 1) % kCreditPages;
    mScroll = 0;
    mContentBottom = 0;
    Invalidate();
}

void AboutScreen::UpdateSelf() {
    BaseBoard::UpdateSelf();
    // At 50 pixels per second and 0.01 s per step, the offset grows by 0.5 pixels each update. The
    // draw truncates it to whole rows.
    mScroll += kScrollSpeed * 0.01;
    // Once everything has passed out at the top, it comes round again from the bottom.
    if (LayoutLayer* border = Item("border"); border && mContentBottom > 0) {
        int top = border->mY;
        if (mContentBottom - mScroll < top) {
            LayoutLayer* first = Item(mCredits ? PageLogo(mPage) : "KV_logo");
            int firstTop = first ? first->mY : top;
            // Contents are drawn at their row minus the scroll, so this negative offset places the
            // first item's top at the border's bottom edge.
            mScroll = firstTop - (border->mY + border->GetRect().mHeight);
        }
    }
    Invalidate();
}

void AboutScreen::DrawText(Graphics& g, const std::wstring& text, const Rect& rect) {
    if (!FONT_CORBEL || rect.IsEmpty()) return;
    g.UseFont(FONT_CORBEL);
    g.UseColour(Colour(255, 255, 255));
    int height = g.TextWrapped(rect, text, -1, JUSTIFY_CENTRE);
    // The rect is already shifted by the scroll, so adding it back gives the text's unscrolled
    // bottom.
    mContentBottom = std::max(mContentBottom, rect.mY + int(mScroll) + height);
}

void AboutScreen::DrawSelf(Graphics& g) {
    if (!mLayout) return;
    mLayout->DrawLayers(g);  // the window's back
    LayoutLayer* border = Item("border");
    Rect textRect = mLayout->LayerRect("KV_text");
    int s = int(mScroll);
    Lang& lang = Lang::Instance();

    g.SaveState();
    if (border) g.Clip(border->GetRect());
    // Rebuilt from this draw's items for the next wrap test in UpdateSelf.
    mContentBottom = 0;
    if (mCredits) {
        LayoutLayer* logo = Item(PageLogo(mPage));
        BlitLayer(g, logo, 0, -s);
        if (logo) mContentBottom = logo->mY + logo->GetRect().mHeight;
        DrawText(g, lang(PageText(mPage), "Credits"), textRect.Offset(0, -s));
    } else {
        LayoutLayer* logo = Item("KV_logo");
        BlitLayer(g, logo, 0, -s);
        BlitLayer(g, Item("KV_text"), 0, -s);
        // The trust's logo and text are pushed down by gap from their layout rows, and the content
        // bottom includes that shift.
        int gap = border ? textRect.Bottom() - border->mY + kAboutGap : kAboutGap;
        LayoutLayer* trust = Item("QPL_logo");
        BlitLayer(g, trust, 0, gap - s);
        if (trust) mContentBottom = trust->mY + gap + trust->GetRect().mHeight;
        DrawText(g, lang("QPLAbout", "Credits"), textRect.Offset(0, gap - s));
    }
    g.RestoreState();

    // The border and the credits title are drawn after the clip is lifted and without scroll, so
    // they frame the moving contents.
    BlitLayer(g, border);
    if (mCredits) BlitLayer(g, Item("Credits"));
}

void AboutScreen::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) {
        OnButtonReleased(BUTTON_BACK);
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void AboutScreen::OnButtonReleased(int id) {
    if (id == BUTTON_NEXT && mCredits) {
        NextPage();
    } else if (id == BUTTON_BACK && mOnBack) {
        // The action may delete this screen later; keep it alive for the call.
        auto action = mOnBack;
        action();
    }
}

} // namespace Fen
