#pragma once
// The money of the skill bonuses, read from game.ini section "Game": the speed bonus
// (so many catches within so many seconds of the level clock), the sorting bonus, the
// accuracy table (catches in a row and the multiplier they earn) and the efficiency bonus.
#include <vector>

namespace Fen {

class IniTable;

struct BonusSettings {
    struct Accuracy {
        int mMinItems = 100;
        float mMult = 1;
    };

    float mSpeedBonusTime = 10;
    int mSpeedBonusItems = 10;
    int mSpeedBonusMoney = 200;
    int mSortingBonusMoney = 200;
    std::vector<Accuracy> mAccuracy;  // in file order
    int mEfficiencyBonusMoney = 100;

    // Missing keys keep the defaults above.
    static BonusSettings Load(IniTable& gameIni);
};

} // namespace Fen
