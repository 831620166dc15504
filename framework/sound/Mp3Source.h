#pragma once
// MP3 decoded from memory through mpg123, as float samples at the file's own rate. A file
// whose last frame is cut off is refused as truncated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/PcmSource.h"

namespace Fen {

class Mp3Source : public PcmSource {
public:
    // Null with a reason when no MPEG audio frame can be decoded from the bytes.
    static std::unique_ptr<Mp3Source> Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           std::string& error);
    ~Mp3Source() override;

    int Rate() const override { return mRate; }
    int Channels() const override { return mChannels; }
    int Read(float* out, int frames) override;
    bool Seek(double seconds) override;
    int64_t TotalFrames() const override { return mTotal; }

    struct Cursor {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        size_t pos = 0;
    };

private:
    Mp3Source() = default;

    Cursor mCursor;
    void* mHandle = nullptr;  // mpg123_handle
    int mRate = 0;
    int mChannels = 0;
    int64_t mTotal = -1;
};

// Walks the MPEG audio frames: false when the first cannot be found or the last one is
// cut off before its end.
bool Mp3FramesComplete(const uint8_t* data, size_t size, std::string& error);

// True when the bytes open with an MPEG audio frame followed by another of the same kind
// (or by the end of the bytes): an MP3 without a tag, told apart from other data.
bool Mp3StartsWithFrames(const uint8_t* data, size_t size);

} // namespace Fen
