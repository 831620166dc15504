/*
 * Reads the skill bonus settings from section "Game" of the ini table; each key missing from the
 * file falls back to the struct's default.
 */
#include "src/play/BonusSettings.h"

#include <cstdio>

#include "framework/files/IniTable.h"

namespace Fen {

BonusSettings BonusSettings::Load(IniTable& ini) {
    BonusSettings s;
    s.mSpeedBonusTime = ini.GetFloat("Game", "SpeedBonusTime", s.mSpeedBonusTime);
    s.mSpeedBonusItems = ini.GetInt("Game", "SpeedBonusItems", s.mSpeedBonusItems);
    s.mSpeedBonusMoney = ini.GetInt("Game", "SpeedBonusMoney", s.mSpeedBonusMoney);
    s.mSortingBonusMoney = ini.GetInt("Game", "SortingBonusMoney", s.mSortingBonusMoney);
    const int count = ini.GetInt("Game", "AccuracyBonusConditionCount", 0);
    // Accuracy rows are numbered from 1: a count of 2 reads AccuracyBonusMinItems1,
    // AccuracyBonusMult1, then the same keys ending in 2. A missing key gives 100 items or a
    // multiplier of 1, and the multiplier is read as an integer.
    for (int i = 1; i <= count; ++i) {
        char minKey[48], multKey[48];
        std::snprintf(minKey, sizeof minKey, "AccuracyBonusMinItems%d", i);
        std::snprintf(multKey, sizeof multKey, "AccuracyBonusMult%d", i);
        Accuracy a;
        a.mMinItems = ini.GetInt("Game", minKey, 100);
        a.mMult = float(ini.GetInt("Game", multKey, 1));
        s.mAccuracy.push_back(a);
    }
    s.mEfficiencyBonusMoney = ini.GetInt("Game", "EfficiencyBonusMoney", s.mEfficiencyBonusMoney);
    return s;
}

} // namespace Fen
