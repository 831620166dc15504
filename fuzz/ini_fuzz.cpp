// Ini documents, narrow (FEN_FUZZ_WIDE 0) or UTF-16 (1): whatever is read, what is saved
// reads back to the same sections, keys and values.
#include <cstdlib>

#include "framework/files/IniDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    // FEN_FUZZ_WIDE is fixed when the target is built: 0 reads the bytes as narrow text, 1 as
    // UTF-16.
    const bool wide = FEN_FUZZ_WIDE != 0;
    Fen::IniDocument doc;
    doc.LoadFromBytes(data, size, wide, "fuzz.ini");
    // The document is saved in the same form it was read in.
    const std::string saved = doc.SaveToBytes(wide);
    Fen::IniDocument again;
    again.LoadFromBytes(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), wide, "again.ini");
    if (again.GetSectionNamesW() != doc.GetSectionNamesW()) std::abort();
    for (const auto& section : doc.GetSectionNamesW()) {
        if (again.GetKeyNamesW(section) != doc.GetKeyNamesW(section)) std::abort();
        for (const auto& key : doc.GetKeyNamesW(section)) {
            // The "<missing>" default on the reread document makes a dropped key differ from a key
            // whose value is empty.
            if (again.GetValue(section, key, L"<missing>") != doc.GetValue(section, key)) std::abort();
        }
    }
    // The narrow-name accessors and the numeric parses run over every key only to reach their
    // code; their results are ignored.
    for (const auto& section : doc.GetSectionNames())
        for (const auto& key : doc.GetKeyNames(section)) {
            doc.GetInt(section, key);
            doc.GetFloatPair(section, key);
        }
    return 0;
}
