/*
 * Builds the end-of-level report from a LevelResult. It makes its own layout from the folder and
 * keeps visible only the panel, result stamp, continue layers and goal marks that fit the outcome.
 * It then moves everything into place and wraps the two buttons. Each frame it draws the layout
 * and writes the player's name, the goal texts, the weight and the money into named layers. Only
 * the first accepted answer, by click or Enter, reaches the listener as LEVEL_END.
 */
#include "src/play/LevelEndDialog.h"

#include <cstdio>
#include <cstring>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "platform/KeyCodes.h"
#include "src/audio/Sounds.h"
#include "src/play/GameDialogListener.h"
#include "src/progress/Profiles.h"
#include "src/ui/GameResources.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
const char* const kLabels[4] = {"completed/need_work", "completed/almost_clean", "completed/clean",
                                "completed/perfect"};

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }
} // namespace

// A loss needs work whatever else happened; a win is almost clean without the secondary goal,
// perfect with it and all special items, and clean otherwise.
const char* LevelEndDialog::ResultLabel(const LevelResult& r) {
    if (!r.mWon) return kLabels[0];
    if (!r.mSecondary) return kLabels[1];
    return r.mAllSpecials ? kLabels[3] : kLabels[2];
}

const char* LevelEndDialog::ResultSound(const LevelResult& r) {
    if (!r.mWon) return "EndLose";
    if (!r.mSecondary) return "EndAlmostClean";
    return r.mAllSpecials ? "EndPerfect" : "EndClean";
}

LevelEndDialog::LevelEndDialog(const LevelResult& result, GameDialogListener* listener, const std::string& folder)
    : mResult(result), mListener(listener), mLayout(std::make_unique<LayerLayout>(folder, true)) {
    mHasAlpha = true;
    mWantsFocus = true;
    const std::string panel = mResult.mWon ? "completed/completed/" : "completed/uncompleted/";
    const std::string otherPanel = mResult.mWon ? "completed/uncompleted/" : "completed/completed/";
    // The continue button of the last level leads to the ending instead of the map.
    const std::string unused = !mResult.mWon ? "" : mResult.mLastLevel ? panel + "play/" : panel + "return/";
    const std::string label = ResultLabel(mResult);
    for (const auto& layer : mLayout->Layers()) {
        const std::string& n = layer->mName;
        if (StartsWith(n, otherPanel) || (!unused.empty() && StartsWith(n, unused))) layer->mVisible = false;
        for (const char* l : kLabels)
            if (n == l) layer->mVisible = n == label;
    }
    auto show = [&](const char* name, bool on) {
        if (LayoutLayer* l = mLayout->FindLayer(name)) l->mVisible = on;
    };
    show("completed/PO_v", mResult.mWon);
    show("completed/PO_x", !mResult.mWon);
    show("completed/SO_v", mResult.mSecondary);
    show("completed/SO_x", !mResult.mSecondary);

    // Placed across the middle, 200 pixels from the top, by the panel of its outcome.
    Rect r = mLayout->LayerRect(panel);
    // Example: a 500-pixel panel at (100, 50) moves 162 across and 150 down.
    const int dx = (1024 - r.mWidth) / 2 - r.mX, dy = 200 - r.mY;
    for (const auto& layer : mLayout->Layers()) layer->mX += dx, layer->mY += dy;

    std::string cont, other;
    if (mResult.mWon) {
        // These names match the layers left visible above, so each button wraps a shown layer.
        cont = panel + (mResult.mLastLevel ? "return/return" : "play/play");
        other = panel + "try/try";
    } else {
        cont = panel + "try/try";
        other = panel + "map/map";
    }
    mContinue.reset(MakeGameButton(this, *mLayout, ANSWER_CONTINUE, cont + "_in", cont + "_ac"));
    mOther.reset(MakeGameButton(this, *mLayout, ANSWER_OTHER, other + "_in", other + "_ac"));
    AddChild(mContinue.get());
    AddChild(mOther.get());
}

LevelEndDialog::~LevelEndDialog() {
    // Detached before the unique pointers delete the buttons.
    RemoveChild(mContinue.get());
    RemoveChild(mOther.get());
}

TGameButton* LevelEndDialog::GetButton(int answer) const {
    return answer == ANSWER_CONTINUE ? mContinue.get() : answer == ANSWER_OTHER ? mOther.get() : nullptr;
}

void LevelEndDialog::ResLoaded() { Sounds::Instance().Play(ResultSound(mResult)); }

void LevelEndDialog::DrawText(Graphics& g, const std::string& item, const std::wstring& text, bool figures) {
    LayoutLayer* layer = mLayout->FindLayer(item);
    // Figures use Century Gothic when that font is loaded; other text uses Corbel.
    Font* font = figures && FONT_CENTURY_GOTHIC ? FONT_CENTURY_GOTHIC : FONT_CORBEL;
    if (!layer || !font || text.empty()) return;
    Rect r = layer->GetRect();
    g.UseFont(font);
    g.UseColour(Colour(24, 52, 78));
    // Left-aligned in the layer, with the baseline placed so the text sits centred in its height.
    g.Text(text, r.mX, r.mY + (r.mHeight + font->GetAscent()) / 2);
}

void LevelEndDialog::DrawSelf(Graphics& g) {
    g.UseColour(Colour(6, 24, 34, 90));
    g.Fill(0, 0, mWidth, mHeight);
    mLayout->DrawLayers(g);
    const std::wstring name = Profiles::Instance().GetCurrentProfileName();
    DrawText(g, "completed/to", name, false);
    DrawText(g, "completed/hi", name, false);
    DrawText(g, "completed/PO", mResult.mPrimaryText, true);
    DrawText(g, "completed/SO", mResult.mSecondaryText, true);
    char weight[32];
    // One decimal, so 12.34 reads "12.3 kg"; the ASCII bytes are then widened one by one.
    std::snprintf(weight, sizeof weight, "%.1f kg", double(mResult.mWeight));
    DrawText(g, "completed/TW", std::wstring(weight, weight + std::strlen(weight)), true);
    DrawText(g, "completed/CBe", mResult.mMoneyText, true);
}

void LevelEndDialog::OnKeyPress(int key) {
    if (key == KEYCODE_RETURN) OnButtonReleased(ANSWER_CONTINUE);
    else BaseBoard::OnKeyPress(key);
}

void LevelEndDialog::OnButtonReleased(int id) {
    // mAnswered drops a second answer, such as Enter after a click; ids other than the two
    // buttons' are ignored.
    if (mAnswered || (id != ANSWER_CONTINUE && id != ANSWER_OTHER)) return;
    mAnswered = true;
    if (mListener) mListener->OnGameDialog(GameDialogListener::LEVEL_END, id);
}

} // namespace Fen
