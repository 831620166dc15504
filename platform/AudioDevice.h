#pragma once
// The sound card seen from the mixer: an output of interleaved stereo frames at a fixed
// rate that pulls its data through a callback on the device's own thread.
#include <functional>
#include <memory>
#include <string>

namespace Fen {

struct AudioSpec {
    int rate = 44100;
    int channels = 2;
    int bufferFrames = 1024;  // frames per callback; the device may choose another size
};

class AudioDevice {
public:
    // Fills `frames` interleaved stereo float frames. Runs on the device thread; a device
    // whose hardware wants 16-bit samples converts after the callback.
    using Callback = std::function<void(float* out, int frames)>;

    virtual ~AudioDevice() = default;

    // Opens the output paused. False with a reason when no output can be had.
    virtual bool Open(const AudioSpec& wanted, Callback callback, std::string& error) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Stops the callback for good; safe to call twice.
    virtual void Close() = 0;
    // While locked the callback does not run.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // What was obtained (valid after Open).
    virtual const AudioSpec& Format() const = 0;
    virtual std::string Describe() const = 0;
};

// The sound card through SDL (a dummy driver in headless runs).
std::unique_ptr<AudioDevice> CreatePlatformAudioDevice();

} // namespace Fen
