/*
 * Mixes the registered voices into the device's interleaved stereo buffer under one mutex. Mix
 * cuts a request into blocks and zeroes each block. Every active, unpaused voice renders into
 * scratch and is added with its own left and right gains. The output gain and the limiter then run
 * over the sum. A gain change glides rather than jumping.
 */
#include "framework/sound/AudioMixer.h"

#include <algorithm>

#include "framework/sound/Voice.h"

namespace Fen {
namespace {

constexpr int kBlockFrames = 2048;
// A gain change glides over about 6 ms.
constexpr int kGlideFrames = 256;

} // namespace

// Scratch holds one block of stereo frames, which is why Mix never hands MixBlock more than
// kBlockFrames.
AudioMixer::AudioMixer() : mScratch(size_t(kBlockFrames) * 2), mLimiter(kRate) { mVoices.reserve(64); }

AudioMixer::~AudioMixer() { Close(); }

bool AudioMixer::Open(std::unique_ptr<AudioDevice> device, std::string& error) {
    Close();
    if (!device) {
        error = "no device";
        return false;
    }
    AudioSpec format;
    format.rate = kRate;
    format.channels = 2;
    if (!device->Open(format, [this](float* out, int frames) { Mix(out, frames); }, error)) return false;
    mDevice = std::move(device);
    mDevice->Start();
    return true;
}

void AudioMixer::Close() {
    if (mDevice) {
        mDevice->Close();
        mDevice.reset();
    }
}

void AudioMixer::Register(Voice* voice) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVoices.push_back(voice);
}

void AudioMixer::Unregister(Voice* voice) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), voice), mVoices.end());
}

void AudioMixer::SetOutputGain(double gain) {
    std::lock_guard<std::mutex> lock(mMutex);
    mOutputGain = float(std::clamp(gain, 0.0, 1.0));
}

double AudioMixer::GetOutputGain() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mOutputGain;
}

float AudioMixer::LimiterGain() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mLimiter.Gain();
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mMutex);
    while (frames > 0) {
        // A 5000-frame request is mixed as blocks of 2048, 2048 and 904 frames.
        const int n = std::min(frames, kBlockFrames);
        MixBlock(out, n);
        out += size_t(n) * 2;
        frames -= n;
    }
}

void AudioMixer::MixBlock(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (Voice* voice : mVoices) {
        if (!voice->mActive || voice->mPaused) continue;
        const int n = voice->Render(mScratch.data(), frames);
        AddVoice(*voice, mScratch.data(), n, out);
        // A voice that renders fewer frames than asked has ended; it is marked inactive and
        // skipped from then on, but it stays in the list.
        if (n < frames) voice->mActive = false;
    }
    if (mOutputGain != 1.0f)
        for (int i = 0; i < frames * 2; ++i) out[i] *= mOutputGain;
    mLimiter.Process(out, frames);
}

void AudioMixer::AddVoice(Voice& v, const float* in, int frames, float* out) {
    // A voice's first block takes the target gains at once, so a new sound starts at its level
    // instead of gliding from stale gains.
    if (v.mFreshStart) {
        v.mLeft = v.mTargetLeft;
        v.mRight = v.mTargetRight;
        v.mFreshStart = false;
    }
    int i = 0;
    if (v.mLeft != v.mTargetLeft || v.mRight != v.mTargetRight) {
        const int glide = std::min(frames, kGlideFrames);
        // The step always divides by the full glide length, and a glide cut short restarts from
        // where it got. For example, 0 to 1 in a 100-frame block ends near 0.39, and the next
        // block glides from 0.39 to 1 over another 256 frames.
        const float stepLeft = (v.mTargetLeft - v.mLeft) / float(kGlideFrames);
        const float stepRight = (v.mTargetRight - v.mRight) / float(kGlideFrames);
        float left = v.mLeft, right = v.mRight;
        for (; i < glide; ++i) {
            left += stepLeft;
            right += stepRight;
            out[2 * i] += in[2 * i] * left;
            out[2 * i + 1] += in[2 * i + 1] * right;
        }
        // A glide cut short by the block's end goes on in the next block.
        const bool reached = glide == kGlideFrames;
        v.mLeft = reached ? v.mTargetLeft : left;
        v.mRight = reached ? v.mTargetRight : right;
        // An unfinished glide has already mixed every frame of this block.
        if (!reached) return;
    }
    const float left = v.mLeft, right = v.mRight;
    if (left == 0.0f && right == 0.0f) return;
    for (; i < frames; ++i) {
        out[2 * i] += in[2 * i] * left;
        out[2 * i + 1] += in[2 * i + 1] * right;
    }
}

} // namespace Fen
