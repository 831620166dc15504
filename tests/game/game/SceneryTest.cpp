/*
 * Checks the scenery of a level: parallax scrolling of background layers, the tile positions of
 * the water strip, the wave warp of points and its single textured draw, blinking lights with
 * their director and ini file, and a GameLevel that adds water, lights and on night levels the
 * searchlight. Pictures and text files are written into the fixture's fresh working folder before
 * the code that loads them runs. CountingImage sits between the drawing code and a memory image so
 * a test can count triangle calls while the pixels still get drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "src/game/GameLevel.h"
#include "src/game/WaveDistortion.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/LightFX.h"
#include "src/game/objects/LightFXDirector.h"
#include "src/game/objects/NightVision.h"
#include "src/game/objects/Water.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;
using FenTest::WritePicture;

// Counts the textured-triangle calls that reach the destination.
class CountingImage : public MemoryImage {
public:
    CountingImage() : MemoryImage(1024, 768) {}
    // Records the call, its triangle count and every vertex, then draws through the base class so
    // pixel checks still work.
    void BlitTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count, const Rect& clip,
                          const Colour& colour, int drawMode, float tx, float ty, bool smooth) override {
        ++mCalls;
        mTriangles += count;
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k) mVertices.push_back(vertices[i][k]);
        MemoryImage::BlitTrianglesTex(texture, vertices, count, clip, colour, drawMode, tx, ty, smooth);
    }
    int mCalls = 0, mTriangles = 0;
    std::vector<TriVertex> mVertices;
};

class SceneryTest : public FenTest::WorldTest {};

// The screen x is the layer x minus scroll times parallax: 300 minus 200 times 0, 0.5 and 1 gives
// 300, 200 and 100.
TEST_F(SceneryTest, LayersScrollByTheirParallax) {
    Level level;
    level.mScroll = 200;
    const float parallaxes[] = {0, 0.5f, 1};
    const float expected[] = {300, 200, 100};
    for (int i = 0; i < 3; ++i) {
        auto* layer = new BackgroundBaseLayer(level.Holder());
        layer->mX = 300, layer->mParallax = parallaxes[i], layer->mScroll = &level.mScroll;
        layer->Update(0);
        EXPECT_FLOAT_EQ(layer->mScreenRect[0], expected[i]) << parallaxes[i];
    }
}

// Tiles 200 wide squeezed by 0.7 are 140 apart; for each scroll the first tile must start at or
// before 0 and reach 0, and the last must reach 1024.
TEST_F(SceneryTest, WaterTilesCoverTheViewSqueezedAboutItsCentre) {
    MultiTypeHolder holder;
    Water water(&holder);
    float scroll = 0;
    water.mScroll = &scroll;
    water.mViewWidth = 1024;
    water.mHScale = 0.7f;
    for (float s : {0.0f, 37.0f, 5000.0f}) {
        scroll = s;
        std::vector<float> tiles = water.TilePositions(200);
        ASSERT_FALSE(tiles.empty());
        EXPECT_LE(tiles.front(), 0.0f) << s;
        EXPECT_GE(tiles.front() + 140, 0.0f) << s;
        EXPECT_GE(tiles.back() + 140, 1024.0f) << s;
        for (size_t i = 1; i < tiles.size(); ++i) EXPECT_NEAR(tiles[i] - tiles[i - 1], 140, 1e-3);
    }
    // Scrolling by 100 moves the squeezed strip by 70.
    scroll = 0;
    // The second tile is used so the comparison does not rest on which tile comes first; fmod
    // folds the shift into one tile width.
    float a = water.TilePositions(200)[1];
    scroll = 100;
    float b = water.TilePositions(200)[1];
    // Scrolling 100 moves the strip by 100 times 0.7, that is 70.
    EXPECT_NEAR(std::fmod(a - b + 140, 140.0f), 70, 1e-3);
    // A tile width of 0 gives no positions.
    EXPECT_TRUE(water.TilePositions(0).empty());
}

// The points at the left edge and at the far corner of the area stay where they are; an inner
// point moves sideways by the sine term and not vertically.
TEST_F(SceneryTest, WavesLeaveTheAreaEdgesInPlaceAndDrawOneCall) {
    WaveParams p;
    p.mClock = 0.7f;
    float x, y;
    WarpPoint(p, 1, 0, 0, 100, x, y);
    EXPECT_EQ(x, 0);
    WarpPoint(p, 1, 0, 1024, 768, x, y);
    EXPECT_EQ(x, 1024);
    EXPECT_EQ(y, 768);
    WarpPoint(p, 2, 0, 300, 0, x, y);
    EXPECT_FLOAT_EQ(x, 300 + 2 * 2 * std::sin(300 / 102.4f + 0.7f));
    EXPECT_EQ(y, 0);

    CountingImage screen;
    MemoryImage texture(10, 10);
    texture.Clear(0xFFFFFFFFu);
    Graphics g(&screen);
    // The whole warped area goes out in one call of 50 triangles, each vertex tinted with the
    // given colour, and the true argument mirrors the texture so the first u is 1.
    DrawWarped(0x80FF0000u, p, g, &texture, true, 1, 0, 100, 50, 100, 40);
    EXPECT_EQ(screen.mCalls, 1);
    EXPECT_EQ(screen.mTriangles, 50);
    EXPECT_EQ(screen.mVertices[0].colour, 0x80FF0000u);
    EXPECT_EQ(screen.mVertices[0].u, 1.0f);  // mirrored
    // A point inside the drawn area must have been painted.
    EXPECT_NE(screen.GetPixel(150, 70), 0u);
}

// Blink time 2 gives a period of 2; the alpha follows sin(t * pi / 2) * 255, so at 1 second it is
// 255 and at 1.5 seconds 0.707 * 255, giving 180.
TEST_F(SceneryTest, LightsBlinkOnceOverTheirPeriodAndAreThenReplaced) {
    WritePicture("data/images/glint.png", 4, 2, 0xFFFFFFFFu);
    Level level;
    auto* director = new LightFXDirector(level.Holder(), 1);
    LightType type;
    type.mImage = "data\\images\\glint";
    type.mBlinkTime = {2, 2};
    type.mX = {10, 10}, type.mY = {20, 20}, type.mZ = {12, 12};
    type.mLayers = 1;
    director->mTypes.push_back(type);
    LightFX* light = director->CreateLight(director->mTypes[0]);
    director->mTypes[0].mLights.push_back(light);
    EXPECT_EQ(light->mParallax, 0);
    EXPECT_EQ(light->mPeriod, 2);
    // A depth of 12 puts the light before the director in the level's list.
    EXPECT_EQ(GetList<GameObject>(level.Holder()).front(), light) << "re-sorted to the front by its depth";

    level.Update(1.0f);
    EXPECT_EQ(light->mColour[3], 255);
    level.Update(0.5f);
    EXPECT_EQ(light->mColour[3], int(std::sin(1.5 * M_PI / 2) * 255));
    EXPECT_EQ(director->mTypes[0].mLights[0], light);
    // At 2 seconds the timer reaches the period; the director swaps in a new light on the next
    // update, and the old one is gone after it, leaving one light.
    level.Update(0.5f);  // the timer reaches the period
    level.Update(0.0f);  // the director replaces it; the old one leaves after the update
    LightFX* next = director->mTypes[0].mLights[0];
    EXPECT_NE(next, light);
    EXPECT_EQ(next->mTimer, 0);
    EXPECT_EQ(GetList<LightFX>(level.Holder()).size(), 1u);
}

// Level99 has no section, so the default one applies; Level13 has its own.
TEST_F(SceneryTest, LightFxIniChoosesTheLevelSectionOrDefault) {
    WriteFile("data/properties/LightFX.ini",
              "[default]\ntypes=1\ntype_1_img=data\\\\images\\\\glint\ntype_1_blink_time=2\n"
              "type_1_x=0,100\ntype_1_y=5,6\ntype_1_z=12\ntype_1_layers=3\ntype_1_blend=add\n"
              "[Level13]\ntypes=2\ntype_1_img=a\ntype_1_layers=1\ntype_1_blend=Add\n"
              "type_2_img=b\ntype_2_layers=2\ntype_2_blink_time=0\n");
    {
        MultiTypeHolder holder;
        LightFXDirector director(&holder, 7);
        // The default type asks for 3 layers, so 3 lights are made, and "add" selects additive
        // blending.
        ASSERT_TRUE(LoadLightFX(director, "Level99"));
        ASSERT_EQ(director.mTypes.size(), 1u);
        const LightType& t = director.mTypes[0];
        EXPECT_EQ(t.mImage, "data\\images\\glint");
        EXPECT_TRUE(t.mAdditive);
        ASSERT_EQ(t.mLights.size(), 3u);
        // The director's seed 7 drives the start timers: each is the period times (mt() >> 1) /
        // 2147483647, a value in 0 to 2.
        std::mt19937 mt(7);
        for (LightFX* l : t.mLights) {
            EXPECT_EQ(l->mPeriod, 2);
            EXPECT_FLOAT_EQ(l->mTimer, float(2.0 * (mt() >> 1) / 2147483647.0));
            // The x range "0,100" bounds every light's x.
            EXPECT_GE(l->mX, 0);
            EXPECT_LE(l->mX, 100);
            EXPECT_EQ(l->mZOrder, 12);
        }
        for (LightFX* l : t.mLights) delete l;
    }
    {
        MultiTypeHolder holder;
        LightFXDirector director(&holder);
        ASSERT_TRUE(LoadLightFX(director, "Level13"));
        ASSERT_EQ(director.mTypes.size(), 2u);
        // Blend "Add" with a capital letter does not select additive blending.
        EXPECT_FALSE(director.mTypes[0].mAdditive);
        EXPECT_EQ(director.mTypes[1].mLights.size(), 2u);
        EXPECT_FALSE(director.mTypes[1].mLights[0]->IsSpent());  // a period of 0 never ends
        for (auto& t : director.mTypes)
            for (LightFX* l : t.mLights) delete l;
    }
    MultiTypeHolder holder;
    LightFXDirector none(&holder);
    // A missing ini file makes the load fail.
    EXPECT_FALSE(LoadLightFX(none, "Level13", "data\\properties\\Missing.ini"));
}

// One level file with is_night_vision set, plus the pictures the night view loads: 20 projector
// frames named pr_00 to pr_19 and the loop picture.
TEST_F(SceneryTest, AGameLevelAddsWaterLightsAndOnNightLevelsTheSearchlight) {
    WriteFile("data/properties/LightFX.ini", "[default]\ntypes=1\ntype_1_img=x\ntype_1_layers=2\n");
    for (int i = 0; i < NightVision::kFrames; ++i)
        WritePicture("data/images/projector/pr_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png",
                     6, 4, 0xFF00FF00u);
    WritePicture("data/images/loop.png", 300, 300, 0u);
    WriteFile("data/levels/Night.xml", "<Level width=\"1200\" water_line=\"230\" is_night_vision=\"1\"/>");
    GameLevel level(800, 600);
    ASSERT_TRUE(level.XMLLoadFromFile("Night"));
    ASSERT_NE(level.GetWater(), nullptr);
    // The water takes the view width 800 given to the GameLevel, the 0.7 squeeze, the water
    // animation and depth 10; the default light type with 2 layers gives 2 lights.
    EXPECT_EQ(level.GetWater()->mY, 215);
    EXPECT_EQ(level.GetWater()->mViewWidth, 800);
    EXPECT_FLOAT_EQ(level.GetWater()->mHScale, 0.7f);
    EXPECT_EQ(level.GetWater()->mImage, "data\\images\\water.anm");
    EXPECT_EQ(level.GetWater()->mZOrder, 10);
    EXPECT_EQ(GetList<LightFX>(level.Holder()).size(), 2u);
    EXPECT_TRUE(level.IsNightVision());
    ASSERT_EQ(level.Night().Frames().size(), 20u);
    EXPECT_NE(level.Night().Frames()[19], nullptr);

    // The beam mask grows brighter towards its middle.
    MemoryImage* mask = level.Night().BeamMask();
    ASSERT_NE(mask, nullptr);
    // The beam mask is 100 wide and its alpha rises from x 0 through 25 to 49, towards its middle.
    EXPECT_EQ(mask->GetWidth(), 100);
    EXPECT_LT(mask->GetPixel(0, 50) >> 24, mask->GetPixel(25, 50) >> 24);
    EXPECT_LT(mask->GetPixel(25, 50) >> 24, mask->GetPixel(49, 50) >> 24);

    // Straight below faces the middle frames; far left and right the end frames.
    const NightVision& nv = level.Night();
    // FrameIndex picks from the direction between its two points: straight down gives the middle
    // frame 10, far to the left frame 0, far to the right frame 19.
    EXPECT_EQ(nv.FrameIndex(400, 200, 400, 500), 10);
    EXPECT_EQ(nv.FrameIndex(400, 200, -5000, 198), 0);
    EXPECT_EQ(nv.FrameIndex(400, 200, 5000, 198), 19);

    // Dark everywhere but the spot around the mouse.
    MemoryImage screen(800, 600);
    screen.Clear(0xFFFFFFFFu);
    Graphics g(&screen);
    level.SetMouse(600, 400);
    // Drawn over a white screen with the mouse at (600, 400): a far corner is darkened below 0xA0
    // in its low channel while the point under the mouse stays white.
    level.Night().Draw(g, 200, 150, 600, 400, 800, 600);
    EXPECT_LT(screen.GetPixel(10, 590) & 0xFF, 0xA0u);
    EXPECT_EQ(screen.GetPixel(600, 400), 0xFFFFFFFFu);
}

} // namespace
} // namespace Fen
