// Library effects (Particles2) and the particle overlay, over effect files written into a
// scratch data folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/files/PakBuilder.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/particles/Base64.h"
#include "platform/particles/Magic.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/Particles2.h"
#include "src/particles/Particles2_TextureManager.h"
#include "src/particles/cGlobalParticles.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// An image block of `frames` frames of w x h, each frame one colour.
std::string Image(const std::string& name, int w, int h, std::vector<uint32_t> colours) {
    // Frames lie side by side in one strip w * frames pixels wide, so pixel x takes colour x / w.
    // With w = 4 and two colours, x 0 to 3 get the first colour and x 4 to 7 the second. Each
    // pixel adds 4 bytes, lowest byte first, and the whole block is base64-encoded into the data
    // line.
    int frames = int(colours.size());
    std::vector<uint8_t> bytes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * frames; ++x) {
            uint32_t c = colours[size_t(x / w)];
            for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(c >> (8 * b)));
        }
    return "image " + name + " " + std::to_string(w) + " " + std::to_string(h) + " " +
           std::to_string(frames) + "\n data " + EncodeBase64(bytes.data(), bytes.size()) + "\nend\n";
}

// dot and glow differ only in intensive 1, which the colour test expects to add to the screen.
// stream sits in the water folder yet is spawned by its bare name. two_sets and same_sets both use
// the two-frame pair image, which the texture test expects them to share. lagging sets update_time
// 25 with interpolation 0, and the stepping test expects it at 25 ms after one 10 ms overlay
// update.
const std::string kEffects =
    "ptc 1\n" + Image("white", 4, 4, {0xFFFFFFFFu}) + Image("pair", 4, 4, {0xFFFF0000u, 0xFF00FF00u}) +
    // One still particle at the effect's place, red at alpha 128, 8 pixels wide.
    "emitter dot\n  duration 100\n  type t\n    image white\n    burst 1\n    life 500 500\n"
    "    size 0:8\n    colour 0:FF0000\n    alpha 0:128\n  end\nend\n"
    "emitter glow\n  duration 100\n  type t\n    image white\n    intensive 1\n    burst 1\n"
    "    life 500 500\n    size 0:8\n    colour 0:FF0000\n    alpha 0:128\n  end\nend\n"
    // A steady stream drifting right.
    "folder water\n"
    "  emitter stream\n    duration 1000\n    type t\n      image white\n      rate 0:100\n"
    "      life 300 300\n      speed 100 100\n      direction 90\n    end\n  end\n"
    "  emitter two_sets\n    type a\n      image white\n      burst 1\n    end\n"
    "    type b\n      image pair\n      burst 1\n    end\n  end\n"
    "  emitter same_sets\n    type a\n      image pair\n      burst 1\n    end\n  end\n"
    "  emitter lagging\n    interpolation 0\n    update_time 25\n    loop 2\n"
    "    type a\n      image white\n      rate 0:10\n    end\n  end\n"
    "end\n";

// A scratch program folder with data/effects.ptc, made the working folder.
class ParticlesTest : public ::testing::Test {
protected:
    // LoadParticleFiles reads data/effects.ptc relative to the working folder, so the folder is
    // changed before it is called.
    void SetUp() override {
        mOldCwd = fs::current_path();
        mRoot = fs::path(::testing::TempDir()) / "particles_test";
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "data");
        std::ofstream(mRoot / "data" / "effects.ptc") << kEffects;
        fs::current_path(mRoot);
        LoadParticleFiles();
    }
    void TearDown() override {
        // Effects and prototypes are cleared before the files they were made from are freed, and
        // the working folder is restored before the scratch folder is removed.
        mOverlay.ClearEffects();
        mOverlay.ClearPrototypes();
        FreeParticleFiles();
        fs::current_path(mOldCwd);
        fs::remove_all(mRoot);
    }
    // An unchecked downcast, valid only for handles whose effect is not legacy.
    static Particles2& Lib(EffectHandle* h) { return *static_cast<Particles2*>(h->mEffect); }
    // Screen positions of every live particle.
    static std::vector<std::pair<float, float>> Places(Particles2& p) {
        // Each particle's own coordinates plus the offsets passed with it give its place on
        // screen. The order is ForEachParticle's order, which the MoveTo test compares index by
        // index.
        std::vector<std::pair<float, float>> out;
        p.ForEachParticle([&](MagicParticle& q, float ox, float oy) { out.emplace_back(q.mX + ox, q.mY + oy); });
        return out;
    }

    fs::path mRoot, mOldCwd;
    // A local overlay, so each test starts with no prototypes or effects of its own; TearDown
    // empties it.
    cGlobalParticles mOverlay;
};

TEST_F(ParticlesTest, OnePrototypePerNameAndEveryCloneIndependent) {
    // a is not owned by the overlay and is destroyed by hand at the end. b is owned and goes when
    // TearDown clears the effects.
    EffectHandle* a = mOverlay.SpawnEffect("stream", false, false);
    EffectHandle* b = mOverlay.SpawnEffect("stream", true, false);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(mOverlay.PrototypeCount(), 1u);
    EXPECT_EQ(mOverlay.LiveCount(), 2u);
    // Both clones come from one prototype, yet each has its own emitter.
    ASSERT_NE(a->mEffect, b->mEffect);
    EXPECT_NE(Lib(a).GetEmitter(), Lib(b).GetEmitter());
    EXPECT_FALSE(a->mEffect->IsLegacy());

    // Spawned effects wait to be started; only the started one moves on.
    a->StartAt(10, 20);
    // 20 updates are 0.2 s at 100 per second, enough for the started stream to have particles
    // while b, never started, has none.
    for (int i = 0; i < 20; ++i) mOverlay.UpdateSelf();
    EXPECT_GT(Magic_GetParticlesCount(Lib(a).GetEmitter()), 0);
    EXPECT_EQ(Magic_GetParticlesCount(Lib(b).GetEmitter()), 0);
    EXPECT_FALSE(Lib(b).IsStarted());
    mOverlay.DestroyHandle(a);
}

TEST_F(ParticlesTest, TheOverlayStepsByAFixedHundredthAndDeletesWhatIsDone) {
    EffectHandle* h = mOverlay.SpawnEffect("stream", false, false);
    h->StartAt(0, 0);
    HM_EMITTER e = Lib(h).GetEmitter();
    // 37 overlay updates of 0.01 s put the emitter at 370 on its timeline, which counts in
    // milliseconds.
    for (int i = 0; i < 37; ++i) mOverlay.UpdateSelf();
    EXPECT_NEAR(Magic_GetPosition(e), 370.0, 1e-4);

    // An emitter that wants fixed steps gets them whatever the overlay's step.
    EffectHandle* lag = mOverlay.SpawnEffect("lagging", false, false);
    lag->StartAt(0, 0);
    // One 10 ms overlay update moves lagging to 25, because it advances in its own 25 ms steps.
    mOverlay.UpdateSelf();
    EXPECT_NEAR(Magic_GetPosition(Lib(lag).GetEmitter()), 25.0, 1e-6);

    // Even while disabled, the overlay still updates its effects: the stream moves from 370 to
    // 380.
    mOverlay.SetEnabled(false);
    mOverlay.UpdateSelf();
    EXPECT_NEAR(Magic_GetPosition(e), 380.0, 1e-4);
    mOverlay.SetEnabled(true);

    // The timeline ends at 1 s and the last particles 0.3 s later; then the overlay deletes
    // the effect and the handle it does not own stays, empty and harmless.
    int updates = 38;
    while (h->IsAlive() && updates < 1000) mOverlay.UpdateSelf(), ++updates;
    // Counting starts at 38, after the 37 steps and the disabled one. A 1 s timeline plus the 0.3
    // s particle life makes about 130 updates in all, and the cap of 1000 stops the loop if the
    // effect never dies.
    EXPECT_NEAR(updates, 130, 2);
    EXPECT_FALSE(h->IsAlive());
    // These calls on the emptied handle do not bring the effect back, because the live count stays
    // at 1.
    h->StartAt(1, 1);
    h->SetLoop(true);
    h->Advance(1);
    h->Stop();
    h->MoveTo(5, 5, true);
    EXPECT_EQ(mOverlay.LiveCount(), 1u);  // only "lagging" is left
    mOverlay.DestroyHandle(h);
    mOverlay.DestroyHandle(lag);
}

TEST_F(ParticlesTest, DestroyHandleLeavesTheEffectToRunOut) {
    EffectHandle* h = mOverlay.SpawnEffect("stream", false, false);
    h->SetLoop(true);
    h->StartAt(50, 50);
    // 200 updates are 2 s, twice the stream's 1 s duration, and looping keeps the effect alive.
    for (int i = 0; i < 200; ++i) mOverlay.UpdateSelf();
    EXPECT_EQ(mOverlay.LiveCount(), 1u);  // looping: it would never end by itself
    h->Stop();
    // Once stopped and released, the effect stays with the overlay. It is deleted after its
    // particles have died, not at DestroyHandle.
    mOverlay.DestroyHandle(h);
    int updates = 0;
    while (mOverlay.LiveCount() > 0 && updates < 1000) mOverlay.UpdateSelf(), ++updates;
    EXPECT_NEAR(updates, 30, 2);  // its last particles live 0.3 s

    // Handles owned by the overlay go with their effects; ClearEffects empties others.
    EffectHandle* owned = mOverlay.SpawnEffect("dot", true, false);
    EffectHandle* kept = mOverlay.SpawnEffect("dot", false, false);
    owned->StartAt(0, 0);
    kept->StartAt(0, 0);
    mOverlay.ClearEffects();
    EXPECT_EQ(mOverlay.LiveCount(), 0u);
    EXPECT_FALSE(kept->IsAlive());
    mOverlay.DestroyHandle(kept);
    // ClearEffects leaves the prototypes in place, so stream and dot both remain.
    EXPECT_EQ(mOverlay.PrototypeCount(), 1u + 1u);
}

TEST_F(ParticlesTest, DrawnByOwnerIsUpdatedButNeverDrawnByTheOverlay) {
    MemoryImage screen(64, 64);
    screen.Clear(0xFF000000u);
    Graphics g(&screen);
    // The third argument keeps the effect out of the overlay's drawing while the overlay still
    // updates it. Only Draw on the handle puts it on screen.
    EffectHandle* h = mOverlay.SpawnEffect("dot", false, true);
    h->StartAt(20, 20);
    mOverlay.UpdateSelf();
    mOverlay.DrawSelf(g);
    EXPECT_EQ(screen.GetPixel(20, 20), 0xFF000000u);
    h->Draw(g);  // the owner draws it
    EXPECT_NE(screen.GetPixel(20, 20), 0xFF000000u);

    // 60 updates are 0.6 s, which is dot's 100 ms duration plus its 500 ms particle life.
    for (int i = 0; i < 60; ++i) mOverlay.UpdateSelf();
    EXPECT_FALSE(h->IsAlive());  // deleted by the overlay all the same
    EXPECT_EQ(mOverlay.LiveCount(), 0u);
    mOverlay.DestroyHandle(h);
}

TEST_F(ParticlesTest, MoveToLeavesParticlesOrCarriesThemAlong) {
    auto fx = CreateParticles("stream");
    Particles2& p = static_cast<Particles2&>(*fx);
    p.StartAt(100, 100);
    // 20 updates of the stream started at (100, 100) give enough particles to compare.
    for (int i = 0; i < 20; ++i) p.Update(0.01f);
    auto before = Places(p);
    ASSERT_GT(before.size(), 5u);

    // Moving without carrying changes only where new particles come from, so every existing place
    // stays unchanged.
    p.MoveTo(300, 50, false);
    auto stayed = Places(p);
    ASSERT_EQ(stayed.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(stayed[i].first, before[i].first, 1e-3);
        EXPECT_NEAR(stayed[i].second, before[i].second, 1e-3);
    }
    p.Update(0.01f);  // new particles come from the new place
    auto after = Places(p);
    // The newest particle is last in the list. A speed of 100 pixels per second in direction 90
    // for one 0.01 s update takes it 1 pixel to the right of (300, 50).
    EXPECT_NEAR(after.back().first, 301, 0.5);
    EXPECT_NEAR(after.back().second, 50, 0.5);

    auto moved = Places(p);
    // Carrying shifts every particle by the move, which is (10, 20) from (300, 50) to (310, 70).
    p.MoveTo(310, 70, true);
    auto carried = Places(p);
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(carried[i].first, moved[i].first + 10, 1e-3);
        EXPECT_NEAR(carried[i].second, moved[i].second + 20, 1e-3);
    }
}

TEST_F(ParticlesTest, ParticleColourIsTheGraphicsColourTimesTheParticles) {
    struct Case {
        bool tint;
        Colour colour;
        int blend;
        uint32_t dest;
        const char* effect;
        uint32_t expected;  // at the effect's place
    } cases[] = {
        // 0x80FF0000 under opaque white: red at alpha 128 over black.
        {false, Colour(0, 0, 0), DRAWMODE_NORMAL, 0xFF000000u, "dot", 0xFF800000u},
        // Colourising with grey halves it again.
        {true, Colour(128, 128, 128, 255), DRAWMODE_NORMAL, 0xFF000000u, "dot", 0xFF400000u},
        // Cyan leaves no red at all.
        {true, Colour(0, 255, 255, 255), DRAWMODE_NORMAL, 0xFF000000u, "dot", 0xFF000000u},
        // Intensive types add to what is there.
        {false, Colour(0, 0, 0), DRAWMODE_NORMAL, 0xFF804020u, "glow", 0xFFFF4020u},
    };
    // In red: alpha 0x80 over black gives 0x80, the grey colour halves that to about 0x40, and
    // cyan has no red. glow adds about 0x80 to the existing 0x80, giving 0xFF, and leaves green
    // and blue as they were.
    for (const Case& c : cases) {
        MemoryImage screen(40, 40);
        screen.Clear(c.dest);
        Graphics g(&screen);
        g.UseTint(c.tint);
        g.UseColour(c.colour);
        g.Clip(0, 0, 5, 5);  // particles ignore a narrower clip
        auto fx = CreateParticles(c.effect);
        fx->StartAt(20, 20);
        fx->Update(0.01f);
        fx->Draw(g);
        // A tolerance of 2 per 8-bit channel allows for rounding in the blend, such as 128 * 128 /
        // 255.
        auto near = [](uint32_t a, uint32_t b) {
            for (int s = 0; s < 32; s += 8)
                if (std::abs(int((a >> s) & 255) - int((b >> s) & 255)) > 2) return false;
            return true;
        };
        EXPECT_TRUE(near(screen.GetPixel(20, 20), c.expected))
            << c.effect << std::hex << " got " << screen.GetPixel(20, 20) << " want " << c.expected;
        // 8 pixels wide about its place.
        EXPECT_EQ(screen.GetPixel(20 + 6, 20), c.dest) << c.effect;
        // 6 pixels out lies past the half-width of 4 on either axis.
        EXPECT_EQ(screen.GetPixel(20, 20 - 6), c.dest) << c.effect;
        // The drawing state is as it was.
        EXPECT_EQ(g.GetColour(), c.colour);
        EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 5, 5));
        EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
    }
}

TEST_F(ParticlesTest, EmittersShareTexturesOfTheSameFrames) {
    MemoryImage screen(32, 32);
    Graphics g(&screen);
    Particles2_TextureManager* textures = Particles2_TextureManager::Instance();
    ASSERT_NE(textures, nullptr);
    // two_sets uses the white image and the two-frame pair. pair's frames are expected in one 8 x
    // 4 texture, laid side by side as Image lays them, so (1, 1) lies in the red frame and (5, 1)
    // in the green one.
    auto two = CreateParticles("two_sets");
    two->StartAt(10, 10);
    two->Update(0.01f);
    two->Draw(g);
    EXPECT_EQ(textures->Count(), 2);  // "white" and the two frames of "pair" (an atlas)
    MemoryImage* atlas = nullptr;
    // Texture ids 1 and 2 are searched for the texture that is 8 pixels wide.
    for (int id = 1; id <= 2; ++id)
        if (textures->GetImage(id)->GetWidth() == 8) atlas = textures->GetImage(id);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetHeight(), 4);
    EXPECT_EQ(atlas->GetPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(atlas->GetPixel(5, 1), 0xFF00FF00u);

    auto same = CreateParticles("same_sets");
    same->StartAt(10, 10);
    same->Update(0.01f);
    same->Draw(g);
    two->Draw(g);
    // same_sets draws from the same pair frames, so no third texture appears.
    EXPECT_EQ(textures->Count(), 2);

    // Without the texture manager nothing is drawn, and nothing breaks.
    FreeParticleFiles();
    // After the files are freed, two still exists, and its Draw must leave the cleared screen
    // untouched.
    screen.Clear(0);
    two->Draw(g);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(screen.GetPixel(x, y), 0u);
}

TEST_F(ParticlesTest, StopLoopAndPreRun) {
    auto fx = CreateParticles("stream");
    HM_EMITTER e = static_cast<Particles2&>(*fx).GetEmitter();
    // Advance before Start runs the timeline ahead. 0.5 s at 100 per second with a 0.3 s life
    // leaves about 100 * 0.3 = 30 particles.
    fx->Advance(0.5f);
    EXPECT_NEAR(Magic_GetParticlesCount(e), 30, 2);  // a pre-run, even before the start
    EXPECT_FALSE(fx->IsDone());

    fx->SetLoop(true);
    fx->Start();
    // 500 updates are 5 s, far past the 1 s duration, and looping keeps the effect going.
    for (int i = 0; i < 500; ++i) fx->Update(0.01f);
    EXPECT_FALSE(fx->IsDone());
    fx->Stop();
    int updates = 0;
    while (!fx->IsDone() && updates < 1000) fx->Update(0.01f), ++updates;
    // After Stop the remaining particles need their 0.3 s, about 30 updates; the cap of 1000 ends
    // the loop if they never do.
    EXPECT_NEAR(updates, 30, 2);

    fx->Start();
    // Finish ends the effect at once, with no wait for particles, unlike the legacy effects.
    fx->Finish();
    EXPECT_TRUE(fx->IsDone());
}

TEST_F(ParticlesTest, UnknownNamesDrawNothingAndAreLogged) {
    testing::internal::CaptureStderr();
    // An unknown name still gives a handle. The handle takes calls and is no longer alive after
    // the first overlay update.
    EffectHandle* h = mOverlay.SpawnEffect("no_such_effect", false, false);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Particle effect not found: \"no_such_effect\""), std::string::npos) << log;
    ASSERT_NE(h, nullptr);
    h->SetLoop(true);
    h->StartAt(10, 10);
    MemoryImage screen(16, 16);
    Graphics g(&screen);
    mOverlay.DrawSelf(g);
    mOverlay.UpdateSelf();
    EXPECT_FALSE(h->IsAlive());
    mOverlay.DestroyHandle(h);

    // With no effect file at all.
    FreeParticleFiles();
    // With the files freed, CreateParticles logs and still returns an effect, for a known name and
    // for an empty one alike. That effect draws nothing and is done after one update.
    for (const char* name : {"stream", ""}) {
        testing::internal::CaptureStderr();
        auto fx = CreateParticles(name);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Particles not loaded"), std::string::npos);
        ASSERT_TRUE(fx);
        fx->StartAt(5, 5);
        fx->Draw(g);
        fx->Update(0.01f);
        EXPECT_TRUE(fx->IsDone());
    }
    // The screen stays all zero through every draw above.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(screen.GetPixel(x, y), 0u);
}

TEST_F(ParticlesTest, AGameRunningFromItsArchiveFindsTheEffectFileThere) {
    // An archive holding data\\archived.ptc, and no loose effect file.
    fs::create_directories(mRoot / "packed" / "data");
    std::ofstream(mRoot / "packed" / "data" / "archived.ptc")
        << "ptc 1\n" << Image("dot", 2, 2, {0xFFFFFFFFu}) << "emitter from_archive\n type t\n  image dot\n  burst 3\n end\nend\n";
    // The archive is built with data as the path prefix, so once mounted its entry sits under
    // data, where the effect file is looked for.
    ASSERT_TRUE(BuildPakFromFolder((mRoot / "packed" / "data").string(), (mRoot / "effects.pak").string(), "data"));
    ASSERT_TRUE(GamePakInterface().MountArchive((mRoot / "effects.pak").string()));
    // With the loose file removed, LoadParticleFiles can find the effect file only in the mounted
    // archive.
    fs::remove(mRoot / "data" / "effects.ptc");
    LoadParticleFiles();
    ASSERT_EQ(EmitterFiles().size(), 1u);
    auto fx = CreateParticles("from_archive");
    fx->StartAt(0, 0);
    fx->Update(0.01f);
    // burst 3 gives three particles on the first update.
    EXPECT_EQ(Magic_GetParticlesCount(static_cast<Particles2&>(*fx).GetEmitter()), 3);

    // Loose files win: with one in the data folder the archive is not looked at.
    std::ofstream(mRoot / "data" / "effects.ptc") << kEffects;
    // Reloaded with a loose file present, the archive's emitter is no longer found, and the log
    // says so.
    LoadParticleFiles();
    testing::internal::CaptureStderr();
    auto missing = CreateParticles("from_archive");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not found"), std::string::npos);
}

TEST_F(ParticlesTest, TheOverlayLiesOverLaterScreensAndLetsTheMouseThrough) {
    WidgetManager manager(nullptr, 200, 100);
    // The overlay joins the manager first, yet it is still the last child after board is added, so
    // it lies over the later screen.
    cGlobalParticles::AddToScreen(manager, 200, 100);
    cGlobalParticles& overlay = cGlobalParticles::Instance();
    Widget board;
    board.SetBounds(0, 0, 200, 100);
    manager.AddChild(&board);
    EXPECT_EQ(manager.mChildren.back(), &overlay);
    // WidgetAt at a point inside both widgets returns board, so the overlay does not take the
    // mouse.
    EXPECT_EQ(manager.WidgetAt(50, 50), &board);
    EXPECT_NE(FirstEmitterFile(), nullptr);

    EffectHandle* h = overlay.SpawnEffect("dot", true, false);
    h->StartAt(5, 5);
    // RemoveFromScreen empties the overlay of effects and prototypes and frees the effect files.
    cGlobalParticles::RemoveFromScreen(manager);
    EXPECT_EQ(overlay.LiveCount(), 0u);
    EXPECT_EQ(overlay.PrototypeCount(), 0u);
    EXPECT_EQ(FirstEmitterFile(), nullptr);
    EXPECT_FALSE(manager.HasChild(&overlay));
    manager.RemoveChild(&board);
}

} // namespace
} // namespace Fen
