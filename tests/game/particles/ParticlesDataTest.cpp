// The built effects: every effect name the game uses plays from the program's data folder,
// on the path it was made for, without a word in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/ParticlesCommon.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

class ParticlesDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        mOldCwd = fs::current_path();
        fs::current_path(FEN_BIN_DIR);
        // The sprite sheet of the legacy effects when the pictures are built; a plain white
        // sheet of the same grid otherwise (what is checked here is the effects' data).
        mParts.reset(LoadImageFile("data/images/parts", true));
        if (!mParts) {
            mParts = std::make_unique<MemoryImage>(256, 128);
            mParts->Clear(0xFFFFFFFFu);
        }
        mParts->mNumCols = 8;
        mParts->mNumRows = 4;
        mOldParts = IMAGE_PARTS;
        IMAGE_PARTS = mParts.get();
        LoadParticleFiles();
    }
    void TearDown() override {
        FreeParticleFiles();
        IMAGE_PARTS = mOldParts;
        fs::current_path(mOldCwd);
    }
    // Pixels that differ between two images inside a rectangle.
    static int Changed(const MemoryImage& a, const MemoryImage& b, const Rect& r) {
        int n = 0;
        for (int y = r.mY; y < r.Bottom(); ++y)
            for (int x = r.mX; x < r.Right(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
        return n;
    }
    static MemoryImage River() {
        MemoryImage img(1024, 768);
        img.Clear(0xFF2F7FA0u);
        return img;
    }

    fs::path mOldCwd;
    std::unique_ptr<MemoryImage> mParts;
    Image* mOldParts = nullptr;
};

TEST_F(ParticlesDataTest, EveryEffectTheGameNamesPlays) {
    ASSERT_EQ(EmitterFiles().size(), 1u) << "one effect file serves every name";
    struct Case {
        const char* name;
        bool legacy;
        bool loops;  // never ends by itself
    } cases[] = {
        {"mut_1", false, true},     {"mut_2", false, true},      {"mut_3", false, true},
        {"mut_4", false, true},     {"Garpun", false, false},    {"net", false, true},
        {"bubble2", true, false},   {"fireworks", false, false}, {"enemy.psi", true, false},
        {"vol", false, true},       {"oil_drip", true, true},    {"oil_slick", false, true},
        {"sparkle", false, true},   {"glow_green", false, true}, {"exhaust", true, true},
    };
    const MemoryImage river = River();
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        std::unique_ptr<ParticlesCommon> fx = CreateParticles(c.name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(fx->IsLegacy(), c.legacy) << c.name;
        fx->StartAt(512, 500);
        // Drawn over one another a few times in its first second (the sparse ones may be
        // empty at any one moment).
        MemoryImage screen = river;
        Graphics g(&screen);
        for (int i = 1; i <= 100; ++i) {
            fx->Update(0.01f);
            if (i % 20 == 0) fx->Draw(g);
        }
        EXPECT_GT(Changed(screen, river, Rect(0, 0, 1024, 768)), 20) << c.name << " shows nothing";

        int updates = 100;
        while (!fx->IsDone() && updates < 1000) fx->Update(0.01f), ++updates;
        if (c.loops) EXPECT_FALSE(fx->IsDone()) << c.name << " should go on";
        else EXPECT_LT(updates, 200) << c.name << " should be over within 2 s";
    }
}

TEST_F(ParticlesDataTest, TheMainMenuWaterfallMovesFromSecondToSecond) {
    std::unique_ptr<ParticlesCommon> vol = StartParticles("vol", 630, 270, true);
    const MemoryImage river = River();
    MemoryImage shots[2] = {river, river};
    for (MemoryImage& shot : shots) {
        for (int i = 0; i < 100; ++i) vol->Update(0.01f);
        Graphics g(&shot);
        vol->Draw(g);
    }
    const Rect around(630 - 80, 270 - 20, 160, 160);
    EXPECT_GT(Changed(shots[0], river, around), 200);
    EXPECT_GT(Changed(shots[0], shots[1], around), 200);
    // Nothing far from the waterfall.
    EXPECT_EQ(Changed(shots[1], river, Rect(0, 0, 400, 768)), 0);
}

} // namespace
} // namespace Fen
