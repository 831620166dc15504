/*
 * Plays a PcmSource through the mixer by pulling chunks of up to 2048 frames into a stereo FIFO
 * and resampling them linearly. Render advances a fractional position mPos by mStep for each
 * output frame and calls Refill whenever fewer than two frames lie ahead. Refill drops the frames
 * already passed and appends the next chunk, seeking back to the start itself when the voice loops
 * but the source does not.
 */
#include "framework/sound/StreamVoice.h"

#include <algorithm>
#include <cstring>

#include "framework/sound/AudioMixer.h"

namespace Fen {
namespace {

constexpr int kChunkFrames = 2048;

} // namespace

StreamVoice::StreamVoice(AudioMixer& mixer, std::unique_ptr<PcmSource> source)
    : Voice(mixer), mSource(std::move(source)),
      mRead(size_t(kChunkFrames) * 2), mFifo(size_t(kChunkFrames + 2) * 2),
      mStep(double(mSource->Rate()) / AudioMixer::kRate) {}

StreamVoice::~StreamVoice() { Detach(); }

void StreamVoice::Play(double seconds, bool loop) {
    auto lock = Lock();
    // SetLooping reports whether the source rewinds by itself; when it does not, Refill does the
    // seek.
    mSourceLoops = mSource->SetLooping(loop);
    mSource->Seek(std::max(0.0, seconds));
    mLoop = loop;
    mFifoFrames = 0;
    mPos = 0.0;
    mEnded = false;
    StartLocked();
}

void StreamVoice::Stop() {
    auto lock = Lock();
    StopLocked();
}

bool StreamVoice::Refill() {
    if (mEnded) return false;
    // Keep the frame under the read position: it is the left side of the next interpolation.
    const size_t keep = std::min(mFifoFrames, size_t(mPos));
    std::memmove(mFifo.data(), mFifo.data() + keep * 2, (mFifoFrames - keep) * 2 * sizeof(float));
    mFifoFrames -= keep;
    mPos -= double(keep);

    int n = mSource->Read(mRead.data(), kChunkFrames);
    // Only one rewind per call: a source that gives nothing even from the start ends the voice
    // instead of spinning.
    if (n <= 0 && mLoop && !mSourceLoops) {
        mSource->Seek(0.0);
        n = mSource->Read(mRead.data(), kChunkFrames);
    }
    if (n <= 0) {
        mEnded = true;
        return false;
    }
    mFifo.resize(std::max(mFifo.size(), (mFifoFrames + size_t(n)) * 2));
    float* dst = mFifo.data() + mFifoFrames * 2;
    if (mSource->Channels() == 1) {
        // Mono frames go to both sides.
        for (int i = 0; i < n; ++i) dst[2 * i] = dst[2 * i + 1] = mRead[size_t(i)];
    } else {
        std::memcpy(dst, mRead.data(), size_t(n) * 2 * sizeof(float));
    }
    mFifoFrames += size_t(n);
    return true;
}

int StreamVoice::Render(float* out, int frames) {
    int i = 0;
    while (i < frames) {
        size_t a = size_t(mPos);
        // Interpolation needs frame a and frame a + 1.
        if (a + 1 >= mFifoFrames) {
            if (Refill()) continue;
            // The source is spent: the last frame has no successor to lean towards.
            a = size_t(mPos);
            if (a < mFifoFrames) {
                out[2 * i] = mFifo[a * 2];
                out[2 * i + 1] = mFifo[a * 2 + 1];
                ++i;
                // Moving mPos to the end makes the next call return 0 without writing this frame
                // again.
                mPos = double(mFifoFrames);
            }
            break;
        }
        // Interpolate as far as the frames at hand allow.
        const float* f = mFifo.data();
        while (i < frames && a + 1 < mFifoFrames) {
            const float frac = float(mPos - double(a));
            out[2 * i] = f[a * 2] + (f[a * 2 + 2] - f[a * 2]) * frac;
            out[2 * i + 1] = f[a * 2 + 1] + (f[a * 2 + 3] - f[a * 2 + 1]) * frac;
            ++i;
            mPos += mStep;
            a = size_t(mPos);
        }
    }
    return i;
}

} // namespace Fen
