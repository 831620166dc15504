// The blinking planet: its phases, their lengths and the brightness curve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "src/ui/BlinkPlanet.h"
#include "src/ui/LayerLayout.h"

namespace Fen {
namespace {

TEST(BlinkPlanetTest, PhasesRiseFallAndBlinkInTurn) {
    // The planet can be built over a layout read from a folder that does not exist; it starts in
    // phase 1.
    LayerLayout empty("/nonexistent/layout/", false);
    BlinkPlanet planet(empty, "planet_ac");
    EXPECT_EQ(planet.Phase(), 1);
    // (phase, steps in it): 1 s rising, 3 s falling, 9 s blinking, then round again.
    const int phases[] = {1, 2, 0, 1};
    const int steps[] = {100, 300, 900};
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < steps[i]; ++s) {
            ASSERT_EQ(planet.Phase(), phases[i]) << "step " << s;
            planet.Step();
        }
        EXPECT_EQ(planet.Phase(), phases[i + 1]);
        EXPECT_DOUBLE_EQ(planet.Time(), 0.0);
    }
}

TEST(BlinkPlanetTest, BrightnessFollowsTheCurveOfEachPhase) {
    struct Case {
        int phase;
        double t, b;
    } cases[] = {
        {1, 0.0, 0.3}, {1, 0.5, 0.3 + 0.7 * std::sin(M_PI / 4)}, {1, 1.0, 1.0},
        {2, 0.0, 1.0}, {2, 1.5, 0.3 + 0.7 * std::cos(M_PI / 4)}, {2, 3.0, 0.3},
        {0, 0.0, 0.3}, {0, 1.5, 0.7}, {0, 3.0, 0.3}, {0, 4.5, 0.7}, {0, 9.0, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BlinkPlanet::BrightnessAt(c.phase, c.t), c.b, 1e-9) << c.phase << " " << c.t;
}

TEST(BlinkPlanetTest, TakesItsItemOutOfTheLayout) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "blink_planet_layout";
    std::filesystem::create_directories(dir);
    // Each line holds a layer's name and then its numbers; planet_ac sits at 472, 60.
    std::ofstream(dir / "layers.ini") << "planet_ac = 472 60 0 0 0 0 0\nother = 1 2 0 0 0 0 0\n";
    LayerLayout layout(dir.string() + "/", false);
    BlinkPlanet planet(layout, "planet_ac");
    // The planet hides its own layer in the layout and takes its position; other layers are left
    // alone.
    EXPECT_FALSE(layout.FindLayer("planet_ac")->mVisible);
    EXPECT_TRUE(layout.FindLayer("other")->mVisible);
    EXPECT_EQ(planet.mX, 472);
    EXPECT_EQ(planet.mY, 60);
    EXPECT_FALSE(planet.mMouseVisible);  // clicks pass through it
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Fen
