#pragma once
// A decoded sound played as a stream: WAV and AU music is decoded whole at load and then
// read from memory like any other stream.
#include <memory>

#include "framework/sound/PcmSource.h"
#include "framework/sound/SoundBuffer.h"

namespace Fen {

class BufferSource : public PcmSource {
public:
    explicit BufferSource(std::shared_ptr<const SoundBuffer> buffer);

    int Rate() const override { return mBuffer->rate; }
    int Channels() const override { return mBuffer->channels; }
    int Read(float* out, int frames) override;
    bool Seek(double seconds) override;
    int64_t TotalFrames() const override { return int64_t(mBuffer->Frames()); }

private:
    std::shared_ptr<const SoundBuffer> mBuffer;
    size_t mFrame = 0;
};

} // namespace Fen
