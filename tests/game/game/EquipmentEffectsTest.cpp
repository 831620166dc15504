// The CleanLight and the SonarArm in a level: the night's lit spot and the pool of light
// round the boat, with and without the light and where the two meet; the sonar's rings,
// which items get one, when, how they grow, follow and fade, and that none come without
// the SonarArm.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "src/game/objects/NightVision.h"
#include "src/game/objects/Sonar.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::With;
using FenTest::WriteFile;

constexpr int kCan = 1, kAnvil = 2, kDrum = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class EquipmentEffectsTest : public FenTest::PlayWorldTest {
protected:
    void SetUp() override {
        PlayWorldTest::SetUp();
        // The spot's soft edge as the game's picture has it: clear within 100 pixels of the
        // middle, opaque from 150 on.
        MemoryImage loop(300, 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                const float d = std::hypot(x + 0.5f - 150, y + 0.5f - 150);
                const float a = std::clamp((d - 100) / 50, 0.0f, 1.0f);
                loop.SetPixel(x, y, (uint32_t(std::lround(a * 255)) << 24) | 0xFFFFFFu);
            }
        ASSERT_TRUE(WritePng(loop, "data/images/loop.png"));
    }

    // A night level with the items, started as the play screen starts it.
    GameLevel& PlayNight(const std::string& items, const Equipment& equipment) {
        WriteFile("data/levels/Night.xml",
                  "<Level width=\"2048\" water_line=\"230\" is_night_vision=\"1\">" + items + "</Level>");
        mLevel = std::make_unique<GameLevel>(1024, 768);
        mLevel->SetListener(&mListener);
        mLevel->SetEquipment(equipment);
        mLevel->SetBoatSettings("testboat,0,0", 200, 1);
        EXPECT_TRUE(mLevel->XMLLoadFromFile("Night"));
        ResetCursor();
        while (LoadNextMarked()) {
        }
        mLevel->UpdateSizes();
        mLevel->StartObjects();
        return *mLevel;
    }

    // Where the pool of light lies: under the boat's middle, below the water line.
    void PoolCentre(int& x, int& y) {
        const Boat& boat = *mLevel->GetBoat();
        x = int(std::floor(boat.mScreenRect[0] + boat.mScreenRect[2] / 2));
        y = 230 + GameLevel::kPoolDrop;
    }

    // The night drawn over a white screen with the mouse at (mx, my).
    MemoryImage NightOverWhite(float mx, float my) {
        MemoryImage screen(1024, 768);
        screen.Clear(kWhite);
        Graphics g(&screen);
        mLevel->Night().Draw(g, 512, 180, mx, my, 1024, 768);
        return screen;
    }
    static bool Dark(const MemoryImage& s, int x, int y) { return (s.GetPixel(x, y) & 0xFF) < 0xE0; }
};

TEST_F(EquipmentEffectsTest, TheCleanLightWidensTheSpotAndLightsTheWaterRoundTheBoat) {
    struct Case {
        const char* name;
        bool night;
        Equipment equipment;
        bool light;
        float spot;
    };
    const Case cases[] = {
        {"night", true, {}, false, 300},
        {"night with the light", true, With({CleanLight}), true, 450},
        {"night with other equipment", true, With({SonarArm, EcoFilter}), false, 300},
        {"day with the light", false, With({CleanLight}), false, 300},
    };
    for (const Case& c : cases) {
        if (c.night) PlayNight("", c.equipment);
        else Play("", c.equipment);
        GameLevel& level = *mLevel;
        EXPECT_EQ(level.IsNightVision(), c.night) << c.name;
        EXPECT_EQ(level.Night().HasCleanLight(), c.light) << c.name;
        Run(1);
        EXPECT_FLOAT_EQ(level.Night().SpotSize(), c.spot) << c.name;
        if (!c.night) continue;

        // A point 130 pixels beside the mouse is in the wide spot's clear middle, but on
        // the plain spot's soft edge; the pool's middle is lit only by the light.
        int px, py;
        PoolCentre(px, py);
        const float mx = float(px + 330), my = float(py + 330);
        const MemoryImage screen = NightOverWhite(mx, my);
        EXPECT_EQ(screen.GetPixel(int(mx), int(my)), kWhite) << c.name;
        EXPECT_EQ(Dark(screen, int(mx) + 130, int(my)), !c.light) << c.name;
        EXPECT_EQ(Dark(screen, px, py), !c.light) << c.name;
        EXPECT_TRUE(Dark(screen, 5, 760)) << c.name << ": far from both";
    }
}

TEST_F(EquipmentEffectsTest, TheSpotOpensSoftlyAndWhereItMeetsThePoolTheLighterWins) {
    PlayNight("", With({CleanLight}));
    NightVision& night = mLevel->Night();
    EXPECT_FLOAT_EQ(night.SpotSize(), 300);
    Run(0.25f);
    EXPECT_NEAR(night.SpotSize(), 375, 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(night.SpotSize(), 450);

    // The mouse 200 pixels right of and below the pool: the pool's middle falls into the
    // dark corner of the spot's square, and the spot's middle into the pool's square.
    int px, py;
    PoolCentre(px, py);
    const MemoryImage screen = NightOverWhite(float(px + 200), float(py + 200));
    EXPECT_EQ(screen.GetPixel(px, py), kWhite) << "the pool's middle";
    EXPECT_EQ(screen.GetPixel(px + 100, py + 100), kWhite) << "between the two middles";
    EXPECT_EQ(screen.GetPixel(px + 200, py + 200), kWhite) << "the spot's middle";
    EXPECT_TRUE(Dark(screen, px + 125, py - 125)) << "the pool's corner outside the spot";
    EXPECT_TRUE(Dark(screen, px + 420, py + 420)) << "the spot's corner outside the pool";
}

TEST_F(EquipmentEffectsTest, TheSonarRingsSpecialAndHiddenItemsInTheRiverOnly) {
    Play(Item(kCan, 300, 400, R"(is_special="1")") + Item(kDrum, 500, 400) + Item(kCan, 700, 400) +
             Item(kDrum, -80, 300, R"(is_generator="1" gen_time_min="99" gen_time_max="99")") +
             Item(kAnvil, 900, 400, R"(is_special="1")") + Item(kDrum, 1900, 400) +
             Item(kAnvil, 800, 500, R"(tag_ex="hidden")"),
         With({SonarArm}));
    mLevel->SetSonarKinds({"drum"});
    ItemAt(4)->Collected();
    struct Case {
        size_t item;
        bool rung;
        const char* why;
    };
    const Case cases[] = {
        {0, true, "special"},
        {1, true, "of a hidden kind"},
        {2, false, "plain garbage"},
        {3, false, "a generator"},
        {4, false, "special, but aboard"},
        {5, true, "of a hidden kind, beyond the screen"},
        {6, false, "hidden, but of no kind a goal asks for"},
    };
    const Sonar& sonar = mLevel->GetSonar();
    for (const Case& c : cases) EXPECT_EQ(sonar.Finds(*ItemAt(c.item)), c.rung) << c.item << ": " << c.why;

    // Held on a hook it is no longer looked for.
    ItemAt(0)->mHeld = true;
    EXPECT_FALSE(sonar.Finds(*ItemAt(0)));
    ItemAt(0)->mHeld = false;

    Run(0.98f);
    EXPECT_TRUE(sonar.ActiveRings().empty()) << "not before the first ping";
    Run(0.03f);
    std::vector<const Dragable*> rung;
    for (const Sonar::Ring& r : sonar.ActiveRings()) rung.push_back(r.mItem);
    EXPECT_EQ(rung, (std::vector<const Dragable*>{ItemAt(0), ItemAt(1), ItemAt(5)}));
    // The one beyond the screen rings from its edge.
    ASSERT_EQ(sonar.ActiveRings().size(), 3u);
    ASSERT_GT(ItemAt(5)->ScreenCentreX(), 1024);
    EXPECT_FLOAT_EQ(sonar.ActiveRings()[2].mX, 1024);
    EXPECT_FLOAT_EQ(sonar.ActiveRings()[0].mX, ItemAt(0)->ScreenCentreX());
}

TEST_F(EquipmentEffectsTest, APingComesEveryFourSecondsAndItsRingsGrowFollowAndFade) {
    // The ring's shape over its life: 10 to 90 pixels across, a quick rise, then a fade.
    EXPECT_FLOAT_EQ(Sonar::Diameter(0), 10);
    EXPECT_FLOAT_EQ(Sonar::Diameter(Sonar::kRingLife), 90);
    float last = 0;
    for (float age = 0.1f; age < 1; age += 0.1f) {
        EXPECT_GT(Sonar::Diameter(age), Sonar::Diameter(age - 0.1f)) << age;
        const int a = Sonar::Alpha(age);
        if (age > 0.15f) {
            EXPECT_LT(a, last) << age;
        }
        last = a;
    }
    EXPECT_EQ(Sonar::Alpha(0), 0);
    EXPECT_GT(Sonar::Alpha(0.1f), 200);
    EXPECT_EQ(Sonar::Alpha(Sonar::kRingLife), 0);

    Play(Item(kCan, 300, 400, R"(is_special="1")") + Item(kDrum, 500, 400, R"(is_special="1")"), With({SonarArm}));
    const Sonar& sonar = mLevel->GetSonar();
    const auto& rings = sonar.ActiveRings();
    float clock = 0;
    std::vector<float> pings;  // the clock of every step that started rings
    auto step = [&] {
        mLevel->Update(kStep);
        clock += kStep;
        if (std::any_of(rings.begin(), rings.end(), [](const Sonar::Ring& r) { return r.mAge == 0; }))
            pings.push_back(clock);
    };
    while (clock < 1.05f) step();
    ASSERT_EQ(rings.size(), 2u);

    // A ring follows its item; one whose item comes aboard stays where it was.
    ItemAt(0)->PlaceOnScreen(222, 444);
    step();
    EXPECT_FLOAT_EQ(rings[0].mX, ItemAt(0)->ScreenCentreX());
    EXPECT_FLOAT_EQ(rings[0].mY, ItemAt(0)->ScreenCentreY());
    const float x = rings[1].mX, y = rings[1].mY;
    ItemAt(1)->Collected();
    ItemAt(1)->PlaceOnScreen(900, 600);
    step();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[1].mItem, nullptr);
    EXPECT_EQ(std::make_pair(rings[1].mX, rings[1].mY), std::make_pair(x, y));

    while (clock < 2.05f) step();
    EXPECT_TRUE(rings.empty()) << "faded after a second";
    while (clock < 9.5f) step();
    ASSERT_EQ(pings.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pings[i], 1.0f + 4.0f * float(i), 0.02f) << i;
    EXPECT_EQ(rings.size(), 1u) << "only the one left in the river";
}

TEST_F(EquipmentEffectsTest, TheRingIsDrawnOverTheItemAndNothingWithoutTheSonarArm) {
    for (bool sonarArm : {true, false}) {
        Play(Item(kCan, 300, 400, R"(is_special="1")"), sonarArm ? With({SonarArm}) : Equipment());
        Sonar& sonar = mLevel->GetSonar();
        EXPECT_EQ(sonar.IsOn(), sonarArm);
        size_t most = 0;
        for (float t = 0; t < 10; t += kStep) {
            mLevel->Update(kStep);
            most = std::max(most, sonar.ActiveRings().size());
        }
        EXPECT_EQ(most, sonarArm ? 1u : 0u);

        // Over a dark river, the ring 0.3 s after a ping.
        Run(sonar.NextPing() + 0.3f);
        const uint32_t river = 0xFF203040u;
        MemoryImage screen(1024, 768);
        screen.Clear(river);
        Graphics g(&screen);
        sonar.Draw(g);
        const float cx = ItemAt(0)->ScreenCentreX(), cy = ItemAt(0)->ScreenCentreY();
        const int r = int(std::lround(Sonar::Diameter(0.3f) / 2));
        const uint32_t onRing = screen.GetPixel(int(cx) + r, int(cy));
        if (sonarArm) {
            EXPECT_GT((onRing >> 8) & 0xFF, 0x90u) << "pale green on the ring";
            EXPECT_EQ(screen.GetPixel(int(cx), int(cy)), river) << "the ring is thin: the item shows";
        } else {
            EXPECT_EQ(onRing, river);
        }
    }
}

} // namespace
} // namespace Fen
