#pragma once
// Where the sound back-ends report trouble (a broken file, no sound card): one line per
// problem. Kept behind one macro so that the destination can change in one place.
namespace Fen {

void SoundLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Fen

#define FEN_SOUND_ERROR(...) ::Fen::SoundLogError(__VA_ARGS__)
