#pragma once
// What a trash thief looks at in the river: which floating items it may hunt from where it
// is, and where its grabbing circle sits and whether that circle touches a picture. The
// thief's own steps (waiting, choosing, approaching, grabbing, carrying) are Dragable's.
#include <vector>

namespace Fen {

class Dragable;
class GameLevel;
class GameObject;

struct GrabCircle {
    float mX = 0, mY = 0;  // centre, screen coordinates
    float mRadius = 0;
};

// The thief's grabbing circle where it is now: its kind's offsets and radius times its
// scale. The offsets are drawn for the picture facing right; a flipped thief faces left,
// so the x offset is mirrored to (picture width - offset) and it still grabs with its front.
GrabCircle ThiefGrabCircle(const Dragable& thief);

// Whether one of max(whole radius, 5) points on the circle, at angles k x 2 pi / n from
// k = 0, lies on a pixel of the object's picture with alpha above 128.
bool CircleTouches(const GrabCircle& circle, GameObject& object);

// The items a thief may pick as its victim now, in the level's order: garbage on the
// thief's own depth layer, in play (not collected, not held by a crane), not a generator,
// not picked by another thief, and wholly ahead of the thief in the way it swims. None at
// all when the thief does not swim or is within 0.4 of a screen width of the end it swims to.
std::vector<Dragable*> ThiefCandidates(const Dragable& thief, const GameLevel& level);

// The share of a screen width before the end a thief swims to where it no longer hunts.
constexpr float kThiefEndReach = 0.4f;

} // namespace Fen
