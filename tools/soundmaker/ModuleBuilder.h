// Turns the score of a sound script into a tracker module: every track and drum becomes an
// instrument sampled from its patch (one sample per octave it plays in), every pattern line
// gets as many channels as its widest chord, and the song order becomes the order list.
#pragma once

#include "tools/soundmaker/Module.h"
#include "tools/soundmaker/SoundScript.h"

namespace Fen {

// Throws ScriptError when the score cannot be expressed as a module (no song, too many
// channels, a tempo out of range).
Module BuildModule(const SoundScript& script, const std::string& name);

} // namespace Fen
