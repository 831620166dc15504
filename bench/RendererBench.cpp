// fenbench: the software renderer against pixman doing the same operations on the same
// pixels, next to a plain copy of the frame. Megapixels per second as counters, or with
// --summary one line per operation:  NAME ours=NS pixman=NS memcpy=NS  (nanoseconds per
// pixel, median of several runs). --compare prints how far the two pictures are apart;
// --level=scalar|avx2|avx512 caps the processor level of our kernels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchScene.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {
namespace {

BenchScene& Scene() {
    static BenchScene scene;
    return scene;
}

void Report(benchmark::State& state, double pixels) {
    state.counters["MP/s"] = benchmark::Counter(pixels * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void RegisterAll() {
    for (const BenchOperation& op : Scene().Operations()) {
        const BenchOperation* p = &op;
        benchmark::RegisterBenchmark((op.mName + "/ours").c_str(), [p](benchmark::State& state) {
            for (auto _ : state) p->mOurs();
            Report(state, p->mPixels);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((op.mName + "/pixman").c_str(), [p](benchmark::State& state) {
            for (auto _ : state) p->mPixman();
            Report(state, p->mPixels);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("frame/memcpy", [](benchmark::State& state) {
        for (auto _ : state) Scene().CopyFrame();
        Report(state, Scene().FramePixels());
    })->Unit(benchmark::kMicrosecond);
}

// Nanoseconds per pixel: the median over runs of batches lasting about 20 ms each.
template <class F>
double Measure(F&& f, double pixels, int runs = 9) {
    using Clock = std::chrono::steady_clock;
    f();  // warm caches and lazily built data
    int batch = 1;
    for (;;) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) f();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (s > 0.02 || batch > (1 << 20)) break;
        batch *= 2;
    }
    std::vector<double> results;
    for (int r = 0; r < runs; ++r) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) f();
        double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        results.push_back(ns / (batch * pixels));
    }
    std::nth_element(results.begin(), results.begin() + runs / 2, results.end());
    return results[size_t(runs / 2)];
}

int Summary() {
    BenchScene& scene = Scene();
    for (const BenchOperation& op : scene.Operations()) {
        double ours = Measure(op.mOurs, op.mPixels);
        double pixman = Measure(op.mPixman, op.mPixels);
        double copy = Measure([&] { scene.CopyFrame(); }, scene.FramePixels());
        std::printf("%s ours=%.4f pixman=%.4f memcpy=%.4f\n", op.mName.c_str(), ours, pixman, copy);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace
} // namespace Fen

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--level=", 8) == 0) {
            const char* level = argv[i] + 8;
            Fen::SetCpuLevel(std::strcmp(level, "scalar") == 0 ? Fen::CpuLevel::Scalar
                             : std::strcmp(level, "avx2") == 0 ? Fen::CpuLevel::Avx2
                                                               : Fen::CpuLevel::Avx512);
            // Hide the option from the benchmark library.
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            --i;
            continue;
        }
        if (std::strcmp(argv[i], "--summary") == 0) return Fen::Summary();
        if (std::strcmp(argv[i], "--compare") == 0) {
            Fen::Scene().Compare();
            return 0;
        }
    }
    Fen::RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
