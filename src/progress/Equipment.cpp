#include "src/progress/Equipment.h"

namespace Fen {

namespace {
const char* const kNames[kEquipmentCount] = {"CleanLight",  "SafeNet",    "HQRecycler", "SonarArm",
                                             "IntelliClaw", "TitanClaw",  "EcoClock",   "Scientist",
                                             "EcoAnalyzer", "EcoFilter"};
}

const char* EquipmentName(int number) {
    // The numbers start at 1, so the index is number - 1; for example, 3 gives "HQRecycler".
    return number >= 1 && number <= kEquipmentCount ? kNames[number - 1] : "";
}

int EquipmentNumberOf(const std::string& name) {
    for (int i = 0; i < kEquipmentCount; ++i)
        if (name == kNames[i]) return i + 1;
    // 0 is never a valid equipment number, so it marks that no name matched.
    return 0;
}

} // namespace Fen
