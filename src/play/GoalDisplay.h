#pragma once
// How a goal shows on the head-up display: its caption plate, the bar that fills with the
// shown progress, the green glow of a met goal, and either its state as text or, for a
// hidden-items goal, the badge and count of each kind still to find.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"

namespace Fen {

class Font;
class Graphics;
class Image;
class LayerLayout;
class LevelGoal;
class MemoryImage;

class GoalDisplay {
public:
    GoalDisplay();
    ~GoalDisplay();
    GoalDisplay(const GoalDisplay&) = delete;
    GoalDisplay& operator=(const GoalDisplay&) = delete;

    // Takes the pieces named by `prefix` ("primary/" or "secondary/") from the layout and
    // hides them there: the caption is prefix + "goal" unless the goal lists hidden kinds,
    // which need the taller plate named by the prefix alone.
    void Attach(LayerLayout& layout, const std::string& prefix, const LevelGoal& goal);

    void Draw(Graphics& g, const LevelGoal& goal);

    // Where pop-ups aimed at this goal fly to (the middle of the bar).
    float TargetX() const;
    float TargetY() const;
    const Rect& CaptionRect() const { return mCaptionRect; }
    const Rect& BarRect() const { return mBarRect; }

    // The badge of a hidden kind ("data\\images\\icons\\" + kind), loaded on first use.
    Image* Badge(const std::string& kind);

    Font* mFont = nullptr;  // none: the game's figures font

private:

    Image* mCaption = nullptr;  // the layout's pictures (not owned)
    Image* mEmpty = nullptr;
    Image* mBar = nullptr;
    Image* mGreen = nullptr;
    Rect mCaptionRect, mBarRect;
    struct BadgeImage {
        std::string mKind;
        std::unique_ptr<MemoryImage> mImage;
    };
    std::vector<BadgeImage> mBadges;
};

} // namespace Fen
