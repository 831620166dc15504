#pragma once
// Sonar: the SonarArm's pings. Every few seconds of play a thin ring grows and fades over
// each item worth finding that is still in the river: the special items and the items of
// the kinds the level hides. The rings follow their items as they drift and are drawn over
// everything of the level, the murk and the night's darkness included; an item beyond the
// screen's side rings from that side's edge.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Fen {

class Dragable;
class Graphics;
class MemoryImage;

class Sonar {
public:
    // The first ping comes this long after the start, the next ones kInterval apart.
    static constexpr float kFirstPing = 1.0f;
    static constexpr float kInterval = 4.0f;
    // A ring's life and its diameter at birth and at the end, pixels.
    static constexpr float kRingLife = 1.0f;
    static constexpr float kStartDiameter = 10.0f;
    static constexpr float kEndDiameter = 90.0f;

    struct Ring {
        const Dragable* mItem = nullptr;  // followed while it is in the river
        float mX = 0, mY = 0;             // its centre on the screen
        float mAge = 0;
    };

    Sonar();
    ~Sonar();

    // On (the SonarArm is aboard) or off; either way the clock starts again and every
    // ring goes.
    void Start(bool on);
    bool IsOn() const { return mOn; }
    // The item kinds the level's goals ask to find (data-block names).
    void SetHiddenKinds(const std::set<std::string>& kinds) { mHiddenKinds = kinds; }
    const std::set<std::string>& HiddenKinds() const { return mHiddenKinds; }

    // Whether a ping rings this item: a special item or one of a hidden kind, still in the
    // river and not on a hook (generators are no items).
    bool Finds(const Dragable& item) const;
    // Ages the rings (they follow their items) and pings when the time comes, over the
    // items of `items` it finds, with the ping's sound when it found any. `screenWidth`
    // keeps the rings of items off the screen at its edges. The number of rings started.
    int Update(float dt, const std::vector<Dragable*>& items, int screenWidth);
    void Draw(Graphics& g);

    const std::vector<Ring>& ActiveRings() const { return mRings; }
    // Seconds until the next ping.
    float NextPing() const { return mNextPing; }

    // A ring's diameter and alpha (0 to 255) at its age: it grows fast, then slower, and
    // fades out as it grows; gone at kRingLife.
    static float Diameter(float age);
    static int Alpha(float age);

private:
    void Follow(Ring& ring, const std::vector<Dragable*>& items, int screenWidth) const;
    void DrawRing(Graphics& g, float x, float y, float radius, float width, uint32_t colour);

    bool mOn = false;
    float mNextPing = kFirstPing;
    std::set<std::string> mHiddenKinds;
    std::vector<Ring> mRings;
    std::unique_ptr<MemoryImage> mStroke;  // the ring's soft cross-section, made on first use
};

} // namespace Fen
