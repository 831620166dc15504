/*
 * Registers each voice with its mixer on construction and unregisters it once, and guards every
 * control with the mixer's mutex.
 */
#include "framework/sound/Voice.h"

#include "framework/sound/AudioMixer.h"

namespace Fen {

Voice::Voice(AudioMixer& mixer) : mMixer(mixer) { mMixer.Register(this); }

Voice::~Voice() { Detach(); }

void Voice::Detach() {
    // Detach runs from a derived destructor and again from ~Voice; the flag makes the second call
    // do nothing.
    if (!mAttached) return;
    mMixer.Unregister(this);
    mAttached = false;
}

std::unique_lock<std::mutex> Voice::Lock() const { return std::unique_lock<std::mutex>(mMixer.Mutex()); }

void Voice::SetGains(float left, float right) {
    auto lock = Lock();
    mTargetLeft = left;
    mTargetRight = right;
}

void Voice::SetPaused(bool paused) {
    auto lock = Lock();
    mPaused = paused;
}

bool Voice::IsPaused() const {
    auto lock = Lock();
    return mPaused;
}

bool Voice::IsActive() const {
    auto lock = Lock();
    return mActive;
}

void Voice::StartLocked() {
    mActive = true;
    mPaused = false;
    mFreshStart = true;
}

void Voice::StopLocked() { mActive = false; }

} // namespace Fen
