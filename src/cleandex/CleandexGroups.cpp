/*
 * Groups the garbage kinds that are not unique by tag, adds each group's discovery and delivery
 * numbers, and sums the delivered counts for the screen's total.
 */
#include "src/cleandex/CleandexGroups.h"

#include <map>

#include "src/progress/PlayerInfo.h"

namespace Fen {

std::vector<CleandexGroup> BuildCleandexGroups(const std::vector<CleanDexKind>& kinds, CleanDex& records,
                                               const PlayerInfo& player) {
    std::map<std::string, CleandexGroup> byTag;  // plain comparison of the tags
    for (const CleanDexKind& kind : kinds) {
        // Kinds that are not garbage, and unique kinds, are left out of every group.
        if (!kind.mGarbage || kind.mUnique) continue;
        CleandexGroup& group = byTag[kind.mTag];
        group.mTag = kind.mTag;
        const bool discovered = records.IsDiscovered(kind.mName);
        group.mKinds.push_back(kind.mName);
        group.mKindDiscovered.push_back(discovered);
        // A kind name listed twice is pushed, and counted, twice.
        if (discovered) ++group.mDiscovered;
    }
    std::vector<CleandexGroup> groups;
    for (auto& [tag, group] : byTag) {
        auto money = player.mTagMoney.find(tag);
        // A tag missing from the tag money map keeps a count and money of 0.
        if (money != player.mTagMoney.end()) {
            group.mCount = money->second.mCount;
            group.mMoney = money->second.mMoney;
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

int CleandexTotal(const std::vector<CleandexGroup>& groups) {
    long long total = 0;
    for (const CleandexGroup& g : groups) total += g.mCount;
    // Summed in long long and capped at the int maximum: two groups of 2,000,000,000 give
    // 2147483647.
    return total > 2147483647 ? 2147483647 : int(total);
}

} // namespace Fen
