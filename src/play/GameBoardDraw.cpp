// GameBoard: drawing, back to front: the level, the head-up display (clock, money, the
// finish button, both goals, the captions, the equipment), the pop-ups and the banner.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "src/game/GameLevel.h"
#include "src/play/BoardPopup.h"
#include "src/play/GameBoard.h"
#include "src/ui/GameResources.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {

// Text with a dark rim, the figures of the display.
void RimmedText(Graphics& g, Font* font, const std::wstring& text, int x, int y, const Colour& ink) {
    g.UseFont(font);
    g.UseColour(Colour(10, 30, 44, ink.mAlpha));
    for (int d = 0; d < 4; ++d) g.Text(text, x + (d & 1 ? 1 : -1), y + (d & 2 ? 1 : -1));
    g.UseColour(ink);
    g.Text(text, x, y);
}

// The text centred in the part of a plate right of its icon (the plate's left 40 pixels).
void PlateText(Graphics& g, const Rect& plate, const std::wstring& text, const Colour& ink) {
    Font* font = FONT_CENTURY_GOTHIC ? FONT_CENTURY_GOTHIC : FONT_DEFAULT;
    if (!font || plate.mWidth <= 0) return;
    const int left = plate.mX + 40, width = plate.mWidth - 48;
    const int x = left + (width - font->StringWidth(text)) / 2;
    const int y = plate.mY + (plate.mHeight + font->GetAscent()) / 2 - 2;
    RimmedText(g, font, text, x, y, ink);
}

} // namespace

std::wstring GameBoard::ClockText() const {
    if (mNotTimed) return mNotTimedText;
    const int whole = int(mTimeLeft);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return std::wstring(buf, buf + std::strlen(buf));
}

void GameBoard::DrawSelf(Graphics& g) {
    if (mLevel) {
        mLevel->Draw(g);
    } else {
        g.UseColour(Colour(20, 60, 80));
        g.Fill(0, 0, mWidth, mHeight);
    }
    DrawClock(g);
    DrawMoney(g);
    if (mWaveActive) {
        static const int kFrames[4] = {0, 1, 2, 1};
        if (Image* wave = mWaveImages[kFrames[mWaveFrame & 3]]) g.Blit(wave, mWaveRect.mX, mWaveRect.mY);
    }
    mPrimaryDisplay.Draw(g, mPrimaryGoal);
    mSecondaryDisplay.Draw(g, mSecondaryGoal);
    DrawCaptions(g);
    DrawEquipment(g);
    for (auto& popup : mPopups) popup->Draw(g);
    for (const ImageFade& fade : mFades) fade.Draw(g);
    DrawSparks(g);
    DrawBanner(g);
}

void GameBoard::DrawClock(Graphics& g) {
    LayoutLayer* plate = mInterface->FindLayer("timer");
    if (plate && plate->GetImage()) g.Blit(plate->GetImage(), plate->mX, plate->mY);
    if (mHurry && mTimerRed && mHurryColour.mAlpha > 0) {
        g.SaveState();
        g.UseTint(true);
        g.UseColour(mHurryColour);
        g.Blit(mTimerRed, mTimerRect.mX, mTimerRect.mY);
        g.RestoreState();
    }
    const Colour ink = mHurry ? Colour(255, 236, 200) : Colour(255, 255, 255);
    if (mNotTimed) {
        // The untimed text is longer than a time: the running-text font keeps it on the plate.
        Font* font = FONT_DEFAULT;
        if (!font) return;
        const int x = mTimerRect.mX + 40 + (mTimerRect.mWidth - 48 - font->StringWidth(mNotTimedText)) / 2;
        RimmedText(g, font, mNotTimedText, x, mTimerRect.mY + (mTimerRect.mHeight + font->GetAscent()) / 2 - 2, ink);
        return;
    }
    PlateText(g, mTimerRect, ClockText(), ink);
}

void GameBoard::DrawMoney(Graphics& g) {
    LayoutLayer* plate = mInterface->FindLayer("score");
    if (plate && plate->GetImage()) g.Blit(plate->GetImage(), plate->mX, plate->mY);
    PlateText(g, mScoreRect, L"$" + std::to_wstring(mMoney), Colour(255, 226, 90));
}

void GameBoard::DrawCaptions(Graphics& g) {
    for (LayoutLayer* caption : {mCaptionPrimary, mCaptionSecondary}) {
        if (!caption || !caption->GetImage()) continue;
        Image* img = caption->GetImage();
        if (mPulseScale == 1.0f) {
            g.Blit(img, caption->mX, caption->mY);
            continue;
        }
        // Scaled about its centre.
        const int w = int(std::lround(img->GetWidth() * mPulseScale));
        const int h = int(std::lround(img->GetHeight() * mPulseScale));
        const int cx = caption->mX + img->GetWidth() / 2, cy = caption->mY + img->GetHeight() / 2;
        g.BlitStretched(img, Rect(cx - w / 2, cy - h / 2, w, h));
    }
}

void GameBoard::DrawEquipment(Graphics& g) {
    if (!mHasEquipment || !mEquipmentFrame) return;
    const Rect frame = mEquipmentFrame->GetRect();
    if (mEquipmentFrame->GetImage()) g.Blit(mEquipmentFrame->GetImage(), frame.mX, frame.mY);
    // Three to a row, each row half the frame's height below the one before.
    const int column = frame.mWidth / 3, row = frame.mHeight / 2;
    for (size_t i = 0; i < mEquipmentIcons.size(); ++i) {
        Image* icon = mEquipmentIcons[i]->GetImage();
        if (!icon) continue;
        g.Blit(icon, frame.mX + int(i % 3) * column, frame.mY + int(i / 3) * row);
    }
}

void GameBoard::DrawSparks(Graphics& g) {
    for (const Spark& s : mSparks) {
        const int a = int(std::clamp(s.mLife / 0.6f, 0.0f, 1.0f) * 255);
        g.UseColour(Colour(255, 240, 150, a));
        g.Fill(int(s.mX) - 1, int(s.mY) - 1, 3, 3);
    }
}

void GameBoard::DrawBanner(Graphics& g) {
    if (mBannerAlpha <= 0 || mBannerText.empty()) return;
    Font* font = FONT_MENU ? FONT_MENU : FONT_DEFAULT;
    // One line of news fills a band of 56 pixels; each further line makes it taller
    // upwards, so that the band keeps clear of the screen's bottom edge.
    std::vector<std::wstring> lines;
    for (size_t start = 0;;) {
        const size_t end = mBannerText.find(L'\n', start);
        lines.push_back(mBannerText.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    const int step = font ? std::max(font->GetLineSpacing(), font->GetHeight()) : 0;
    const int band = 56 + int(lines.size() - 1) * step, bottom = mHeight - 70;
    g.UseColour(Colour(8, 32, 46, int(mBannerAlpha * 0.5f * 255)));
    g.Fill(0, bottom - band, mWidth, band);
    if (!font) return;
    g.UseFont(font);
    g.UseColour(Colour(255, 255, 255, int(mBannerAlpha * 0.8f * 255)));
    int y = bottom - band + (56 + font->GetAscent()) / 2 - 2;
    for (const std::wstring& line : lines) {
        g.Text(line, (mWidth - font->StringWidth(line)) / 2, y);
        y += step;
    }
}

} // namespace Fen
