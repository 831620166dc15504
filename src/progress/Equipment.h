#pragma once
// The ten pieces of equipment a player can buy in the shop and bring into a level. They are
// numbered 1 to 10 in this order everywhere: in the shop, in the board's and the level's
// flags, in the icons "bonuses/1" to "bonuses/10"; the ini files name them by these names.
#include <array>
#include <string>

namespace Fen {

enum EquipmentNumber {
    CleanLight = 1,
    SafeNet,
    HQRecycler,
    SonarArm,
    IntelliClaw,
    TitanClaw,
    EcoClock,
    Scientist,
    EcoAnalyzer,
    EcoFilter,
};
constexpr int kEquipmentCount = 10;

// "CleanLight" for 1 and so on; "" outside 1 to 10.
const char* EquipmentName(int number);
// The number of that name (exact letter case), 0 for any other text.
int EquipmentNumberOf(const std::string& name);

// What a player brought into a level.
class Equipment {
public:
    bool Has(int number) const { return number >= 1 && number <= kEquipmentCount && mFlags[size_t(number - 1)]; }
    void Set(int number, bool brought = true) {
        if (number >= 1 && number <= kEquipmentCount) mFlags[size_t(number - 1)] = brought;
    }
    bool Any() const {
        for (bool f : mFlags)
            if (f) return true;
        return false;
    }
    bool operator==(const Equipment&) const = default;

private:
    std::array<bool, kEquipmentCount> mFlags{};
};

} // namespace Fen
