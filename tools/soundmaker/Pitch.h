// Note names and chord symbols of the sound scripts: "c4", "f#3", "bb2" (middle C is c4,
// a4 is 440 Hz), plain frequencies ("880"), and chords such as "Am7@3" (root in octave 3).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Fen {

double MidiToHz(double midi);
double HzToMidi(double hz);

// "c4" -> 60, "a4" -> 69; nullopt when the text is not a note name.
std::optional<int> ParseNoteName(const std::string& text);

// A note name or a frequency in Hz ("440", "440hz"); nullopt when neither.
std::optional<double> ParsePitchHz(const std::string& text);

// "C@4", "Am7@3", "F#maj7@3", "Gsus4@3": the notes of the chord in close position from its
// root, as MIDI numbers; nullopt when the text is not a chord symbol.
std::optional<std::vector<int>> ParseChordSymbol(const std::string& text);

} // namespace Fen
