#pragma once
// Something the mixer plays: a sound instance or a music stream. Its controls are called
// from the game's thread and take the mixer's lock; Render runs on the mixer's side with
// that lock held.
#include <mutex>

namespace Fen {

class AudioMixer;

class Voice {
public:
    explicit Voice(AudioMixer& mixer);
    virtual ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Amplitude factors of the two sides. A change glides over a few milliseconds so
    // that it does not click.
    void SetGains(float left, float right);
    void SetPaused(bool paused);
    bool IsPaused() const;
    // Started, and neither stopped nor run out.
    bool IsActive() const;

protected:
    std::unique_lock<std::mutex> Lock() const;
    // Takes the voice out of the mixer. Derived classes call it first in their destructor:
    // once their part is gone the mixer must not call Render any more.
    void Detach();
    // With the lock held:
    void StartLocked();
    void StopLocked();
    // Writes up to `frames` interleaved stereo frames to `out`; fewer means the voice
    // has come to its end.
    virtual int Render(float* out, int frames) = 0;

    AudioMixer& mMixer;

private:
    friend class AudioMixer;

    bool mAttached = true;
    bool mActive = false;
    bool mPaused = false;
    bool mFreshStart = true;  // the first block after a start takes the gains at once
    float mTargetLeft = 1.0f, mTargetRight = 1.0f;
    float mLeft = 1.0f, mRight = 1.0f;
};

} // namespace Fen
