#pragma once
// Ogg Vorbis decoded from memory through vorbisfile. A file whose last page is cut off or
// missing its end-of-stream mark is refused as truncated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/PcmSource.h"

namespace Fen {

class OggSource : public PcmSource {
public:
    // Null with a reason when the bytes are not a whole Ogg Vorbis stream.
    static std::unique_ptr<OggSource> Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                           std::string& error);
    ~OggSource() override;

    int Rate() const override { return mRate; }
    int Channels() const override { return mChannels; }
    int Read(float* out, int frames) override;
    bool Seek(double seconds) override;
    int64_t TotalFrames() const override { return mTotal; }

    // Position of the read cursor inside the bytes (vorbisfile's data source).
    struct Cursor {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        size_t pos = 0;
    };

private:
    OggSource() = default;

    Cursor mCursor;
    void* mFile = nullptr;  // OggVorbis_File, kept out of the header
    int mRate = 0;
    int mChannels = 0;
    int64_t mTotal = -1;
};

// Walks the pages: true when they follow one another to the last byte and the last one
// ends its stream.
bool OggPagesComplete(const uint8_t* data, size_t size, std::string& error);

} // namespace Fen
