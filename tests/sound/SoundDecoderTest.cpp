// Every sound format through the game's own loaders: what good files decode to, and that
// broken ones (truncated, garbage, empty) are refused with a reason instead of a crash.
#include <gtest/gtest.h>

#include "framework/sound/AuDecoder.h"
#include "framework/sound/SoundDecoder.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

// One good file: the format to decode it as, its bytes, and the expected channels, rate and an
// inclusive range of frames, since an mp3 or a module has no exact length.
struct Good {
    const char* name;
    SoundFormat format;
    Bytes bytes;
    int channels, rate;
    size_t minFrames, maxFrames;
};

// The fixtures are read from disk each time the list is built, so a missing fixture shows up as
// empty bytes and is caught by the first assertion in the test.
std::vector<Good> GoodFiles() {
    Bytes mulaw = {0xFF, 0x80, 0x00, 0x7F};  // 0, max positive, max negative... as mu-law bytes
    Bytes linear16 = {0x40, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The module case expects 1.9 to 2.1 seconds at 44100 Hz, around the 2.0 s pass that the music
    // tests also use for the 16-row module.
    return {
        {"wav pcm16 mono", SoundFormat::Wav, MakeWav(22050, 1, Sine(1000, 22050, 440, 0.5f)), 1, 22050, 1000, 1000},
        {"wav float stereo", SoundFormat::Wav, MakeWav(48000, 2, Constant(300, 0.25f, -0.25f), true), 2, 48000, 300, 300},
        {"au mu-law", SoundFormat::Au, MakeAu(1, 8000, 1, mulaw), 1, 8000, 4, 4},
        {"au linear 8", SoundFormat::Au, MakeAu(2, 8000, 2, {0x40, 0xC0, 0, 0}), 2, 8000, 2, 2},
        {"au linear 16, size unknown", SoundFormat::Au, MakeAu(3, 11025, 2, linear16, false), 2, 11025, 2, 2},
        {"ogg", SoundFormat::Ogg, ReadFixture("tone.ogg"), 2, 44100, 44100, 44100},
        {"mp3", SoundFormat::Mp3, ReadFixture("tone.mp3"), 1, 22050, 11025, 13000},
        {"module", SoundFormat::Module, MakeMod(16), 2, 44100, 44100 * 19 / 10, 44100 * 21 / 10},
    };
}

TEST(SoundDecoder, GoodFilesDecodeWhole) {
    for (const Good& g : GoodFiles()) {
        ASSERT_FALSE(g.bytes.empty()) << g.name;
        std::string error;
        // DecodeSound decodes the whole file into one buffer, so channels, rate and frame count
        // can be checked at once.
        auto sound = DecodeSound(g.format, Shared(g.bytes), error);
        ASSERT_TRUE(sound) << g.name << ": " << error;
        EXPECT_EQ(sound->channels, g.channels) << g.name;
        EXPECT_EQ(sound->rate, g.rate) << g.name;
        EXPECT_GE(sound->Frames(), g.minFrames) << g.name;
        EXPECT_LE(sound->Frames(), g.maxFrames) << g.name;
        float peak = 0;
        for (float s : sound->samples) peak = std::max(peak, std::fabs(s));
        // A peak above 0.1 catches a decoder that produces only zeros, and a peak of at most 1.0
        // keeps samples within the normal float range.
        EXPECT_GT(peak, 0.1f) << g.name << " decoded to silence";
        EXPECT_LE(peak, 1.0f) << g.name;
    }
}

TEST(SoundDecoder, SampleValuesOfTheSimpleForms) {
    std::string error;
    // One stereo frame goes through the WAV writer and back, and the tolerance allows for the
    // precision of the stored samples.
    auto wav = DecodeSound(SoundFormat::Wav, Shared(MakeWav(8000, 2, {0.5f, -0.25f})), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_NEAR(wav->samples[0], 0.5f, 1e-4);
    EXPECT_NEAR(wav->samples[1], -0.25f, 1e-4);

    SoundBuffer au;
    // DecodeAu reads from a raw pointer and a length rather than from a vector.
    ASSERT_TRUE(DecodeAu(MakeAu(3, 8000, 1, {0x40, 0x00, 0xC0, 0x00}).data(), 28, au, error));
    EXPECT_FLOAT_EQ(au.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(au.samples[1], -0.5f);
    // 24-bit samples are three bytes each: the last one ends the file, nothing past it is read.
    const Bytes au24 = MakeAu(4, 8000, 1, {0x40, 0x00, 0x00, 0xC0, 0x00, 0x01});
    // The bytes are copied into a block of exactly the file's size, so the decoder gets memory
    // that ends where the file ends, with no spare vector capacity behind it.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[au24.size()]);
    std::copy(au24.begin(), au24.end(), exact.get());
    ASSERT_TRUE(DecodeAu(exact.get(), au24.size(), au, error)) << error;
    ASSERT_EQ(au.samples.size(), 2u);
    EXPECT_FLOAT_EQ(au.samples[0], 0.5f);
    EXPECT_NEAR(au.samples[1], -0.5f, 1e-6);
    // G.711: 0xFF and 0x7F are the two zeros, 0x80 and 0x00 the loudest of each sign.
    EXPECT_FLOAT_EQ(MuLawToFloat(0xFF), 0.0f);
    EXPECT_FLOAT_EQ(MuLawToFloat(0x7F), 0.0f);
    EXPECT_NEAR(MuLawToFloat(0x80), 32124.0f / 32768.0f, 1e-6);
    EXPECT_NEAR(MuLawToFloat(0x00), -32124.0f / 32768.0f, 1e-6);
}

// Keeps at most `keep` bytes; a `keep` larger than the file leaves it whole.
Bytes Cut(Bytes b, size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

TEST(SoundDecoder, BrokenFilesAreRefusedWithAReason) {
    const Bytes wav = MakeWav(22050, 1, Sine(2000, 22050, 440, 0.5f));
    const Bytes ogg = ReadFixture("tone.ogg");
    const Bytes mp3 = ReadFixture("tone.mp3");
    const Bytes au = MakeAu(3, 8000, 1, Bytes(400, 0x10));
    Bytes garbage;
    // The garbage comes from fixed arithmetic, so it is the same on every run.
    for (int i = 0; i < 5000; ++i) garbage.push_back(uint8_t((i * 7919) >> 3));
    Bytes text;
    for (int i = 0; i < 40; ++i) PutText(text, "This is not a sound file at all. ");
    struct Bad {
        const char* name;
        SoundFormat format;
        Bytes bytes;
    } cases[] = {
        {"wav cut in its header", SoundFormat::Wav, Cut(wav, 30)},
        {"ogg cut in half", SoundFormat::Ogg, Cut(ogg, ogg.size() / 2)},
        {"ogg missing its last byte", SoundFormat::Ogg, Cut(ogg, ogg.size() - 1)},
        {"mp3 cut inside a frame", SoundFormat::Mp3, Cut(mp3, mp3.size() - 50)},
        {"mp3 cut to its first bytes", SoundFormat::Mp3, Cut(mp3, 100)},
        {"au cut in its samples", SoundFormat::Au, Cut(au, 300)},
        {"au cut in its header", SoundFormat::Au, Cut(au, 12)},
        {"au of an unknown encoding", SoundFormat::Au, MakeAu(99, 8000, 1, Bytes(10, 0))},
        {"module that is text", SoundFormat::Module, text},
        {"garbage as wav", SoundFormat::Wav, garbage},
        {"garbage as ogg", SoundFormat::Ogg, garbage},
        {"garbage as mp3", SoundFormat::Mp3, garbage},
        {"text as mp3", SoundFormat::Mp3, text},
        {"garbage as au", SoundFormat::Au, garbage},
        {"empty wav", SoundFormat::Wav, {}},
        {"empty module", SoundFormat::Module, {}},
    };
    // Each broken case must be refused on both paths, the whole-file decode and the stream opener,
    // and each refusal must leave a non-empty reason.
    for (const Bad& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeSound(c.format, Shared(c.bytes), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // Clearing the error means the second check cannot pass on the first call's message.
        error.clear();
        EXPECT_FALSE(OpenPcmSource(c.format, Shared(c.bytes), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(SoundDecoder, FormatFollowsTheBytesThenTheExtension) {
    struct Case {
        const char* path;
        SoundFormat format;
    } cases[] = {
        {"data\\music\\a.ogg", SoundFormat::Ogg}, {"a.OGG", SoundFormat::Ogg}, {"a.oga", SoundFormat::Ogg},
        {"a.b.wav", SoundFormat::Wav}, {"a.mp3", SoundFormat::Mp3}, {"a.au", SoundFormat::Au},
        {"a.xm", SoundFormat::Module}, {"a.mod", SoundFormat::Module}, {"noextension", SoundFormat::Module},
    };
    // Bytes with no mark of any format leave it to the extension.
    Bytes unmarked;
    PutText(unmarked, "just some bytes, no sound format starts like this");
    // The extension decides when the bytes carry no mark, whether those bytes are text or empty:
    // case does not matter (a.OGG), only the last dot counts (a.b.wav), backslash paths work, and
    // a name with no extension counts as a module.
    for (const Case& c : cases) {
        EXPECT_EQ(SoundFormatForPath(c.path), c.format) << c.path;
        EXPECT_EQ(SoundFormatOf(c.path, unmarked), c.format) << c.path;
        EXPECT_EQ(SoundFormatOf(c.path, {}), c.format) << c.path;
    }
    // A mark wins over any name (more cases, through every loader, in FentoolSoundTest).
    EXPECT_EQ(SoundFormatOf("a.au", MakeWav(8000, 1, {0.5f})), SoundFormat::Wav);
    EXPECT_EQ(SoundFormatOf("a.wav", MakeMod(16)), SoundFormat::Module);
}

TEST(SoundDecoder, StreamsSeekAndRestart) {
    // The ogg, mp3 and 16-row module fixtures all run through the same read, end and seek checks.
    for (auto [format, bytes] : {std::pair{SoundFormat::Ogg, ReadFixture("tone.ogg")},
                                 std::pair{SoundFormat::Mp3, ReadFixture("tone.mp3")},
                                 std::pair{SoundFormat::Module, MakeMod(16)}}) {
        std::string error;
        auto source = OpenPcmSource(format, Shared(bytes), error);
        ASSERT_TRUE(source) << error;
        // The buffer holds four seconds of frames for two channels, which fits every fixture here
        // because none has more than two channels.
        std::vector<float> all(size_t(source->Rate()) * 4 * 2);
        // One read asks for four seconds, longer than any of these fixtures, so it returns the
        // whole stream, which must be longer than 0.25 s.
        const int total = source->Read(all.data(), source->Rate() * 4);
        ASSERT_GT(total, source->Rate() / 4);
        EXPECT_EQ(source->Read(all.data(), 100), 0) << SoundFormatName(format) << " reads past its end";
        ASSERT_TRUE(source->Seek(0.25));
        const int rest = source->Read(all.data(), source->Rate() * 4);
        // A module seeks to the start of a row (0.12 s at its tempo).
        const int tolerance = source->Rate() / (format == SoundFormat::Module ? 8 : 50);
        // After seeking to 0.25 s, the rest of the stream should be a quarter second shorter than
        // the whole, for example 44100 - 11025 frames for a one-second ogg.
        EXPECT_NEAR(rest, total - source->Rate() / 4, tolerance) << SoundFormatName(format);
    }
}

} // namespace
} // namespace Fen
