#pragma once
// An audio device without a sound card. Tests pull frames from it by hand and read back
// what would have been heard; a machine without any sound output runs it in real time on
// a thread of its own, so that sounds still start, play and end on time.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"

namespace Fen {

class SilentAudioDevice : public AudioDevice {
public:
    // With `realTime` a thread pulls 10 ms of frames every 10 ms while started, and
    // nothing is recorded unless asked for.
    explicit SilentAudioDevice(bool realTime = false);
    ~SilentAudioDevice() override;

    bool Open(const AudioSpec& wanted, Callback callback, std::string& error) override;
    void Start() override;
    void Stop() override;
    void Close() override;
    void Lock() override { mMutex.lock(); }
    void Unlock() override { mMutex.unlock(); }
    const AudioSpec& Format() const override { return mSpec; }
    std::string Describe() const override;

    // Pulls `frames` frames now (silence while stopped) and records them when recording.
    void Render(int frames);
    void SetRecording(bool on);
    // The recorded interleaved stereo frames.
    std::vector<float> Recorded() const;
    void ClearRecording();
    int64_t FramesPulled() const { return mFramesPulled; }

private:
    void RunRealTime();

    const bool mRealTime;
    AudioSpec mSpec;
    Callback mCallback;
    mutable std::mutex mMutex;
    bool mOpen = false;
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mQuit{false};
    bool mRecording;
    std::vector<float> mRecorded;
    std::vector<float> mBuffer;
    std::atomic<int64_t> mFramesPulled{0};
    std::thread mThread;
};

} // namespace Fen
