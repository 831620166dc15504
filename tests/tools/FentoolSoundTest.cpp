// `fentool sound FILE` as scripts use it: one line "FORMAT CHANNELS RATE FRAMES", or exit
// status 1 and one line on standard error; and that it reads a misnamed file as the game's
// sound manager and music interface do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "framework/sound/MixerMusicInterface.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundDecoder.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/ToolRun.h"

namespace Fen {
namespace {

using namespace SoundTest;

// Shadows FenTest::Fentool in this file; it quotes the file for the shell and runs the sound
// command.
FenTest::ToolRun Fentool(const std::string& file) { return FenTest::Fentool("sound '" + file + "'"); }

TEST(FentoolSound, PrintsWhatTheLoadersDecoded) {
    TempDir dir;
    Bytes cut = ReadFixture("tone.mp3");
    // Drops the last 40 bytes so the MP3 ends in the middle of a frame; a file of 40 bytes or
    // fewer becomes empty.
    cut.resize(cut.size() > 40 ? cut.size() - 40 : 0);
    struct Case {
        std::string file;
        int status;
        std::string out;
    } cases[] = {
        {dir.Write("a.wav", MakeWav(22050, 2, Constant(1234, 0.1f, 0.1f))), 0, "wav 2 22050 1234\n"},
        {dir.Write("a.ogg", ReadFixture("tone.ogg")), 0, "ogg 2 44100 44100\n"},
        {dir.Write("a.mp3", ReadFixture("tone.mp3")), 0, "mp3 1 22050 12672\n"},
        {dir.Write("a.au", MakeAu(2, 8000, 1, Bytes(80, 1))), 0, "au 1 8000 80\n"},
        {dir.Write("cut.mp3", cut), 1, ""},
        {dir.Write("words.xm", Bytes(300, 'x')), 1, ""},
        {dir.Path("missing.ogg"), 1, ""},
    };
    // Each case that fails must still give exactly one line on standard error.
    for (const Case& c : cases) {
        const FenTest::ToolRun run = Fentool(c.file);
        EXPECT_EQ(run.status, c.status) << c.file << ": " << run.out << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.out, c.out) << c.file;
        } else {
            // The one error line must name the file, matched by its file name alone.
            EXPECT_NE(run.err.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    const FenTest::ToolRun module = Fentool(dir.Write("a.mod", MakeMod(16)));
    EXPECT_EQ(module.status, 0);
    // rfind with position 0 is a starts-with test: a module's frame count is left open and only
    // its format, channels and rate are pinned.
    EXPECT_EQ(module.out.rfind("module 2 44100 ", 0), 0u) << module.out;
}

TEST(FentoolSound, EveryLoaderGoesByTheBytesNotTheName) {
    TempDir dir;
    FakeClock clock;
    MixerRig rig;
    // A single sound manager and a single music interface serve every case, each loading into slot
    // 1.
    MixerSoundManager sounds(rig.mixer, clock);
    MixerMusicInterface music(rig.mixer);

    const Bytes mp3 = ReadFixture("tone.mp3");  // starts with a frame, no tag
    Bytes tagged;
    // An ID3v2 header: "ID3", version 3.0, no flags and a size of 10, followed by a 10-byte empty
    // tag body and then the untagged MP3 frames.
    PutText(tagged, "ID3");
    tagged.insert(tagged.end(), {3, 0, 0, 0, 0, 0, 10});
    tagged.insert(tagged.end(), 10, 0);
    tagged.insert(tagged.end(), mp3.begin(), mp3.end());
    Bytes ramp;
    // 1000 mono 16-bit samples, so the file should read back as 1000 frames at 22050.
    for (int i = 0; i < 1000; ++i) Put16(ramp, uint32_t(i * 16));
    // A LIST chunk sits ahead of fmt in this RIFF, and the case expects it to load all the same.
    const Bytes wild = MakeRiff({{"LIST", Bytes(13, 'x')}, FmtChunk(1, 1, 22050, 16), {"data", ramp}}, 0);
    Bytes noise;
    // Bytes with no format's signature, which no loader may accept.
    for (int i = 0; i < 3000; ++i) noise.push_back(uint8_t((i * 7919) >> 3));
    struct Case {
        const char* file;
        Bytes bytes;
        std::string line;  // what every loader makes of it (the start of it for a module); empty: nothing
    } cases[] = {
        {"tone.oga", ReadFixture("tone.ogg"), "ogg 2 44100 44100"},
        {"pcm.ogg", MakeWav(22050, 2, Constant(1234, 0.1f, 0.1f)), "wav 2 22050 1234"},
        {"riff-size-0.wav", wild, "wav 1 22050 1000"},
        {"frames.wav", mp3, "mp3 1 22050 12672"},
        {"tagged.ogg", tagged, "mp3 1 22050 12672"},
        {"sun.mp3", MakeAu(2, 8000, 1, Bytes(80, 1)), "au 1 8000 80"},
        {"song.ogg", MakeMod(16), "module 2 44100 "},
        {"noise.oga", noise, ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.file, c.bytes);
        const bool loads = !c.line.empty();
        std::string error;
        // The format is taken from both the path and the bytes; the expected lines show that the
        // bytes win over a misleading extension.
        const SoundFormat format = SoundFormatOf(path, c.bytes);
        auto sound = DecodeSound(format, Shared(c.bytes), error);
        // Decoding must succeed exactly for the cases that have an expected line.
        ASSERT_EQ(bool(sound), loads) << c.file << ": " << error;
        std::string line;
        if (sound) {
            // Built in the same shape as the tool's output, so the library's decode and the tool's
            // report can be compared directly.
            line = std::string(SoundFormatName(format)) + " " + std::to_string(sound->channels) + " " +
                   std::to_string(sound->rate) + " " + std::to_string(sound->Frames());
            EXPECT_EQ(line.rfind(c.line, 0), 0u) << c.file << ": " << line;
        }

        ::testing::internal::CaptureStderr();
        // Both game loaders must agree with the decoder on whether the file loads.
        EXPECT_EQ(sounds.LoadSound(1, path), loads) << c.file;
        EXPECT_EQ(music.LoadMusic(1, path), loads) << c.file;
        const std::string log = ::testing::internal::GetCapturedStderr();
        if (sound) {
            auto data = sounds.GetSoundData(1);
            ASSERT_TRUE(data) << c.file;
            EXPECT_EQ(data->channels, sound->channels) << c.file;
            EXPECT_EQ(data->rate, sound->rate) << c.file;
            EXPECT_EQ(data->Frames(), sound->Frames()) << c.file;
        } else {
            // A rejected file must show up in the captured log by its name.
            EXPECT_NE(log.find(c.file), std::string::npos) << "a file that does not load is logged: " << log;
        }

        const FenTest::ToolRun run = Fentool(path);
        // The tool must print exactly the line built from the library's decode, so scripts see
        // what the game would load.
        EXPECT_EQ(run.status, loads ? 0 : 1) << c.file << ": " << run.out << run.err;
        if (loads) {
            EXPECT_EQ(run.out, line + "\n") << c.file;
        }
    }
}

} // namespace
} // namespace Fen
