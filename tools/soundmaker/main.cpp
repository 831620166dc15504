// soundmaker: the game's sound effects and music, synthesised from text scripts.
//
//   soundmaker render SCRIPT OUT.ogg [--variant N] [--quality Q] [--report]
//   soundmaker module SCRIPT OUT.xm  [--variant N]
//
// A script is plain text, one statement per line; "#" starts a comment (a "#" inside a word
// is a sharp: f#4). "@N statement" is read only when building variant N, so one script can
// make several takes of a sound. "include FILE" reads FILE (beside the script) in place.
//
// Output
//   length SECONDS         length of the result; a one-shot otherwise ends where it dies away
//   loop                   everything past `length` is folded back onto the start: a seamless
//                          loop (notes as long as the loop are tuned to whole cycles of it)
//   level peak DB          normalise the peak (default -3)
//   level rms DB [CEIL]    normalise the RMS level, the peak never above CEIL (default -1)
//   fadeout SECONDS        fade at the end of a one-shot
//   seed N                 every random choice follows from it
//   reverb SIZE [DAMP [WIDTH]]        the room that patches send to (0..1 each)
//   echo SECONDS [FEEDBACK [LOWPASS]] the echo that patches send to
//
// Patches (instruments); the lines after "patch" belong to it
//   patch NAME
//     gain DB | pan P       (before the first layer) level and position of the whole patch
//     send reverb|echo AMOUNT
//     layer WAVE            sine square saw triangle pulse noise pink brown pluck
//       ratio R | hz F      frequency: note x R, or fixed in Hz
//       detune CENTS        width W (pulse)
//       env A D S R [exp|linear|power]   attack, decay (time to -60 dB), sustain, release;
//                           power fades are equal-power, for noise that crossfades itself
//       sweep FROM TO SECONDS            pitch multiplier glides from FROM to TO
//       vibrato HZ CENTS [DELAY]         jitter CENTS HZ (smooth random wander)
//       fm RATIO INDEX [DECAY]           phase modulation by a sine at note x RATIO
//       am HZ DEPTH [sine|square|pulse]  tremolo
//       filter lp|hp|bp|notch|peak|lp1|hp1 HZ|xR [Q [GAIN_DB]]   chained in order;
//                           xR follows the note (R times its frequency)
//       fenv FROM SECONDS   the filters start at FROM times their cutoff and glide back
//       pluck DAMP DECAY    plucked string brightness (0..1) and time to -60 dB
//       drive AMOUNT | gain DB | pan P | delay SECONDS
//
// Timeline of a sound effect
//   play TIME PATCH PITCH LENGTH [vel V] [pan P]       PITCH: c4, f#3, bb2 or Hz
//   scatter PATCH COUNT T0..T1 P0..P1 L0..L1 [vel A..B] [pan A..B]   random notes
//
// Music
//   tempo BPM | steps PER_BEAT | swing FRACTION | humanize MS [VELOCITY]
//   track NAME PATCH [gain DB] [pan P] [transpose SEMITONES]
//   kit NAME SYMBOL=PATCH:PITCH[:GAIN_DB[:PAN]] ...
//   pattern NAME, then lines "TRACK step step ..." ("& step ..." continues the last line):
//     .  nothing new      -  the line's notes stop      |  bar line, ignored
//     c4   e4+g4+c5   Am7@3 (chord symbol, root octave 3)   kit symbols k  k+h
//     suffix ! loud, ? soft, :NN velocity in percent
//   A note lasts until its line's next step that is not ".", or the pattern's end.
//   song PATTERN PATTERN*2 ...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/soundmaker/Mixdown.h"
#include "tools/soundmaker/ModuleBuilder.h"
#include "tools/soundmaker/OggWriter.h"
#include "tools/soundmaker/SoundScript.h"
#include "tools/soundmaker/XmWriter.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: soundmaker render SCRIPT OUT.ogg [--variant N] [--quality Q] [--report]\n"
                 "       soundmaker module SCRIPT OUT.xm [--variant N]\n");
    return 2;
}

std::string Stem(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string command = argv[1], script = argv[2], output = argv[3];
    int variant = 1;
    float quality = 0.4f;
    bool report = false;
    for (int i = 4; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--variant") && i + 1 < argc)
            variant = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quality") && i + 1 < argc)
            quality = float(std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--report"))
            report = true;
        else
            return Usage();
    }
    try {
        Fen::SoundScript sound = Fen::SoundScript::Load(script, variant);
        if (command == "render") {
            Fen::StereoBuffer buffer = Fen::Mixdown(sound);
            if (buffer.Frames() == 0) {
                std::fprintf(stderr, "soundmaker: %s: the script makes no sound\n", script.c_str());
                return 1;
            }
            if (report) {
                Fen::LevelReport level = Fen::MeasureLevel(buffer);
                std::printf("%s: %.2f s, peak %.1f dBFS, rms %.1f dBFS\n", Stem(output).c_str(),
                            level.mSeconds, level.mPeakDb, level.mRmsDb);
            }
            return Fen::WriteOggVorbis(output, buffer, quality) ? 0 : 1;
        }
        if (command == "module") {
            Fen::Module module = Fen::BuildModule(sound, Stem(output));
            return Fen::WriteXm(output, module) ? 0 : 1;
        }
        return Usage();
    } catch (const Fen::ScriptError& error) {
        std::fprintf(stderr, "soundmaker: %s\n", error.what());
        return 1;
    }
}
