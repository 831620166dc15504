#pragma once
// Small sound files made byte by byte, a mixer on a recording device, a fake clock and
// level measurements for the sound tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/AudioMixer.h"
#include "framework/sound/SilentAudioDevice.h"
#include "platform/Clock.h"

namespace Fen::SoundTest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutBE16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
inline void PutBE32(Bytes& b, uint32_t v) {
    PutBE16(b, v >> 16);
    PutBE16(b, v & 0xFFFF);
}
inline void PutText(Bytes& b, const char* text) {
    for (const char* p = text; *p; ++p) b.push_back(uint8_t(*p));
}

// A RIFF WAVE file: 16-bit PCM, or 32-bit float when `asFloat`.
inline Bytes MakeWav(int rate, int channels, const std::vector<float>& interleaved, bool asFloat = false) {
    const uint32_t bytesPerSample = asFloat ? 4 : 2;
    const uint32_t dataSize = uint32_t(interleaved.size()) * bytesPerSample;
    Bytes b;
    PutText(b, "RIFF");
    Put32(b, 36 + dataSize);
    PutText(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, asFloat ? 3 : 1);
    Put16(b, uint32_t(channels));
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate) * uint32_t(channels) * bytesPerSample);
    Put16(b, uint32_t(channels) * bytesPerSample);
    Put16(b, bytesPerSample * 8);
    PutText(b, "data");
    Put32(b, dataSize);
    for (float s : interleaved) {
        if (asFloat) {
            uint32_t bits;
            std::memcpy(&bits, &s, 4);
            Put32(b, bits);
        } else {
            Put16(b, uint32_t(uint16_t(int16_t(std::lround(s * 32767.0f)))));
        }
    }
    return b;
}

// One chunk of a hand-made RIFF file: its header may claim another length than the body
// has, and the pad byte after an odd body may be left out, as some writers do.
struct Chunk {
    std::string id;
    Bytes body;
    int64_t claimed = -1;  // the length in its header; -1: the body's own
    bool pad = true;
};

// "RIFF" + size + "WAVE" + the chunks; the RIFF size is the true one unless given.
inline Bytes MakeRiff(const std::vector<Chunk>& chunks, int64_t riffSize = -1) {
    Bytes b;
    PutText(b, "RIFF");
    Put32(b, 0);
    PutText(b, "WAVE");
    for (const Chunk& c : chunks) {
        PutText(b, c.id.c_str());
        Put32(b, uint32_t(c.claimed < 0 ? int64_t(c.body.size()) : c.claimed));
        b.insert(b.end(), c.body.begin(), c.body.end());
        if ((c.body.size() & 1) && c.pad) b.push_back(0);
    }
    const uint32_t size = uint32_t(riffSize < 0 ? int64_t(b.size() - 8) : riffSize);
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(size >> (8 * i));
    return b;
}

// A "fmt " chunk; the block size is the frame size unless given, `extra` follows the 16
// bytes every form has.
inline Chunk FmtChunk(uint16_t tag, int channels, int rate, int bits, int blockAlign = 0, const Bytes& extra = {}) {
    if (blockAlign == 0) blockAlign = channels * ((bits + 7) / 8);
    Chunk c{"fmt ", {}};
    Put16(c.body, tag);
    Put16(c.body, uint32_t(channels));
    Put32(c.body, uint32_t(rate));
    Put32(c.body, uint32_t(rate) * uint32_t(blockAlign));
    Put16(c.body, uint32_t(blockAlign));
    Put16(c.body, uint32_t(bits));
    c.body.insert(c.body.end(), extra.begin(), extra.end());
    return c;
}

// `frames` frames of one constant value on each side: levels in the mix are then exact.
inline std::vector<float> Constant(int frames, float left, float right, int channels = 2) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(left);
        if (channels == 2) s.push_back(right);
    }
    return s;
}

inline std::vector<float> Sine(int frames, int rate, double hz, float amplitude) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.push_back(amplitude * float(std::sin(2 * M_PI * hz * i / rate)));
    return s;
}

// A Sun audio file with the given encoding and raw big-endian sample bytes.
inline Bytes MakeAu(uint32_t encoding, int rate, int channels, const Bytes& data, bool sizeKnown = true) {
    Bytes b;
    PutText(b, ".snd");
    PutBE32(b, 24);
    PutBE32(b, sizeKnown ? uint32_t(data.size()) : 0xFFFFFFFFu);
    PutBE32(b, encoding);
    PutBE32(b, uint32_t(rate));
    PutBE32(b, uint32_t(channels));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A four-channel tracker module: one looped square-wave sample, a chord on the first row
// and a pattern break after `rows` rows (2 seconds for 16 rows at the default tempo).
inline Bytes MakeMod(int rows = 16) {
    Bytes b(20, 0);
    std::memcpy(b.data(), "fen test", 8);
    for (int i = 0; i < 31; ++i) {
        Bytes header(30, 0);
        if (i == 0) {
            std::memcpy(header.data(), "square", 6);
            header[22] = 0, header[23] = 16;  // length 16 words
            header[25] = 40;                  // volume
            header[26] = 0, header[27] = 0;   // loop start
            header[28] = 0, header[29] = 16;  // loop length 16 words
        } else {
            header[29] = 1;  // no loop
        }
        b.insert(b.end(), header.begin(), header.end());
    }
    b.push_back(1);    // song length
    b.push_back(127);
    Bytes orders(128, 0);
    b.insert(b.end(), orders.begin(), orders.end());
    PutText(b, "M.K.");
    const int periods[3] = {428, 339, 285};
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            uint8_t cell[4] = {0, 0, 0, 0};
            if (row == 0 && ch < 3) {
                cell[0] = uint8_t((periods[ch] >> 8) & 0x0F);
                cell[1] = uint8_t(periods[ch] & 0xFF);
                cell[2] = 1 << 4;  // sample 1
            }
            if (row == rows - 1 && ch == 3) cell[2] = 0x0D;  // pattern break
            b.insert(b.end(), cell, cell + 4);
        }
    }
    for (int i = 0; i < 32; ++i) b.push_back(i < 16 ? 0x40 : 0xC0);
    return b;
}

inline Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FEN_FIXTURES_DIR) + "/sound/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::shared_ptr<const Bytes> Shared(const Bytes& b) { return std::make_shared<const Bytes>(b); }

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mPath = std::filesystem::temp_directory_path() /
                ("fen-sound-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() { std::filesystem::remove_all(mPath); }
    // Writes the file and answers its full path.
    std::string Write(const std::string& name, const Bytes& bytes) const {
        const std::string path = (mPath / name).string();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::string Path(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

class FakeClock : public Clock {
public:
    uint32_t Ticks() override { return mNow; }
    int64_t Counter() override { return int64_t(mNow) * 1000; }
    int64_t CounterFrequency() override { return 1000000; }
    void Sleep(int ms) override { mNow += uint32_t(ms); }
    uint32_t mNow = 0;
};

// The mixer on a device that records what it pulls.
struct MixerRig {
    MixerRig() : mixer(std::make_shared<AudioMixer>()) {
        auto owned = std::make_unique<SilentAudioDevice>();
        device = owned.get();
        std::string error;
        EXPECT_TRUE(mixer->Open(std::move(owned), error)) << error;
    }
    // Pulls `frames` frames and answers them.
    std::vector<float> Render(int frames) {
        device->ClearRecording();
        device->Render(frames);
        return device->Recorded();
    }
    std::shared_ptr<AudioMixer> mixer;
    SilentAudioDevice* device = nullptr;
};

struct Level {
    double left = 0, right = 0;
};

// Mean absolute level of each side over frames [from, to).
inline Level MeanLevel(const std::vector<float>& stereo, size_t from, size_t to) {
    Level l;
    to = std::min(to, stereo.size() / 2);
    if (to <= from) return l;
    for (size_t i = from; i < to; ++i) {
        l.left += std::fabs(stereo[2 * i]);
        l.right += std::fabs(stereo[2 * i + 1]);
    }
    l.left /= double(to - from);
    l.right /= double(to - from);
    return l;
}

// Frames with any sound on either side.
inline size_t AudibleFrames(const std::vector<float>& stereo) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2)
        if (stereo[i] != 0.0f || stereo[i + 1] != 0.0f) ++n;
    return n;
}

} // namespace Fen::SoundTest
