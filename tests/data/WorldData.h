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

} // namespace FenTest
