#pragma once
// One level of the campaign map: its dot in a region's big picture, whether it may be
// played, its record (won, extra goal, all special finds) and the hover glow and pulse
// of its dot.
#include <string>

#include "framework/graphics/Rect.h"

namespace Fen {

class Image;
class LevelInfo;
struct LayoutLayer;

// Moves `value` towards `target` by `step`, landing on the target when it is closer.
inline float MapApproach(float value, float target, float step) {
    if (value < target) return value + step < target ? value + step : target;
    return value - step > target ? value - step : target;
}

class MapLevel {
public:
    // How the dot looks.
    enum EDotState { DOT_CLOSED, DOT_OPEN, DOT_WON, DOT_WON_SECONDARY, DOT_WON_FULL };

    // `folder` is the level's layout folder ("map/big_map/REGION/level_TOKEN/").
    MapLevel(std::string folder, std::string token);

    // A token is one or more digits, optionally followed by "b" (a bonus level).
    static bool ParseToken(const std::string& token, int& number, bool& bonus);

    // The record the level is kept under: "Level" + the token.
    std::string RecordName() const { return "Level" + mToken; }
    // Opens or locks the level; an open level shows its record (none: never won).
    void ApplyProgress(bool open, const LevelInfo* info);

    EDotState DotState() const;
    // The dot of an open level not yet won breathes and grows under the pointer.
    float DotScale() const;
    // The centre of the level's own dot picture.
    Point DotCentre() const;
    // The picture shown for the dot's state: the level's own dot or a shared one.
    Image* DotImage(Image* closed, Image* orange, Image* green, Image* greenFull) const;
    // True on a visible pixel of `image` drawn centred on the dot (no image: its box).
    bool HitsDot(Image* image, int x, int y) const;

    // Glow towards the hover state; the pulse timer wraps after 1000 s.
    void Update(float dt);

    const std::string& Folder() const { return mFolder; }
    const std::string& Token() const { return mToken; }
    const std::string& EmailItem() const { return mEmailItem; }

    int mNumber = 0;
    bool mBonus = false;
    bool mOpen = false;
    bool mWon = false;
    bool mSecondaryMet = false;
    bool mFull = false;
    LayoutLayer* mDot = nullptr;      // the layout's, not owned
    LayoutLayer* mTitle = nullptr;
    LayoutLayer* mMission = nullptr;
    std::string mBestMoneyText;
    std::string mSpecialCountText;
    bool mHovered = false;
    float mGlow = 0;
    float mPulse = 0;

private:
    std::string mFolder;
    std::string mToken;
    std::string mEmailItem;
};

} // namespace Fen
