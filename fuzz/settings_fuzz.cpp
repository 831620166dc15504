// The settings store file (settings.reg): read, every value the application asks for read,
// one written and the file saved and read again.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    FenFuzz::WriteFile("settings.reg", data, size);
    const std::string key = "SOFTWARE\\Fenwater\\Streams";
    Fen::SettingsStore store;
    store.Open("settings.reg", key);
    int value = 0;
    bool flag = false;
    for (const char* name : {"MusicVolume", "SfxVolume", "ScreenMode", "Muted", "PreferredX", "PreferredY",
                             "CustomCursors", "Is3D", "InProgress"})
        store.ReadInt(name, value);
    store.ReadBool("WaitForVSync", flag);
    store.WriteInt("MusicVolume", 42);
    if (!store.Flush()) return 0;
    Fen::SettingsStore again;
    again.Open("settings.reg", key);
    if (!again.ReadInt("MusicVolume", value) || value != 42) std::abort();
    return 0;
}
