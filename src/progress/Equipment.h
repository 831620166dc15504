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

// What a player brought into a level. A piece is either bought in the shop or given by the
// level for free (so that a win counts as one without purchases all the same).
class Equipment {
public:
    // Brought, bought or given.
    bool Has(int number) const { return Valid(number) && mFlags[size_t(number - 1)]; }
    // Bought in the shop (`brought` false takes it away again).
    void Set(int number, bool brought = true) {
        if (!Valid(number)) return;
        mFlags[size_t(number - 1)] = brought;
        mGiven[size_t(number - 1)] = false;
    }
    // Brought for free; a piece bought already stays bought.
    void Give(int number) {
        if (!Valid(number) || mFlags[size_t(number - 1)]) return;
        mFlags[size_t(number - 1)] = true;
        mGiven[size_t(number - 1)] = true;
    }
    bool IsGiven(int number) const { return Has(number) && mGiven[size_t(number - 1)]; }
    bool IsBought(int number) const { return Has(number) && !mGiven[size_t(number - 1)]; }
    // Anything brought, bought or given.
    bool Any() const {
        for (bool f : mFlags)
            if (f) return true;
        return false;
    }
    // Anything bought.
    bool AnyBought() const {
        for (int n = 1; n <= kEquipmentCount; ++n)
            if (IsBought(n)) return true;
        return false;
    }
    bool operator==(const Equipment&) const = default;

private:
    static bool Valid(int number) { return number >= 1 && number <= kEquipmentCount; }

    std::array<bool, kEquipmentCount> mFlags{};
    std::array<bool, kEquipmentCount> mGiven{};
};

} // namespace Fen
