/*
 * Plays a shared SoundBuffer into the mixer as stereo. The voice's lock guards Play, Stop and the
 * frequency setters, and Render steps a fractional position through the buffer. The step is source
 * frames per output frame, so a 22050 Hz sound at its own frequency moves 0.5 frames per output
 * frame.
 */
#include "framework/sound/SampleVoice.h"

#include "framework/sound/AudioMixer.h"

namespace Fen {
namespace {

// Reads one frame of a mono or stereo buffer as stereo.
template <int Channels>
inline void Frame(const float* s, size_t i, float& l, float& r) {
    if constexpr (Channels == 1) {
        l = r = s[i];
    } else {
        l = s[2 * i];
        r = s[2 * i + 1];
    }
}

template <int Channels>
int RenderFrames(const float* s, size_t length, double& pos, double step, bool loop, float* out,
                 int frames) {
    const double end = double(length);
    int i = 0;
    for (; i < frames; ++i) {
        if (pos >= end) {
            if (!loop) break;
            // Whole multiples of the length are removed, so a step longer than the sound still
            // wraps. For example, length 100 and pos 250.5 give 50.5.
            pos -= end * double(size_t(pos / end));
        }
        const size_t a = size_t(pos);
        const float frac = float(pos - double(a));
        // The frame after the last is the first again when looping, else the last held.
        const size_t b = a + 1 < length ? a + 1 : (loop ? 0 : a);
        float l0, r0, l1, r1;
        Frame<Channels>(s, a, l0, r0);
        Frame<Channels>(s, b, l1, r1);
        // At pos 10.25 the output is 0.75 of frame 10 plus 0.25 of frame 11.
        out[2 * i] = l0 + (l1 - l0) * frac;
        out[2 * i + 1] = r0 + (r1 - r0) * frac;
        pos += step;
    }
    // When a non-looping sound runs out, fewer frames than asked are returned.
    return i;
}

} // namespace

SampleVoice::SampleVoice(AudioMixer& mixer, std::shared_ptr<const SoundBuffer> buffer)
    : Voice(mixer), mBuffer(std::move(buffer)), mFrequency(mBuffer->rate),
      mStep(double(mBuffer->rate) / AudioMixer::kRate) {}

SampleVoice::~SampleVoice() { Detach(); }

void SampleVoice::Play(bool loop) {
    auto lock = Lock();
    mPos = 0.0;
    mLoop = loop;
    StartLocked();
}

void SampleVoice::Stop() {
    auto lock = Lock();
    StopLocked();
    mPos = 0.0;
}

void SampleVoice::SetFrequency(double hz) {
    auto lock = Lock();
    mFrequency = hz;
    mStep = hz / AudioMixer::kRate;
}

double SampleVoice::GetFrequency() const {
    auto lock = Lock();
    return mFrequency;
}

int SampleVoice::Render(float* out, int frames) {
    const size_t length = mBuffer->Frames();
    // An empty buffer renders nothing, which also avoids dividing by a zero length when wrapping.
    if (length == 0) return 0;
    const float* s = mBuffer->samples.data();
    return mBuffer->channels == 1 ? RenderFrames<1>(s, length, mPos, mStep, mLoop, out, frames)
                                  : RenderFrames<2>(s, length, mPos, mStep, mLoop, out, frames);
}

} // namespace Fen
