#pragma once
// GameLevel: the level as the play screen runs it. Around loading it adds the objects no
// level file stores: the water strip, the director of the blinking lights, the murk, the
// boat with its cranes and, on night levels, the searchlight view (wider with the
// CleanLight); with the SonarArm, the sonar's pings. In play it offers the floating items
// and the enemies to the cranes going down, keeps the camera on the boat, and tells its
// listener (the screen that plays it) what happens.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/game/Level.h"
#include "src/game/objects/NightVision.h"
#include "src/game/objects/Sonar.h"
#include "src/progress/Equipment.h"

namespace Fen {

class BendedSet;
class Boat;
class Dirty;
class Dragable;
class Image;
class LevelListener;
class LightFXDirector;
class MemoryImage;
class Water;

class GameLevel : public Level {
public:
    // The view the level is shown in; `seed` starts the lights' random phases.
    explicit GameLevel(int viewWidth = 1024, int viewHeight = 768, uint32_t seed = 5489u);
    ~GameLevel() override;

    // Loading a level again starts it afresh: every object of the last load goes first.
    bool Load(const std::string& name, PFILE* file) override;
    bool XMLLoad(const std::string& name, const tinyxml2::XMLElement* root) override;
    void DeleteAllObjects() override;
    // Every object's start, then the level's: the camera on the boat, the prices shown
    // with the EcoAnalyzer, the CleanLight's light and the SonarArm's clock.
    void StartObjects() override;
    void Update(float dt) override;
    void Draw(Graphics& g) override;
    // Marks the pictures of every object again, so that a board going away does not
    // release what this level still shows.
    void MarkResources();

    void SetViewSize(int width, int height);
    // Where the mouse is and where the boat's searchlight sits (night levels).
    void SetMouse(float x, float y) { mMouseX = x, mMouseY = y; }
    void SetProjectorPoint(float x, float y) { mProjectorX = x, mProjectorY = y, mHasProjector = true; }

    // --- what the screen hands the level before loading it (the level's Levels.ini values)
    // The boat kind ("kind" or "kind,min,max"), its speed and the hooks' speed factor
    // (0 means 1). The boat is made when the level is loaded (or at once if it is).
    void SetBoatSettings(const std::string& boat, float boatSpeed, float hookSpeed);
    // "BoatPos": the boat stays at this place.
    void SetBoatPos(float x, float y);
    // "Dirty": the murk's effect name.
    void SetDirtyKind(const std::string& kind);
    void SetListener(LevelListener* listener) { mListener = listener; }
    // Stops the sounds the level keeps playing (the boat's motor).
    void Silence();
    LevelListener* GetListener() const { return mListener; }
    void SetEquipment(const Equipment& equipment) { mEquipment = equipment; }
    const Equipment& GetEquipment() const { return mEquipment; }
    bool HasEquipment(int number) const { return mEquipment.Has(number); }

    // --- input (screen coordinates)
    // Each crane's hover, the searchlight's aim.
    void OnMouseMove(float x, float y);
    void OnMouseLeave();
    // A click over a crane coming back boosts it; true when a crane took the click.
    bool CraneClick(int x, int y);
    // A mouse button pressed on the level: a crane's boost, or the boat sent along (above
    // the water line + 72, when the listener allows it), or crane 0 (left button) or
    // crane 1 (right button, with two cranes) fired. True when something took it.
    bool MouseDown(int x, int y, int button);
    // Fires a crane; false when there is no such crane.
    bool FireCrane(int index);
    // Sends the boat so that its centre comes to the world x.
    void MoveBoatTo(float worldCentreX);
    // The level-design aid (the space key): the cranes show their catching boxes.
    void SetDesignAid(bool on);

    // --- what the screen asks
    Boat* GetBoat() const { return mBoat; }
    Dirty* GetDirty() const { return mDirty; }
    int WaterLine() const { return mWaterLine; }
    // Every floating item (generators too), in the level's order.
    std::vector<Dragable*> Items() const;
    // Garbage still in the water (not collected, not a generator).
    int GarbageRemaining() const;
    // The garbage a level can be cleared of (not generators), collected or not.
    int CountableTotal() const;
    // The distinct kinds of the level's garbage, in the level's order.
    std::vector<std::string> GarbageKinds() const;
    // Items (not generators) whose kind's tag is `tag` and whose tag_ex is `tagEx`; an
    // empty text matches anything.
    std::vector<Dragable*> ItemsMatching(const std::string& tag, const std::string& tagEx) const;
    bool HasGenerator() const;
    // The share of the countable garbage collected (1 for a level without garbage).
    float CleanFraction() const;
    // The bent rope pictures the cranes draw with.
    BendedSet* RopeStrip() const { return mRopeStrip.get(); }

    Water* GetWater() const { return mWater; }
    LightFXDirector* GetLights() const { return mLights; }
    bool IsNightVision() const { return mNightVision; }
    NightVision& Night() { return mNight; }
    // The SonarArm; the kinds its pings look for are the ones the goals ask to find
    // (data-block names), handed in after loading.
    Sonar& GetSonar() { return mSonar; }
    void SetSonarKinds(const std::set<std::string>& kinds) { mSonar.SetHiddenKinds(kinds); }
    int ViewWidth() const { return mViewWidth; }
    int ViewHeight() const { return mViewHeight; }

    // How far the camera follows the boat: its centre mid-screen, within the level's ends.
    float CameraFor(float boatCentreX) const;
    // The camera on the boat now.
    void FollowBoat();

    // Distance below which a creature flees from a hook (IntelliClaw), pixels.
    static constexpr float kFleeDistance = 200.0f;
    // Radius the EcoFilter clears the murk round a hook, pixels.
    static constexpr float kFilterRadius = 50.0f;
    // Height of the boat's band above the water line that sends the boat, pixels.
    static constexpr int kBoatBand = 72;
    // How far below the water line the CleanLight's pool of light has its centre, pixels.
    static constexpr int kPoolDrop = 40;

private:
    void CreateFixedObjects(const std::string& name);
    void PlaceFixedObjects();
    void CreateBoat();
    void Reset();
    void ScareCreatures();
    void OfferItems();
    void TestEnemies();
    void FilterMurk();
    // The CleanLight's pool under the boat.
    void PlaceLightPool();

    int mViewWidth, mViewHeight;
    uint32_t mSeed;
    Water* mWater = nullptr;
    LightFXDirector* mLights = nullptr;
    Dirty* mDirty = nullptr;
    Boat* mBoat = nullptr;
    bool mLoaded = false;
    bool mNightVision = false;
    NightVision mNight;
    Sonar mSonar;
    std::unique_ptr<MemoryImage> mOwnSpot;  // when the shared spot picture is not bound
    std::unique_ptr<BendedSet> mRopeStrip;
    float mMouseX, mMouseY;
    float mProjectorX = 0, mProjectorY = 0;
    bool mHasProjector = false;
    // The level's settings.
    std::string mBoatKind;
    float mBoatSpeed = 0, mHookSpeed = 1;
    bool mHasBoatPos = false;
    float mBoatX = 0, mBoatY = 0;
    std::string mDirtyKind;
    LevelListener* mListener = nullptr;
    Equipment mEquipment;
    bool mDesignAid = false;
};

} // namespace Fen
