// The simple ini reader and its token cursor.
#include "framework/files/IniTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::IniTable table;
    table.LoadFromBytes(reinterpret_cast<const char*>(data), size);
    for (const auto& section : table.GetSectionNames()) {
        for (const auto& key : table.GetKeyNames(section)) {
            // Each key is read as a quad of ints, an int, a string and a list, so text meant for
            // one type is parsed as the others too.
            table.GetIntQuad(section, key, {0, 0, 0, 0});
            table.GetInt(section, key, 0);
            // Looks up an empty section and key with a default, whatever names the input holds.
            table.GetFloat("", "", 0);
            table.GetString(section, key);
            table.GetList(section, key);
        }
    }
    table.GetInt("", "", 1);
    return 0;
}
