#pragma once
// Checks of the campaign as a whole, below the program folder `root`: every level of
// Levels.ini can be reached and won with what its level file holds, and every screen that
// names a level knows it. Each check answers the problems it found, naming the level.
#include <string>
#include <vector>

namespace FenTest {

// For every section of data/properties/Levels.ini:
// - its goal captions in the head-up display (levels/LEVEL/primary, /second) and its folder on
//   the campaign map (dot, title, mission, mail); every level folder of the map a level;
// - goals its level can meet: a count, weight or money target within what the level holds
//   (creatures and skill bonuses allowed for, anything goes with a generator of matching
//   junk), items carrying a goal's extra tag, a badge for every hidden kind, and no hidden
//   item on a thief's depth layer; a generator, a thief or a creature where a goal forbids
//   an escape, a theft or a hit;
// - two-crane loads only on a two-crane boat; no thief in an untimed level; needed equipment
//   and the EcoFilter of an eco_filter goal not locked in its shop;
// - special items of three different kinds at most, none in a bonus level;
// - nothing that starts on top of another thing (by the sizes of their pictures);
// - lights of its own for a night level.
// Sections of price.ini, DisabledBonuses.ini and LightFX.ini name levels that exist.
std::vector<std::string> CampaignPlayProblems(const std::string& root);

} // namespace FenTest
