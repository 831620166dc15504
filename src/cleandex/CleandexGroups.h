#pragma once
// What the Cleandex screen lists: the garbage kinds that are not unique, grouped by tag
// (groups in tag order, kinds in the order given), with what the records say of each
// group: kinds discovered, items delivered and the money they brought.
#include <string>
#include <vector>

#include "src/progress/CleanDex.h"

namespace Fen {

class PlayerInfo;

struct CleandexGroup {
    std::string mTag;
    std::vector<std::string> mKinds;       // the listed kinds of the tag
    std::vector<bool> mKindDiscovered;     // one per kind
    int mDiscovered = 0;                   // kinds discovered
    int mCount = 0;                        // items of the tag delivered (tag money map)
    int mMoney = 0;                        // and the money they brought

    int Total() const { return int(mKinds.size()); }
    // The share of kinds discovered, 1 for a group without kinds.
    double DiscoveredShare() const { return mKinds.empty() ? 1.0 : double(mDiscovered) / Total(); }
    // Clean Bucks the screen credits the group with: 100 per kind discovered.
    int DiscoveryMoney() const { return 100 * mDiscovered; }
};

std::vector<CleandexGroup> BuildCleandexGroups(const std::vector<CleanDexKind>& kinds, CleanDex& records,
                                               const PlayerInfo& player);

// The sum of the groups' delivered counts.
int CleandexTotal(const std::vector<CleandexGroup>& groups);

} // namespace Fen
