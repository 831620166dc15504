/*
 * Writes a level record as comma-separated text and reads it back in the same field order through
 * ProfListReader: completed, real value, best money, secondary goal, then the item count and
 * names.
 */
#include "src/progress/LevelInfo.h"

#include <cstdio>

#include "src/progress/ProfListReader.h"

namespace Fen {

std::string LevelInfo::Serialise() const {
    char head[96];
    // The real value is written with three decimals, for example 0.000.
    std::snprintf(head, sizeof head, "%d,%.3f,%d,%d", mCompleted ? 1 : 0, double(mRealValue),
                  mBestMoney, mSecondaryMet ? 1 : 0);
    std::string text = head;
    if (!mSpecialItems.empty()) {
        // The item count is written only when there are items. A record without one reads an item
        // count of 0 on Load.
        text += "," + std::to_string(mSpecialItems.size());
        for (const std::string& item : mSpecialItems) text += "," + item;
    }
    return text;
}

void LevelInfo::Load(const std::string& text) {
    ProfListReader list(text);
    // Any text other than "1" reads as false.
    mCompleted = list.NextInt() == 1;
    mRealValue = list.NextFloat();
    mBestMoney = list.NextInt();
    mSecondaryMet = list.NextInt() == 1;
    mSpecialItems.clear();
    // The count never makes the reader run past the fields that are there.
    for (int n = list.NextInt(); n > 0 && !list.AtEnd(); --n) {
        std::string item = list.NextText();
        if (!item.empty()) mSpecialItems.insert(item);
    }
}

} // namespace Fen
