/*
 * Reads interleaved float frames straight out of a shared decoded buffer, keeping a frame cursor
 * that Read advances and Seek sets.
 */
#include "framework/sound/BufferSource.h"

#include <algorithm>
#include <cstring>

namespace Fen {

BufferSource::BufferSource(std::shared_ptr<const SoundBuffer> buffer) : mBuffer(std::move(buffer)) {}

int BufferSource::Read(float* out, int frames) {
    const size_t total = mBuffer->Frames();
    if (frames <= 0 || mFrame >= total) return 0;
    const size_t n = std::min(size_t(frames), total - mFrame);
    const size_t ch = size_t(mBuffer->channels);
    std::memcpy(out, mBuffer->samples.data() + mFrame * ch, n * ch * sizeof(float));
    mFrame += n;
    return int(n);
}

bool BufferSource::Seek(double seconds) {
    const double frame = std::max(0.0, seconds) * mBuffer->rate;
    // Seek clamps to the range 0..end, so a seek past the end makes the next Read return 0. For
    // example, 2.5 s at 44100 Hz is frame 110250.
    mFrame = std::min(mBuffer->Frames(), size_t(frame));
    return true;
}

} // namespace Fen
