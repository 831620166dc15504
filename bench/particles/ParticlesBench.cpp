// One frame of particles: 2,000 live particles updated by one 10 ms step and drawn onto a
// 1024 x 768 screen, for a library effect and for a legacy emitter. The budget is 2 ms.
// --level=scalar|avx2|avx512 caps the processor level of the renderer's kernels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/SpanKernels.h"
#include "src/ui/GameResources.h"
#include "platform/particles/Base64.h"
#include "platform/particles/Magic.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/Particles.h"
#include "src/particles/Particles2.h"

namespace fs = std::filesystem;
using namespace Fen;

namespace {

constexpr int kLive = 2000;

// A soft 16 x 16 puff.
std::string PuffImage() {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            float t = 1 - (dx * dx + dy * dy) / 64;
            uint32_t a = t > 0 ? uint32_t(255 * t * t) : 0;
            uint32_t c = (a << 24) | 0xFFFFFF;
            for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(c >> (8 * b)));
        }
    return "image puff 16 16\n data " + EncodeBase64(bytes.data(), bytes.size()) + "\nend\n";
}

// A program folder with one effect file: emitters "swarm6" to "swarm24" of
// 2,000 particles a second living one second, spread over the screen, about that many
// pixels wide, turning and fading.
struct BenchFolder {
    fs::path mRoot;
    BenchFolder() {
        mRoot = fs::temp_directory_path() / ("fen_particles_bench_" + std::to_string(::getpid()));
        fs::create_directories(mRoot / "data");
        std::ofstream out(mRoot / "data" / "bench.ptc");
        out << "ptc 1\n" << PuffImage();
        for (int size : {6, 12, 16, 24})
            out << "emitter swarm" << size << "\n  loop 2\n  type t\n    image puff\n    rate 0:" << kLive
                << "\n    area 900 600\n    life 1000 1000\n    speed 10 40\n    spread 360\n"
                << "    gravity 0 20\n    size 0:" << size << " 1:" << size + 2 << "\n"
                << "    colour 0:A0D0FF 1:FFFFFF\n    alpha 0:255 1:0\n    spin -90 90\n  end\nend\n";
        out.close();
        fs::current_path(mRoot);
        LoadParticleFiles();
    }
    ~BenchFolder() {
        FreeParticleFiles();
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void LibraryFrame(benchmark::State& state) {
    Folder();
    std::unique_ptr<ParticlesCommon> fx = CreateParticles("swarm" + std::to_string(state.range(1)));
    fx->StartAt(512, 384);
    fx->Advance(1.5f);  // steady state
    MemoryImage screen(1024, 768);
    screen.Clear(0xFF2F7FA0u);
    Graphics g(&screen);
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        fx->Update(0.01f);
        if (draw) fx->Draw(g);
    }
    state.counters["particles"] = Magic_GetParticlesCount(static_cast<Particles2&>(*fx).GetEmitter());
}
BENCHMARK(LibraryFrame)
    ->ArgsProduct({{0, 1}, {6, 12, 16, 24}})
    ->ArgNames({"draw", "px"})
    ->Unit(benchmark::kMicrosecond);

void LegacyFrame(benchmark::State& state) {
    // The sprite sheet's grid: 8 x 4 cells of 32 pixels, a soft round cell 0.
    MemoryImage sheet(256, 128);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            float t = 1 - (dx * dx + dy * dy) / 256;
            sheet.SetPixel(x, y, t > 0 ? (uint32_t(255 * t) << 24) | 0xFFFFFF : 0);
        }
    sheet.BitsChanged();
    sheet.mNumCols = 8;
    sheet.mNumRows = 4;
    Particles fx;
    fx.SetImage(&sheet);
    ParticleParams& p = fx.Params();
    p.mBlend = ParticleParams::kBlendNormal;
    p.mEmission = kLive;
    p.mLifetime = -1;
    p.mLifeMin = p.mLifeMax = 1;
    p.mSpread = 6.2831853f;
    p.mSpeedMin = 0.5f, p.mSpeedMax = 4;
    // Cells of 32 pixels drawn about state.range(1) pixels wide.
    p.mSizeStart = float(state.range(1)) / 32, p.mSizeEnd = float(state.range(1) + 2) / 32;
    p.mSpinStart = 0, p.mSpinEnd = 3;
    for (int c = 0; c < 3; ++c) p.mColourStart[c] = p.mColourEnd[c] = 0.9f;
    p.mColourStart[3] = 1, p.mColourEnd[3] = 0;
    fx.StartAt(512, 384);
    for (int i = 0; i < 150; ++i) fx.Update(0.01f);  // steady state
    MemoryImage screen(1024, 768);
    screen.Clear(0xFF2F7FA0u);
    Graphics g(&screen);
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        fx.Update(0.01f);
        if (draw) fx.Draw(g);
    }
    state.counters["particles"] = fx.Count();
}
BENCHMARK(LegacyFrame)
    ->ArgsProduct({{0, 1}, {6, 12, 16, 24}})
    ->ArgNames({"draw", "px"})
    ->Unit(benchmark::kMicrosecond);

// The renderer alone: 2,000 tinted matrix blits of the 16 x 16 puff turned and scaled to
// about that many pixels, at sub-pixel positions over the screen, normal or additive.
void SpriteBlits(benchmark::State& state) {
    MemoryImage puff(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
            float t = 1 - (dx * dx + dy * dy) / 64;
            puff.SetPixel(x, y, t > 0 ? (uint32_t(255 * t * t) << 24) | 0xFFFFFF : 0);
        }
    puff.BitsChanged();
    std::mt19937 rng(1);
    auto uniform = [&](double a, double b) { return a + (b - a) * double(rng()) / 4294967295.0; };
    std::vector<Matrix3> forms(kLive);
    std::vector<Colour> colours(kLive);
    for (int i = 0; i < kLive; ++i) {
        forms[i] = Matrix3::Scale(double(state.range(0)) / 16, double(state.range(0)) / 16);
        forms[i].Then(Matrix3::Rotation(uniform(0, 6.2831853)));
        forms[i].Then(Matrix3::Translation(uniform(60, 960), uniform(80, 690)));
        colours[i] = Colour(160 + int(rng() % 96), 208 + int(rng() % 48), 255, int(rng() % 256));
    }
    MemoryImage screen(1024, 768);
    screen.Clear(0xFF2F7FA0u);
    Graphics g(&screen);
    g.UseTint(true);
    g.UseBlend(state.range(1) ? DRAWMODE_ADDITIVE : DRAWMODE_NORMAL);
    for (auto _ : state)
        for (int i = 0; i < kLive; ++i) {
            g.UseColour(colours[i]);
            g.BlitMatrix(&puff, forms[i]);
        }
}
BENCHMARK(SpriteBlits)
    ->ArgsProduct({{6, 12, 16, 24}, {0, 1}})
    ->ArgNames({"px", "additive"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--level=", 8) != 0) continue;
        const char* level = argv[i] + 8;
        Fen::SetCpuLevel(std::strcmp(level, "scalar") == 0 ? Fen::CpuLevel::Scalar
                         : std::strcmp(level, "avx2") == 0 ? Fen::CpuLevel::Avx2
                                                           : Fen::CpuLevel::Avx512);
        // Hide the option from the benchmark library.
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
