// Level goal texts: parsed, then driven by the events of a level.
#include "fuzz/FuzzSupport.h"
#include "src/play/LevelGoal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::LevelGoal goal;
    goal.Parse(std::string(reinterpret_cast<const char*>(data), size));
    goal.TakeLevelItems({});
    goal.OnCollected(nullptr, 30, 5);
    goal.OnClawFired();
    goal.OnCreatureHit();
    goal.OnItemStolen();
    goal.OnGeneratedEscaped(nullptr);
    goal.Animate(0.5f);
    goal.IsComplete();
    goal.Complete();
    goal.IsComplete();
    return 0;
}
