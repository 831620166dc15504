#pragma once
// Checks of the level world's data as the game reads it: animation resources (one picture,
// or an .anm file whose every frame loads), the item kinds, the level files and the light
// table. Names are the game's ("data\\images\\water.anm", pictures without extension),
// found below `root` (the program folder). Each check answers the problems it found.
#include <string>
#include <vector>

namespace FenTest {

std::vector<std::string> AnimProblems(const std::string& root, const std::string& name);
// Every kind: the data-block type, a unique guid and name, a known type, materials listed
// in ItemMaterials.ini, and a picture or animation that loads.
std::vector<std::string> BlockProblems(const std::string& root, const std::string& file);
// Every object: a known class, a picture or animation that loads; every item: a known kind
// with its kind's picture, resting height in vel_y, inside the level; junk that lies still
// rests on the bed (its bottom at 728).
std::vector<std::string> LevelProblems(const std::string& root, const std::string& file);
// Every light type of every section names a picture that loads.
std::vector<std::string> LightProblems(const std::string& root, const std::string& file);
// Every particle effect an item kind or a level's item names (parts_type) is an emitter of
// an effect file data/*.ptc or a parameter file data/particles/NAME.
std::vector<std::string> EffectNameProblems(const std::string& root, const std::string& blocks,
                                            const std::string& levelFolder);

} // namespace FenTest

namespace FenTest {

// The campaign table (Levels.ini) as the board reads it. Every section: a boat kind whose
// file (data/boat/KIND.ini) names pictures and animations that load, a motor sound of
// game.ini [sounds] and crane kinds whose files do the same (arm, claw, their sounds); speeds
// and times that are numbers; a dirt effect that exists; goals that parse into known parts
// with the right values (tags, materials of the data); needed equipment by its names. For
// the levels named in `playable`: the level file and the folder's sound.ini, whose sections
// are sound tags.
std::vector<std::string> CampaignProblems(const std::string& root, const std::string& file,
                                          const std::vector<std::string>& playable);
// A shop table (price.ini, DisabledBonuses.ini): every key is one of the ten equipment names
// and every value a whole number.
std::vector<std::string> EquipmentTableProblems(const std::string& root, const std::string& file);
// The problems of one goal text ("" parts skipped), against the known tags and materials.
std::vector<std::string> GoalProblems(const std::string& goal, const std::vector<std::string>& tags,
                                      const std::vector<std::string>& materials);

} // namespace FenTest
