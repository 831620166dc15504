// The resource manifest.
#include "framework/resources/ManifestReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::ManifestReader reader;
    // The callback returns true for the single id IMAGE_TAKEN and false for every other.
    reader.Read(data, size, "resources.xml",
                [](Fen::ResourceKind, const std::string& id) { return id == "IMAGE_TAKEN"; });
    reader.Entries();
    reader.Groups();
    return 0;
}
