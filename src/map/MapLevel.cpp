/*
 * Implements one campaign level's state. The token is parsed once at construction, and
 * ApplyProgress fills the record flags and display texts from saved progress. DotState turns those
 * flags into one of five looks, which DotImage maps to a picture. Update drives the glow and pulse
 * that DotScale combines, and HitsDot tests the pointer against whatever picture is drawn centred
 * on the dot.
 */
#include "src/map/MapLevel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "src/progress/LevelInfo.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

MapLevel::MapLevel(std::string folder, std::string token)
    : mFolder(std::move(folder)), mToken(std::move(token)) {
    mEmailItem = mFolder + "level_" + mToken + "_email";
    // When the token does not parse, mNumber and mBonus keep their defaults of 0 and false.
    ParseToken(mToken, mNumber, mBonus);
}

bool MapLevel::ParseToken(const std::string& token, int& number, bool& bonus) {
    size_t digits = 0;
    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        ++digits;
    bool b = digits + 1 == token.size() && token.back() == 'b';
    // For "12b", digits is 2, the length is 3 and the last character is 'b', so the result is
    // number 12 with bonus true. "12" gives 12 without bonus. More than six digits is refused,
    // which keeps stoi within int range.
    if (digits == 0 || digits > 6 || !(digits == token.size() || b)) return false;
    number = std::stoi(token.substr(0, digits));
    bonus = b;
    return true;
}

void MapLevel::ApplyProgress(bool open, const LevelInfo* info) {
    mOpen = open;
    // Everything is reset first, so a level that is locked again loses the flags and texts of an
    // earlier call.
    mWon = mSecondaryMet = mFull = false;
    mBestMoneyText.clear();
    mSpecialCountText.clear();
    if (!open) return;  // a locked level shows nothing of its record
    mWon = info && info->mCompleted;
    mSecondaryMet = info && info->mSecondaryMet;
    mFull = info && info->IsFull();
    mBestMoneyText = std::to_string(info ? info->mBestMoney : 0);
    mSpecialCountText = std::to_string(info ? info->mSpecialItems.size() : 0);
}

MapLevel::EDotState MapLevel::DotState() const {
    if (!mOpen) return DOT_CLOSED;
    if (!mWon) return DOT_OPEN;
    if (mSecondaryMet && mFull) return DOT_WON_FULL;
    if (mSecondaryMet) return DOT_WON_SECONDARY;
    return DOT_WON;
}

float MapLevel::DotScale() const {
    // The pulse is a sine of period 2 s between 0.9 and 1.1, and the glow sets a floor that
    // reaches 1.1 when fully hovered. At pulse 0.5, glow 0 gives 0.9 and glow 1 gives 1.1.
    return std::max(1.0f - 0.1f * float(std::sin(M_PI * mPulse)), 0.9f + 0.2f * mGlow);
}

Point MapLevel::DotCentre() const {
    if (!mDot) return Point();
    Rect r = mDot->GetRect();
    return Point(r.mX + r.mWidth / 2, r.mY + r.mHeight / 2);
}

Image* MapLevel::DotImage(Image* closed, Image* orange, Image* green, Image* greenFull) const {
    switch (DotState()) {
    case DOT_CLOSED: return closed;
    case DOT_OPEN: return mDot ? mDot->GetImage() : nullptr;
    case DOT_WON: return orange;
    case DOT_WON_SECONDARY: return green;
    case DOT_WON_FULL: return greenFull;
    }
    return nullptr;
}

bool MapLevel::HitsDot(Image* image, int x, int y) const {
    if (!mDot) return false;
    Point c = DotCentre();
    if (!image) return mDot->GetRect().Contains(x, y);
    int ix = x - (c.mX - image->GetWidth() / 2), iy = y - (c.mY - image->GetHeight() / 2);
    if (ix < 0 || iy < 0 || ix >= image->GetWidth() || iy >= image->GetHeight()) return false;
    MemoryImage* mem = image->AsMemoryImage();
    // The top byte of the pixel is its alpha. A picture without readable bits counts as hit
    // anywhere in its box.
    return !mem || !mem->GetBits() || (mem->GetPixel(ix, iy) >> 24) != 0;
}

void MapLevel::Update(float dt) {
    mGlow = MapApproach(mGlow, mHovered ? 1.0f : 0.0f, 7 * dt);
    mPulse += dt;
    if (mPulse > 1000) mPulse = 0;
}

} // namespace Fen
