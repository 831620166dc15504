#pragma once
// One playing copy of a loaded sound, got from the sound manager. The manager owns it;
// the game keeps the pointer only until it releases the instance (or, for one-shot
// sounds, until the play it started with release-when-finished).
namespace Fen {

class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops and marks the instance released: its channel may be reused from now on.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Plays at the sound's own rate moved by `steps` semitones (100 .. 100000 Hz).
    virtual void AdjustPitch(double steps) = 0;
    // 0..1
    virtual void SetVolume(double volume) = 0;
    // -10000 (left only) .. 10000 (right only), hundredths of a decibel.
    virtual void SetPan(int pan) = 0;
    // Rewinds and starts; false for a released instance.
    virtual bool Play(bool looping, bool releaseWhenFinished) = 0;
    // Stops and rewinds; the instance is no longer released when finished.
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // Also true once a release-when-finished play has come to its end.
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};

} // namespace Fen
