// Level files in either form (FEN_FUZZ_BINARY 0: XML, 1: binary), loaded into the game's
// level as the game board loads them, sized, started and run for a few updates.
#include "fuzz/WorldSupport.h"
#include "src/game/GameLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::InitWorld();
    {
        Fen::GameLevel level(320, 240, 7);
        bool loaded;
        if (FEN_FUZZ_BINARY) {
            FenFuzz::WriteFile("f.lvl", data, size);
            loaded = level.LoadFromPath("f", "f.lvl");
        } else {
            FenFuzz::WriteFile("data/levels/F.xml", data, size);
            loaded = level.XMLLoadFromFile("F");
        }
        if (loaded) {
            level.UpdateSizes();
            for (int i = 0; i < 3; ++i) level.Update(0.05f);
        }
    }
    Fen::ReleaseAllAnimRes();
    return 0;
}
