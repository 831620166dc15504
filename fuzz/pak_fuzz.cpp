// Archives: the directory parser on the bytes, then the archive mounted from a file and
// every entry it lists opened and read through the data layer.
#include <cstdlib>
#include <vector>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterface.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    std::vector<Fen::PakDirectoryEntry> entries;
    std::string error;
    if (!Fen::ParsePakDirectory(data, size, entries, error)) {
        if (!entries.empty() || error.empty()) std::abort();  // a refusal is whole and says why
        return 0;
    }
    for (const auto& e : entries)
        if (uint64_t(e.mStart) + e.mSize > size) std::abort();

    FenFuzz::WriteFile("fuzz.pak", data, size);
    Fen::PakInterface pak;
    if (!pak.MountArchive("fuzz.pak")) std::abort();  // the parser accepted it
    char buffer[512];
    for (const auto& e : entries) {
        Fen::PFILE* f = pak.Open(e.mName.c_str(), "rb");
        if (!f) continue;
        while (pak.Read(buffer, 1, sizeof buffer, f) == sizeof buffer) {
        }
        pak.Seek(f, 0, SEEK_SET);
        while (pak.GetLine(buffer, sizeof buffer, f)) {
        }
        pak.Close(f);
    }
    return 0;
}
