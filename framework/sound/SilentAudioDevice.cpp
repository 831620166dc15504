/*
 * An AudioDevice with no hardware behind it. Render pulls frames through the callback under
 * mMutex, the same mutex Lock and Unlock expose. While stopped, Render produces silence but still
 * counts the frames and records them when recording is on. In real-time mode a thread calls Render
 * every 10 ms. Tests call Render by hand.
 */
#include "framework/sound/SilentAudioDevice.h"

#include <algorithm>
#include <chrono>

namespace Fen {

SilentAudioDevice::SilentAudioDevice(bool realTime) : mRealTime(realTime), mRecording(!realTime) {}

SilentAudioDevice::~SilentAudioDevice() { Close(); }

bool SilentAudioDevice::Open(const AudioSpec& wanted, Callback callback, std::string& error) {
    // Closing first joins any thread left from an earlier Open, so at most one thread ever runs.
    Close();
    if (!callback || wanted.rate <= 0 || wanted.channels != 2) {
        error = "the silent device plays stereo through a callback only";
        return false;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mSpec = wanted;
    mCallback = std::move(callback);
    mOpen = true;
    mQuit = false;
    if (mRealTime) mThread = std::thread([this] { RunRealTime(); });
    return true;
}

void SilentAudioDevice::Start() { mStarted = true; }

void SilentAudioDevice::Stop() { mStarted = false; }

void SilentAudioDevice::Close() {
    // The thread is joined before the mutex is taken, because its Render needs that mutex, and
    // holding it here while joining would deadlock.
    mQuit = true;
    if (mThread.joinable()) mThread.join();
    std::lock_guard<std::mutex> lock(mMutex);
    mOpen = false;
    mStarted = false;
    mCallback = nullptr;
}

std::string SilentAudioDevice::Describe() const {
    return mRealTime ? "silent output (real time)" : "silent output (recording)";
}

void SilentAudioDevice::Render(int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mOpen) return;
    // The buffer is zeroed before each call, so a callback that writes nothing yields silence.
    mBuffer.assign(size_t(frames) * 2, 0.0f);
    if (mStarted) mCallback(mBuffer.data(), frames);
    mFramesPulled += frames;
    if (mRecording) mRecorded.insert(mRecorded.end(), mBuffer.begin(), mBuffer.end());
}

void SilentAudioDevice::SetRecording(bool on) {
    std::lock_guard<std::mutex> lock(mMutex);
    mRecording = on;
}

std::vector<float> SilentAudioDevice::Recorded() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRecorded;
}

void SilentAudioDevice::ClearRecording() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRecorded.clear();
}

void SilentAudioDevice::RunRealTime() {
    using Clock = std::chrono::steady_clock;
    // One hundredth of the rate is 10 ms of frames, so 44100 Hz gives 441 frames per wake.
    const int block = std::max(1, mSpec.rate / 100);
    auto next = Clock::now();
    while (!mQuit) {
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
        // After a long stall (a suspended machine) catch up at once rather than in a burst.
        if (Clock::now() - next > std::chrono::milliseconds(200)) next = Clock::now();
        Render(block);
    }
}

} // namespace Fen
