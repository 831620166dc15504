#pragma once
// A tracker module (MOD, XM, S3M, IT and the other forms libopenmpt reads) rendered from
// memory as 44100 Hz stereo. Looping follows the module's own song structure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/PcmSource.h"

namespace Fen {

class ModuleSource : public PcmSource {
public:
    static constexpr int kRate = 44100;

    // Null with a reason when the bytes are not a module.
    static std::unique_ptr<ModuleSource> Open(const std::vector<uint8_t>& bytes, std::string& error);
    // True when the bytes begin like a module the library would read.
    static bool Recognises(const uint8_t* data, size_t size);
    ~ModuleSource() override;

    int Rate() const override { return kRate; }
    int Channels() const override { return 2; }
    int Read(float* out, int frames) override;
    bool Seek(double seconds) override;
    bool SetLooping(bool loop) override;
    int64_t TotalFrames() const override { return mTotal; }

private:
    ModuleSource() = default;

    void* mModule = nullptr;  // openmpt_module
    int64_t mTotal = -1;
};

} // namespace Fen
