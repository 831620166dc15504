// What mixing costs: one second of audio with 32 sound channels playing (at assorted
// pitches) and two music streams (Ogg Vorbis and a tracker module) decoding as they play.
// "core_%" is the share of one core the mixing takes in real time (under 5 is the budget).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/sound/AudioMixer.h"
#include "framework/sound/SampleVoice.h"
#include "framework/sound/SoundDecoder.h"
#include "framework/sound/StreamVoice.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFixture(const char* name) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../tests/fixtures/sound" / name;
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A four-channel module: a looped square wave, a new note on every channel every 4 rows.
Bytes MakeModule() {
    Bytes b(20, 0);
    for (int i = 0; i < 31; ++i) {
        Bytes h(30, 0);
        if (i == 0) {
            h[23] = 32, h[25] = 48, h[29] = 32;  // 64 bytes, volume 48, looped whole
        } else {
            h[29] = 1;
        }
        b.insert(b.end(), h.begin(), h.end());
    }
    b.push_back(1);
    b.push_back(127);
    b.resize(b.size() + 128, 0);
    for (char c : std::string("M.K.")) b.push_back(uint8_t(c));
    const int periods[] = {428, 381, 339, 320, 285, 254, 226, 214};
    for (int row = 0; row < 64; ++row)
        for (int ch = 0; ch < 4; ++ch) {
            const int p = periods[(row / 4 + ch * 3) % 8];
            const bool note = row % 4 == 0;
            b.push_back(note ? uint8_t(p >> 8) : 0);
            b.push_back(note ? uint8_t(p & 0xFF) : 0);
            b.push_back(note ? 0x10 : 0);
            b.push_back(0);
        }
    for (int i = 0; i < 64; ++i) b.push_back(i < 32 ? 0x30 : 0xD0);
    return b;
}

std::shared_ptr<Fen::SoundBuffer> Tone(double hz) {
    auto b = std::make_shared<Fen::SoundBuffer>();
    b->rate = 44100;
    b->channels = 1;
    for (int i = 0; i < 44100; ++i) b->samples.push_back(0.1f * float(std::sin(2 * M_PI * hz * i / 44100)));
    return b;
}

struct Scene {
    Fen::AudioMixer mixer;
    std::vector<std::unique_ptr<Fen::SampleVoice>> sounds;
    std::vector<std::unique_ptr<Fen::StreamVoice>> streams;

    Scene(int channels, bool ogg, bool module) {
        for (int i = 0; i < channels; ++i) {
            auto v = std::make_unique<Fen::SampleVoice>(mixer, Tone(200.0 + 20 * i));
            v->SetFrequency(44100.0 * std::pow(1.0594630943592953, (i % 7) - 3));  // mostly resampled
            v->SetGains(0.5f, 0.4f);
            v->Play(true);
            sounds.push_back(std::move(v));
        }
        std::string error;
        if (ogg) AddStream(Fen::SoundFormat::Ogg, ReadFixture("tone.ogg"));
        if (module) AddStream(Fen::SoundFormat::Module, MakeModule());
    }

    void AddStream(Fen::SoundFormat format, const Bytes& bytes) {
        std::string error;
        auto source = Fen::OpenPcmSource(format, std::make_shared<const Bytes>(bytes), error);
        if (!source) {
            std::fprintf(stderr, "can't open %s stream: %s\n", Fen::SoundFormatName(format), error.c_str());
            std::exit(1);
        }
        auto v = std::make_unique<Fen::StreamVoice>(mixer, std::move(source));
        v->SetGains(0.5f, 0.5f);
        v->Play(0.0, true);
        streams.push_back(std::move(v));
    }
};

void MixOneSecond(benchmark::State& state, int channels, bool ogg, bool module) {
    Scene scene(channels, ogg, module);
    std::vector<float> out(1024 * 2);
    double busy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The device asks for 1024 frames at a time.
        for (int done = 0; done < 44100; done += 1024)
            scene.mixer.Mix(out.data(), std::min(1024, 44100 - done));
        benchmark::DoNotOptimize(out.data());
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One second of audio per iteration: seconds of work per second of sound, in percent.
    state.counters["core_%"] = benchmark::Counter(100.0 * busy / double(state.iterations()));
}

void BM_Mix32ChannelsAndTwoStreams(benchmark::State& state) { MixOneSecond(state, 32, true, true); }
void BM_Mix32Channels(benchmark::State& state) { MixOneSecond(state, 32, false, false); }
void BM_MixOggStream(benchmark::State& state) { MixOneSecond(state, 0, true, false); }
void BM_MixModuleStream(benchmark::State& state) { MixOneSecond(state, 0, false, true); }

BENCHMARK(BM_Mix32ChannelsAndTwoStreams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32Channels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOggStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixModuleStream)->Unit(benchmark::kMillisecond);

} // namespace
