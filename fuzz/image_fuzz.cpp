// One image codec (FEN_FUZZ_FORMAT names its extension; "" recognises the bytes): whatever
// decodes is an image of a sane size whose every pixel can be read.
#include <cstdlib>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    std::string error;
    std::unique_ptr<Fen::MemoryImage> image(Fen::DecodeImage(data, size, FEN_FUZZ_FORMAT, &error));
    if (!image) return 0;
    const int w = image->GetWidth(), h = image->GetHeight();
    if (w <= 0 || h <= 0) std::abort();
    const uint32_t* bits = image->GetBits();
    uint32_t sum = 0;
    for (int i = 0; i < w * h; ++i) sum += bits[i];
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
