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
#include <functional>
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
    state.counters["Mpixels"] = benchmark::Counter(pixels * double(state.iterations()) / 1e6,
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

// How many calls of f take about 20 ms (after one call to warm caches and lazy data).
int BatchFor(const std::function<void()>& f) {
    using Clock = std::chrono::steady_clock;
    f();
    for (int batch = 1;; batch *= 2) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) f();
        if (std::chrono::duration<double>(Clock::now() - t0).count() > 0.02 || batch >= (1 << 20))
            return batch;
    }
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Nanoseconds per pixel of each contender: the median over rounds in which every contender
// runs one batch in turn, so that a busy machine slows all of them alike.
std::vector<double> Race(const std::vector<std::function<void()>>& contenders,
                         const std::vector<double>& pixels, int rounds = 15) {
    using Clock = std::chrono::steady_clock;
    std::vector<int> batches;
    for (const auto& f : contenders) batches.push_back(BatchFor(f));
    std::vector<std::vector<double>> results(contenders.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t c = 0; c < contenders.size(); ++c) {
            auto t0 = Clock::now();
            for (int i = 0; i < batches[c]; ++i) contenders[c]();
            double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            results[c].push_back(ns / (batches[c] * pixels[c]));
        }
    std::vector<double> medians;
    for (auto& r : results) medians.push_back(Median(r));
    return medians;
}

int Summary() {
    BenchScene& scene = Scene();
    std::function<void()> copy = [&] { scene.CopyFrame(); };
    for (const BenchOperation& op : scene.Operations()) {
        std::vector<double> ns = Race({op.mOurs, op.mPixman, copy},
                                      {op.mPixels, op.mPixels, scene.FramePixels()});
        std::printf("%s ours=%.4f pixman=%.4f memcpy=%.4f\n", op.mName.c_str(), ns[0], ns[1], ns[2]);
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
