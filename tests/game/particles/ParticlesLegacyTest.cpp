// Legacy emitters: parameter files, lifetime and emission, motion along a moved segment,
// drawing from the sprite sheet, and the block pool they take their particles from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "framework/util/Random.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/ParticlePool.h"
#include "src/particles/Particles.h"
#include "src/particles/cGlobalParticles.h"
#include "src/particles/EffectHandle.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// A still, long-lived, opaque white particle stream: what each test changes is its own.
ParticleParams StillParams() {
    // Emission 100 per second against the tests' 0.01 s steps gives one birth per update. A 10 s
    // particle life outlasts each test's run of updates unless the test shortens it, and equal
    // start and end size and colour keep a particle unchanged as it ages.
    ParticleParams p;
    p.mBlend = ParticleParams::kBlendNormal;
    p.mEmission = 100;
    p.mLifetime = -1;
    p.mLifeMin = p.mLifeMax = 10;
    p.mSizeStart = p.mSizeEnd = 1;
    for (int c = 0; c < 4; ++c) p.mColourStart[c] = p.mColourEnd[c] = 1;
    return p;
}

// Builds an effect straight from the serialized bytes, with no file and no factory, so the
// parameters reach LoadParams through the same byte layout that a parameter file has.
std::unique_ptr<Particles> Legacy(const ParticleParams& params) {
    auto p = std::make_unique<Particles>();
    uint8_t bytes[ParticleParams::kSize];
    params.Write(bytes);
    p->LoadParams(bytes, sizeof bytes);
    return p;
}

// Follows the mNext chain from First(), so the result is in list order. The segment test takes the
// first 100 entries as the first update's births and the later entries as the next update's.
std::vector<const LegacyParticle*> List(const Particles& p) {
    std::vector<const LegacyParticle*> out;
    for (const LegacyParticle* q = p.First(); q; q = q->mNext) out.push_back(q);
    return out;
}

class ParticlesLegacyTest : public ::testing::Test {
protected:
    // A fixed seed makes the random spread of births repeat from run to run. The scratch folder
    // becomes the working folder because CreateParticles finds parameter files under
    // data/particles relative to it.
    void SetUp() override {
        SeedRandom(7);
        mOldCwd = fs::current_path();
        mRoot = fs::path(::testing::TempDir()) / "particles_legacy_test";
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "data" / "particles");
        fs::current_path(mRoot);
        // A 2 x 2 sheet of 8 x 8 cells: red, green / blue, white.
        mSheet.Create(16, 16);
        // The cell index is (y / 8) * 2 + x / 8, so frames are numbered row by row. Pixel (12, 3)
        // falls in cell 0 * 2 + 1 = 1, the green one, and frame 3 is the bottom-right white cell.
        const uint32_t cells[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) mSheet.SetPixel(x, y, cells[(y / 8) * 2 + x / 8]);
        mSheet.BitsChanged();
        // With two rows and two columns the sheet holds frames 0 to 3, so frame 9 in the drawing
        // test lies outside it.
        mSheet.mNumRows = mSheet.mNumCols = 2;
        // The sheet replaces the global IMAGE_PARTS for this test only, and TearDown puts the
        // saved pointer back.
        mOldParts = IMAGE_PARTS;
        IMAGE_PARTS = &mSheet;
    }
    void TearDown() override {
        IMAGE_PARTS = mOldParts;
        // The working folder is set back before the scratch folder is removed, so the folder being
        // deleted is not the current one.
        fs::current_path(mOldCwd);
        fs::remove_all(mRoot);
    }
    // Writes only the first size bytes of the serialized parameters, so a size below kSize makes a
    // short file. The name is used as the file name as it stands, and CreateParticles is given
    // that same name.
    void WriteParams(const std::string& name, const ParticleParams& p, size_t size = ParticleParams::kSize) {
        uint8_t bytes[ParticleParams::kSize];
        p.Write(bytes);
        std::ofstream(mRoot / "data" / "particles" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
    }

    fs::path mRoot, mOldCwd;
    MemoryImage mSheet;
    Image* mOldParts = nullptr;
};

// Bytes are checked at fixed offsets: the frame at 0, the emission as a 32-bit little-endian
// integer at 4 to 7 (0x01020304 is stored as 04 03 02 01), the relative flag at 28, and the alpha
// variation as a raw float at 124.
TEST_F(ParticlesLegacyTest, ParameterFilesComeFirstAndAreReadFieldByField) {
    ParticleParams p = StillParams();
    p.mFrame = 3;
    p.mEmission = 0x01020304;
    p.mRelative = 1;
    p.mColourEnd[3] = 0.25f;
    p.mAlphaVar = 0.5f;
    uint8_t bytes[ParticleParams::kSize];
    p.Write(bytes);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4], 0x04);  // little-endian at offset 4
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(bytes[28], 1);
    float alphaVar;
    // The value is copied out byte by byte instead of being read through a cast pointer, which
    // keeps the read free of alignment and aliasing trouble.
    std::memcpy(&alphaVar, bytes + 124, 4);
    EXPECT_EQ(alphaVar, 0.5f);

    WriteParams("bubbles", p);
    auto fx = CreateParticles("bubbles");
    ASSERT_TRUE(fx->IsLegacy());
    // IsLegacy is asserted first because this downcast is unchecked.
    const Particles& legacy = static_cast<const Particles&>(*fx);
    EXPECT_TRUE(legacy.IsLoaded());
    EXPECT_EQ(legacy.Params().mEmission, 0x01020304);
    EXPECT_EQ(legacy.Params().mColourEnd[3], 0.25f);
    EXPECT_EQ(legacy.Params().mAlphaVar, 0.5f);

    // A short file gives what it holds; the rest keeps the defaults, and the log says so.
    WriteParams("short", p, 92);
    testing::internal::CaptureStderr();
    auto shortFx = CreateParticles("short");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Particle parameter file is short: \"short\" (92 of 128 bytes)"),
              std::string::npos);
    // Cut at 92 bytes, the first colour component at 88 to 91 is read and the second, from 92 on,
    // is not. The defaults seen here are 0 for a colour component and 1 for both alphas, even
    // though the file was written with an end alpha of 0.25.
    const ParticleParams& q = static_cast<const Particles&>(*shortFx).Params();
    EXPECT_EQ(q.mColourStart[0], 1.0f);   // offset 88: inside
    EXPECT_EQ(q.mColourStart[1], 0.0f);   // offset 92: beyond, default
    EXPECT_EQ(q.mColourStart[3], 1.0f);
    EXPECT_EQ(q.mColourEnd[3], 1.0f);

    // A clone copies the parameters, and nothing of the particles or the emission.
    auto running = CreateParticles("bubbles");
    // Started and updated first, so the clone has a running emitter and live particles that it
    // could have copied.
    running->StartAt(10, 10);
    running->Update(0.1f);
    auto clone = CloneParticles(*running);
    const Particles& c = static_cast<const Particles&>(*clone);
    EXPECT_TRUE(c.IsLoaded());
    EXPECT_EQ(c.Params().mFrame, 3);
    // The clone holds no particles and has not begun emitting, although its source was running.
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Age(), Particles::kNotEmitting);
}

// The steady count is rate times life: 100 per second times 0.5 s gives 50 particles after 10 s of
// updates. After Stop, the particles already out still need their 0.5 s, which is 50 more updates,
// before Count reaches 0 and IsDone turns true.
TEST_F(ParticlesLegacyTest, LifetimeDecidesWhenEmissionStopsAndDoneFollowsTheLastParticle) {
    ParticleParams p = StillParams();
    p.mLifeMin = p.mLifeMax = 0.5f;
    {
        auto fx = Legacy(p);  // lifetime -1: until Stop
        fx->StartAt(0, 0);
        for (int i = 0; i < 1000; ++i) fx->Update(0.01f);
        EXPECT_NEAR(fx->Count(), 50, 1);
        EXPECT_FALSE(fx->IsDone());
        fx->Stop();
        fx->Update(0.01f);
        EXPECT_FALSE(fx->IsDone());
        for (int i = 0; i < 50; ++i) fx->Update(0.01f);
        EXPECT_EQ(fx->Count(), 0);
        EXPECT_TRUE(fx->IsDone());
    }
    {
        // A lifetime of 2 s at 0.01 s per update ends emission after about 200 updates, when Age
        // becomes kNotEmitting. The last particles then live 0.5 s more, about 50 updates.
        p.mLifetime = 2;
        auto fx = Legacy(p);
        fx->StartAt(0, 0);
        int updates = 0;
        while (fx->Age() != Particles::kNotEmitting) fx->Update(0.01f), ++updates;
        EXPECT_NEAR(updates, 200, 1);
        int more = 0;
        while (!fx->IsDone()) fx->Update(0.01f), ++more;
        EXPECT_NEAR(more, 50, 1);
    }
    {
        // Finish marks it stopped but lets emission go on: done only once emission ends.
        p.mLifetime = 0.2f;
        // Emission ends after 0.2 s and the last particles die 0.5 s later, both inside the 100
        // updates (1 s) that run before IsDone is checked.
        auto fx = Legacy(p);
        fx->StartAt(0, 0);
        fx->Update(0.01f);
        fx->Finish();
        EXPECT_FALSE(fx->IsDone());
        for (int i = 0; i < 100; ++i) fx->Update(0.01f);
        EXPECT_TRUE(fx->IsDone());
    }
}

TEST_F(ParticlesLegacyTest, BirthsSpreadAlongTheSegmentTheEmitterTravelled) {
    ParticleParams p = StillParams();
    p.mEmission = 10000;  // 100 particles per update
    // 10000 per second over one 0.01 s update gives 100 births.
    auto fx = Legacy(p);
    fx->StartAt(0, 0);
    // The emitter moves without carrying particles before the first update, so that update's
    // births are spread along the path from (0, 0) to (100, 50).
    fx->MoveTo(100, 50, false);
    fx->Update(0.01f);
    std::vector<const LegacyParticle*> born = List(*fx);
    ASSERT_EQ(born.size(), 100u);
    float minX = 1e9f, maxX = -1e9f;
    for (const LegacyParticle* q : born) {
        // On the segment from (0, 0) to (100, 50), give or take 2 pixels each way.
        float t = std::clamp(q->mX / 100.0f, 0.0f, 1.0f);
        // The tolerance is the 2-pixel birth spread plus 1 pixel of slack. t is clamped because a
        // birth near either end may lie just past it in x.
        EXPECT_NEAR(q->mY, 50 * t, 2 + 1.0f) << q->mX;
        minX = std::min(minX, q->mX);
        maxX = std::max(maxX, q->mX);
    }
    // Births near both ends show that the whole segment is covered, not only its end.
    EXPECT_LT(minX, 10);
    EXPECT_GT(maxX, 90);

    // Standing still, births stay at the place; following moves what is out.
    fx->Update(0.01f);
    std::vector<const LegacyParticle*> all = List(*fx);
    // Entries from index 100 on are the second update's births. The emitter has not moved since,
    // so they sit near (100, 50).
    for (size_t i = 100; i < all.size(); ++i) {
        EXPECT_NEAR(all[i]->mX, 100, 2);
        EXPECT_NEAR(all[i]->mY, 50, 2);
    }
    float x0 = all[0]->mX, y0 = all[0]->mY;
    // Carrying moves the existing particles by the emitter's shift, here (30, -10) from (100, 50)
    // to (130, 40). The next MoveTo, without carrying, leaves them where they are.
    fx->MoveTo(130, 40, true);
    EXPECT_FLOAT_EQ(all[0]->mX, x0 + 30);
    EXPECT_FLOAT_EQ(all[0]->mY, y0 - 10);
    fx->MoveTo(0, 0, false);
    EXPECT_FLOAT_EQ(all[0]->mX, x0 + 30);
}

TEST_F(ParticlesLegacyTest, MotionFollowsTheParameters) {
    ParticleParams p = StillParams();
    p.mEmission = 100;       // one particle on the first update
    p.mSpeedMin = p.mSpeedMax = 2;
    p.mDirection = 0;        // up the screen
    p.mGravityMin = p.mGravityMax = 100;
    p.mSizeStart = 1, p.mSizeEnd = 3;
    p.mColourEnd[0] = 0;
    auto fx = Legacy(p);
    fx->StartAt(0, 0);
    fx->Update(0.01f);
    // Stopped so that no second particle is born, which keeps First() on the particle being
    // measured.
    fx->Stop();
    ASSERT_EQ(fx->Count(), 1);
    const LegacyParticle* q = fx->First();
    EXPECT_NEAR(q->mVy, -2, 1e-4);
    EXPECT_NEAR(q->mVx, 0, 1e-4);
    // The start is read after the birth, since a birth may land up to 2 pixels from the emitter.
    float y0 = q->mY;
    fx->Update(0.01f);
    // Gravity adds 1 to the speed, then half the speed is the step.
    EXPECT_NEAR(q->mVy, -1, 1e-4);
    EXPECT_NEAR(q->mY, y0 - 0.5f, 1e-4);
    // Size and colour move from their start to their end values over the 10 s life. After 0.01 s
    // the size is 1 + (3 - 1) * 0.01 / 10 = 1.002 and red is 1 - 0.01 / 10 = 0.999.
    EXPECT_NEAR(q->mSize, 1 + 2 * 0.01f / 10, 1e-5);
    EXPECT_NEAR(q->mRed, 1 - 0.01f / 10, 1e-5);
}

// Frame 1 is the green cell. Red 0 times the white cell leaves green and blue, 0xFF00FFFF. Blend 0
// adds the blue cell to the dark red background, 0x800000 plus 0x0000FF. Frame 9 draws nothing, so
// the background stays.
TEST_F(ParticlesLegacyTest, DrawsCellsOfTheSheetInTheParticleColour) {
    struct Case {
        int16_t frame;
        int16_t blend;
        float red;
        uint32_t dest, expected;
    } cases[] = {
        {3, ParticleParams::kBlendNormal, 1, 0xFF000000u, 0xFFFFFFFFu},
        {1, ParticleParams::kBlendNormal, 1, 0xFF000000u, 0xFF00FF00u},
        {3, ParticleParams::kBlendNormal, 0, 0xFF000000u, 0xFF00FFFFu},  // colour tints the white cell
        {2, 0, 1, 0xFF800000u, 0xFF8000FFu},                              // additive
        {9, ParticleParams::kBlendNormal, 1, 0xFF000000u, 0xFF000000u},  // no such cell
    };
    for (const Case& c : cases) {
        ParticleParams p = StillParams();
        p.mFrame = c.frame;
        p.mBlend = c.blend;
        p.mColourStart[0] = p.mColourEnd[0] = c.red;
        p.mSizeStart = p.mSizeEnd = 2;  // 16 pixels
        auto fx = Legacy(p);
        fx->StartAt(20, 20);
        fx->Update(0.01f);
        MemoryImage screen(40, 40);
        screen.Clear(c.dest);
        Graphics g(&screen);
        g.UseBlend(DRAWMODE_NORMAL);
        fx->Draw(g);
        EXPECT_EQ(screen.GetPixel(20, 20), c.expected) << "frame " << c.frame;
        EXPECT_EQ(screen.GetPixel(20 + 12, 20), c.dest);  // 16 wide, born within 2 of its place
        // Draw leaves the draw mode and the colourize flag as the caller set them.
        EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
        EXPECT_FALSE(g.mColourizeImages);
    }
}

// LiveCount is read at the start because the pool is shared by every effect, so the counts below
// are taken relative to it.
TEST_F(ParticlesLegacyTest, ThePoolHandsOutBlocksAndKeepsOnlyOneWhenEmpty) {
    ParticlePool& pool = ParticlePool::Instance();
    const size_t live = pool.LiveCount();
    ParticleParams p = StillParams();
    p.mEmission = 100 * ParticlePool::kBlockSize;  // one block's worth per update
    // A life of 0.025 s keeps all three updates' births out when they are counted, and the five
    // updates after Stop (0.05 s) outlast it.
    p.mLifeMin = p.mLifeMax = 0.025f;
    auto fx = Legacy(p);
    fx->StartAt(0, 0);
    for (int i = 0; i < 3; ++i) fx->Update(0.01f);
    EXPECT_EQ(pool.LiveCount(), live + 3 * ParticlePool::kBlockSize);
    EXPECT_GE(pool.BlockCount(), 3u);
    fx->Stop();
    for (int i = 0; i < 5; ++i) fx->Update(0.01f);
    EXPECT_TRUE(fx->IsDone());
    EXPECT_EQ(pool.LiveCount(), live);
    // The pool can be expected to shrink to its one kept block only when no other particles were
    // out at the start.
    if (live == 0) {
        EXPECT_EQ(pool.BlockCount(), 1u);
    }

    // Particles still out go back to the pool with their effect.
    fx->Start();
    fx->Update(0.01f);
    fx.reset();
    EXPECT_EQ(pool.LiveCount(), live);
}

// A 0.1 s emission with 0.1 s particles is over well inside the 25 overlay updates below.
TEST_F(ParticlesLegacyTest, TheOverlayPlaysLegacyEffectsLikeAnyOther) {
    ParticleParams p = StillParams();
    p.mLifetime = 0.1f;
    p.mLifeMin = p.mLifeMax = 0.1f;
    WriteParams("puff", p);
    FreeParticleFiles();
    cGlobalParticles overlay;
    // The second argument makes the handle the overlay's own. b goes with its effect, while a
    // stays and is destroyed by hand at the end.
    EffectHandle* a = overlay.SpawnEffect("puff", false, false);
    EffectHandle* b = overlay.SpawnEffect("puff", true, false);
    EXPECT_EQ(overlay.PrototypeCount(), 1u);
    ASSERT_TRUE(a->mEffect->IsLegacy());
    a->StartAt(5, 5);
    overlay.UpdateSelf();
    // One overlay update gives one birth at 100 per second, which matches a 0.01 s step. b has not
    // been started and so has no particles.
    EXPECT_EQ(static_cast<Particles*>(a->mEffect)->Count(), 1);
    EXPECT_EQ(static_cast<Particles*>(b->mEffect)->Count(), 0);
    b->StartAt(5, 5);
    for (int i = 0; i < 25; ++i) overlay.UpdateSelf();
    EXPECT_EQ(overlay.LiveCount(), 0u);
    EXPECT_FALSE(a->IsAlive());
    overlay.DestroyHandle(a);
}

} // namespace
} // namespace Fen
