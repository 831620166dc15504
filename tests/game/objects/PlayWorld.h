#pragma once
// A level in play for the tests of the river's objects: a program folder with a few item
// kinds (square pictures, a ring with a hole), a test boat with two cranes, a level file
// made of the items a test asks for, and a listener that writes down what the level told
// it. The level is loaded, its pictures loaded in one batch and started, as the play screen
// does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelListener.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dragable.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/AnimResRegistry.h"
#include "tests/game/game/WorldTestSupport.h"

namespace FenTest {

class RecordingListener : public Fen::LevelListener {
public:
    struct Catch {
        float mX, mY;
        Fen::Dragable* mItem;
        float mRope;
        bool mTwoCranes;
        int mCrane;
    };
    void OnItemCollected(float x, float y, Fen::Dragable* item, float rope, bool two, int crane) override {
        // What the screen sees of the item while it is told.
        mCollectedFlagWhenTold = item->mCollected;
        mCatches.push_back({x, y, item, rope, two, crane});
    }
    void OnCraneFired(bool moving, int crane) override { mFired.push_back({moving, crane}); }
    void OnCraneEmpty(int crane) override { mEmpty.push_back(crane); }
    void OnCreatureHit() override { ++mCreatureHits; }
    void OnItemStolen(Fen::Dragable* item) override { mStolen.push_back(item); }
    void OnGeneratedEscaped(Fen::Dragable* item) override { mEscaped.push_back(item); }
    void OnGoalsReset() override {}
    bool CanMoveBoat() override { return mCanMove; }

    std::vector<Catch> mCatches;
    std::vector<std::pair<bool, int>> mFired;
    std::vector<int> mEmpty;
    int mCreatureHits = 0;
    std::vector<Fen::Dragable*> mStolen, mEscaped;
    bool mCanMove = true;
    bool mCollectedFlagWhenTold = false;
};

// Kinds: "can" (garbage, score 30, 0.015 kg), "anvil" (garbage, 100 kg), "drum" (garbage,
// 50 kg), "perch" (living), "rock" (obstacle), "weed" (effect), "cup" (garbage, a U open
// at the top: walls 8 pixels thick, a bottom 8 pixels thick).
inline const char* kPlayKindsXml = R"(<DataBlocks>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000001"
      name="can" image="data\images\t\square" tag="can" score="30" type="garbage" slow_down="1">
    <Material name="aluminium" weight="0.015"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000002"
      name="anvil" image="data\images\t\square" tag="metal" score="50" type="garbage" slow_down="1">
    <Material name="iron" weight="100"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000003"
      name="drum" image="data\images\t\square" tag="metal" score="40" type="garbage" slow_down="1">
    <Material name="iron" weight="30"/><Material name="oil" weight="20"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000004"
      name="perch" image="data\images\t\square" tag="fish" score="20" type="living" slow_down="1">
    <Material name="organic" weight="0.8"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000005"
      name="rock" image="data\images\t\square" tag="rock" score="0" type="obstacle" slow_down="1"/>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000006"
      name="weed" image="data\images\t\square" tag="weed" score="0" type="effect" slow_down="1"/>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000007"
      name="cup" image="data\images\t\cup" tag="cup" score="10" type="garbage" slow_down="1"/>
</DataBlocks>)";

// The test boat: 200 x 100, its top 60 above the water line, two cranes. A crane's pivot is
// 60 above its mount; its hook hangs by (10, 0) and catches round (10, 20) within 10.
inline const char* kTestBoatIni = "[boat]\nImage=boat.png\nLightPos=150,20\nBaseY=-60\nSoundMove=motor\n"
                                  "CraneCount=2\nCrane1=testcrane\nCrane1Pos=50,40\nCrane2=testcrane\n"
                                  "Crane2Pos=150,40\n";
inline const char* kTestCraneIni = "[crane]\nSoundFire=fire\nSoundGoBackEmpty=empty\nSoundGoBackTrash=haul\n"
                                   "speed=400\nImage=arm.png\nBasePos=-10,-60\nRopePos=0,-60\n"
                                   "[hook]\nImage=hook.png\nBasePos=10,0\nCollisionPos=10,20\n"
                                   "CollisionCircSize=10\n";

class PlayWorldTest : public WorldTest {
protected:
    static constexpr float kStep = 0.01f;

    void SetUp() override {
        WorldTest::SetUp();
        WriteFile("data/properties/DataBlocks.xml", kPlayKindsXml);
        ASSERT_TRUE(Fen::LoadDataBlocks(Fen::DataBlocks::Instance()));
        WritePicture("data/images/t/square.png", 40, 40, 0xFF808080u);
        Fen::MemoryImage cup(40, 40);
        cup.Clear(0xFF808080u);
        for (int y = 0; y < 32; ++y)
            for (int x = 8; x < 32; ++x) cup.SetPixel(x, y, 0);
        ASSERT_TRUE(Fen::WritePng(cup, "data/images/t/cup.png"));
        WritePicture("data/boat/boat.png", 200, 100, 0xFF2040A0u);
        WritePicture("data/boat/arm.png", 20, 60, 0xFFFFA000u);
        WritePicture("data/boat/hook.png", 20, 30, 0xFFC0C0C0u);
        WriteFile("data/boat/testboat.ini", kTestBoatIni);
        WriteFile("data/boat/testcrane.ini", kTestCraneIni);
    }
    void TearDown() override {
        mLevel.reset();
        Fen::cGlobalParticles::Instance().ClearEffects();
        WorldTest::TearDown();
    }

    // A level item of a kind (the number of its guid above) at level x, y.
    static std::string Item(int kind, float x, float y, const std::string& more = "") {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" x=\"%g\" y=\"%g\" "
                      "image=\"data\\images\\t\\%s\" data_block=\"00000000-0000-0000-0000-%012d\" "
                      "%s/>",
                      double(x), double(y), kind == 7 ? "cup" : "square", kind, more.c_str());
        return buf;
    }

    // Loads, loads the pictures and starts the level of `items`; with `boat` empty, no boat.
    Fen::GameLevel& Play(const std::string& items, const Fen::Equipment& equipment = {},
                         const std::string& boat = "testboat,0,0", float boatSpeed = 200, float width = 2048) {
        WriteFile("data/levels/Test.xml", "<Level width=\"" + std::to_string(int(width)) +
                                              "\" water_line=\"230\">" + items + "</Level>");
        mLevel = std::make_unique<Fen::GameLevel>(1024, 768);
        mLevel->SetListener(&mListener);
        mLevel->SetEquipment(equipment);
        if (!boat.empty()) mLevel->SetBoatSettings(boat, boatSpeed, 1);
        EXPECT_TRUE(mLevel->XMLLoadFromFile("Test"));
        Fen::ResetCursor();
        while (Fen::LoadNextMarked()) {
        }
        mLevel->UpdateSizes();
        mLevel->StartObjects();
        return *mLevel;
    }

    void Run(float seconds) {
        for (int n = int(seconds / kStep + 0.5f); n > 0; --n) mLevel->Update(kStep);
    }
    // Updates until the condition holds (at most `seconds`); whether it did.
    template <class F>
    bool RunUntil(F done, float seconds = 10) {
        for (int n = int(seconds / kStep); n > 0; --n) {
            if (done()) return true;
            mLevel->Update(kStep);
        }
        return done();
    }

    Fen::Boat& TheBoat() { return *mLevel->GetBoat(); }
    Fen::BoatWeapon& Crane(int i) { return *TheBoat().Crane(i); }
    Fen::Dragable* ItemAt(size_t i) { return mLevel->Items().at(i); }

    RecordingListener mListener;
    std::unique_ptr<Fen::GameLevel> mLevel;
};

inline Fen::Equipment With(std::initializer_list<int> pieces) {
    Fen::Equipment e;
    for (int n : pieces) e.Set(n);
    return e;
}

} // namespace FenTest
