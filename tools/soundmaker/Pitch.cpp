/*
 * Converts between MIDI numbers and Hz around a4 = 69 = 440 Hz, and parses the script's note,
 * frequency and chord text. Note names and chord symbols share ParseRoot for the letter and
 * accidental and ParseOctave for the octave; a lowercase first letter marks a note and an
 * uppercase one a chord.
 */
#include "tools/soundmaker/Pitch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace Fen {

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double HzToMidi(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

namespace {

// Letter and accidental at the front of a note or chord; returns the semitone within the
// octave and how many characters were used, or -1 when there is no note letter.
int ParseRoot(const std::string& text, size_t& used)
{
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (text.empty())
        return -1;
    char letter = char(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g')
        return -1;
    // Indexed from 'a', giving semitones above c.
    int semi = kSemis[letter - 'a'];
    used = 1;
    // A second character 'b' is always read as a flat, so "cb4" gives 59.
    if (text.size() > 1 && text[1] == '#') {
        semi += 1;
        used = 2;
    } else if (text.size() > 1 && text[1] == 'b') {
        // "b3" is the note b in octave 3; "bb3", "eb3" and "Bb" are flats.
        semi -= 1;
        used = 2;
    }
    return semi;
}

bool ParseOctave(const std::string& text, int& octave)
{
    if (text.empty())
        return false;
    size_t i = 0;
    if (text[0] == '-')
        i = 1;
    if (i >= text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    // The whole text, sign included, is converted, so "-1" gives -1; a lone '-' was already
    // rejected.
    octave = std::atoi(text.c_str());
    return true;
}

} // namespace

std::optional<int> ParseNoteName(const std::string& text)
{
    size_t used = 0;
    int semi = ParseRoot(text, used);
    if (semi < 0 || !std::islower(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    int octave = 0;
    if (!ParseOctave(text.substr(used), octave))
        return std::nullopt;
    // "c4" gives 5 x 12 + 0 = 60, and "c-1" gives 0.
    return (octave + 1) * 12 + semi;
}

std::optional<double> ParsePitchHz(const std::string& text)
{
    if (auto note = ParseNoteName(text))
        return MidiToHz(*note);
    std::string number = text;
    // A trailing "hz" is dropped only when something precedes it; strtod must then consume all the
    // rest and give a positive value.
    if (number.size() > 2 && number.substr(number.size() - 2) == "hz")
        number.resize(number.size() - 2);
    char* end = nullptr;
    double hz = std::strtod(number.c_str(), &end);
    if (number.empty() || *end != '\0' || !(hz > 0.0))
        return std::nullopt;
    return hz;
}

std::optional<std::vector<int>> ParseChordSymbol(const std::string& text)
{
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},  {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},     {"5", {0, 7}},
    };
    if (text.empty() || !std::isupper(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    size_t at = text.find('@');
    if (at == std::string::npos)
        return std::nullopt;
    size_t used = 0;
    // Only the text before '@' is searched for the root; whatever lies between the root and '@'
    // must be a known quality.
    int semi = ParseRoot(text.substr(0, at), used);
    if (semi < 0)
        return std::nullopt;
    auto quality = kQualities.find(text.substr(used, at - used));
    int octave = 0;
    if (quality == kQualities.end() || !ParseOctave(text.substr(at + 1), octave))
        return std::nullopt;
    std::vector<int> notes;
    // "Am7@3": root 9 in octave 3 gives base 57, so the notes are 57, 60, 64 and 67.
    for (int step : quality->second)
        notes.push_back((octave + 1) * 12 + semi + step);
    return notes;
}

} // namespace Fen
