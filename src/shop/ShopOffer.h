#pragma once
// What the shop offers before one level: the price of every piece of equipment (the level's
// own price where it has one, else the default price), the pieces locked for that level and
// the pieces the level cannot be played without.
#include <array>
#include <set>
#include <string>

#include "src/progress/Equipment.h"

namespace Fen {

class IniDocument;

class ShopOffer {
public:
    static constexpr const char* kPriceFile = "data\\properties\\price.ini";
    static constexpr const char* kLockFile = "data\\properties\\DisabledBonuses.ini";
    static constexpr const char* kLevelsFile = "data\\properties\\Levels.ini";
    static constexpr const char* kDefaultSection = "default";

    // The offer for `level` from the three files. A missing file is logged and leaves its
    // part as if it were empty: everything free, nothing locked, nothing needed.
    static ShopOffer Load(const std::string& level);
    // The same from files already read; null stands for a missing file.
    static ShopOffer From(const std::string& level, const IniDocument* prices,
                          const IniDocument* locks, const IniDocument* levels);

    // The numbers named in a NeededBonuses value: names separated by commas, each taken
    // without the blanks around it; names of no piece of equipment are left out (and logged).
    static std::set<int> ParseNeeded(const std::string& value);

    // 0 for a number outside 1 to 10.
    int Price(int number) const { return Valid(number) ? mPrices[size_t(number - 1)] : 0; }
    bool IsLocked(int number) const { return Valid(number) && mLocked[size_t(number - 1)]; }
    const std::set<int>& Needed() const { return mNeeded; }

    std::array<int, kEquipmentCount> mPrices{};
    std::array<bool, kEquipmentCount> mLocked{};
    std::set<int> mNeeded;

private:
    static bool Valid(int number) { return number >= 1 && number <= kEquipmentCount; }
};

} // namespace Fen
