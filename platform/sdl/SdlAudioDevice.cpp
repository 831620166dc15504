/*
 * Plays sound through one SDL output device whose callback, run by SDL on its audio thread, pulls
 * samples from the supplied Callback. Open asks for float samples and lets SDL change the format.
 * If SDL grants neither float nor 16-bit, it reopens without that allowance, so FillStream only
 * ever meets those two formats. Lock and Unlock wrap SDL's device lock for callers that share
 * state with the callback. The audio subsystem is started here only when it is not already
 * running, and only in that case is it quit again by Close.
 */
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/AudioDevice.h"

namespace Fen {
namespace {

// One SDL output device. Asks for float samples; a device that insists on 16-bit
// integers gets the float mix converted here, anything else is converted by SDL.
class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(const AudioSpec& wanted, Callback callback, std::string& error) override {
        // Opening again first closes the earlier device and releases the subsystem if this object
        // started it.
        Close();
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = SDL_GetError();
                return false;
            }
            mOwnsSubsystem = true;
        }
        mCallback = std::move(callback);
        SDL_AudioSpec want{};
        want.freq = wanted.rate;
        want.format = AUDIO_F32SYS;
        want.channels = Uint8(wanted.channels);
        // The buffer is clamped to 64..8192 frames, so 20000 asks for 8192. SDL may grant another
        // size, and mSpec reports what it granted.
        want.samples = Uint16(std::clamp(wanted.bufferFrames, 64, 8192));
        want.callback = &SdlAudioDevice::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FORMAT_CHANGE);
        if (mDevice != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
            SDL_CloseAudioDevice(mDevice);
            // With flags 0, SDL converts from float to the device's format itself, and `have`
            // comes back as float.
            mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (mDevice == 0) {
            error = SDL_GetError();
            // The subsystem is quit only if this call started it.
            ReleaseSubsystem();
            return false;
        }
        mInt16 = have.format == AUDIO_S16SYS;
        mSpec.rate = have.freq;
        mSpec.channels = have.channels;
        mSpec.bufferFrames = have.samples;
        mDriver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
        return true;
    }

    void Start() override {
        if (mDevice) SDL_PauseAudioDevice(mDevice, 0);
    }
    void Stop() override {
        if (mDevice) SDL_PauseAudioDevice(mDevice, 1);
    }
    void Close() override {
        if (mDevice) {
            SDL_CloseAudioDevice(mDevice);
            mDevice = 0;
        }
        ReleaseSubsystem();
    }
    void Lock() override {
        if (mDevice) SDL_LockAudioDevice(mDevice);
    }
    void Unlock() override {
        if (mDevice) SDL_UnlockAudioDevice(mDevice);
    }
    const AudioSpec& Format() const override { return mSpec; }
    std::string Describe() const override {
        return "SDL audio (" + mDriver + ", " + std::to_string(mSpec.rate) + " Hz, " +
               (mInt16 ? "16-bit" : "float") + ")";
    }

private:
    // userdata is `this`, so the destructor's Close must stop the device before the members the
    // callback uses are destroyed.
    static void SDLCALL Fill(void* self, Uint8* stream, int len) {
        static_cast<SdlAudioDevice*>(self)->FillStream(stream, len);
    }

    void FillStream(Uint8* stream, int len) {
        // At least one channel, so the division below can never be by zero. For example, 4096
        // bytes of stereo float is 512 frames, and 4096 bytes of stereo 16-bit is 1024 frames.
        const int channels = std::max(1, mSpec.channels);
        if (!mInt16) {
            const int frames = len / int(sizeof(float) * channels);
            mCallback(reinterpret_cast<float*>(stream), frames);
            return;
        }
        const int frames = len / int(sizeof(int16_t) * channels);
        mFloatBuffer.resize(size_t(frames) * channels);
        mCallback(mFloatBuffer.data(), frames);
        auto* out = reinterpret_cast<int16_t*>(stream);
        for (size_t i = 0; i < mFloatBuffer.size(); ++i) {
            float s = std::clamp(mFloatBuffer[i], -1.0f, 1.0f);
            // Samples are clamped first, so -1 and 1 map to -32767 and 32767 and louder values
            // cannot wrap around.
            out[i] = int16_t(s * 32767.0f);
        }
    }

    void ReleaseSubsystem() {
        if (mOwnsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mOwnsSubsystem = false;
        }
    }

    SDL_AudioDeviceID mDevice = 0;
    bool mOwnsSubsystem = false;
    bool mInt16 = false;
    AudioSpec mSpec;
    std::string mDriver;
    Callback mCallback;
    std::vector<float> mFloatBuffer;
};

} // namespace

std::unique_ptr<AudioDevice> CreatePlatformAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

} // namespace Fen
