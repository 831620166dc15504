// Input scripts: parsed, then handed out in time order.
#include <cstdlib>
#include <vector>

#include "framework/app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::InputScript script;
    std::vector<std::string> errors;
    script.Parse(std::string(reinterpret_cast<const char*>(data), size), errors);
    size_t handed = 0;
    // Times step by 250 from 0 to below 100000, which is at most 400 calls; entries due later are
    // never taken.
    for (int64_t now = 0; now < 100000 && !script.Finished(); now += 250) handed += script.TakeDue(now).size();
    // TakeDue may hand out each parsed entry at most once, so the total cannot exceed the entry
    // count.
    if (handed > script.Entries().size()) std::abort();
    return 0;
}
