#pragma once
// Checks of the data the rewards read: the Cleandex's pictures and texts and the special finds
// of the levels. Names are below `root` (the program folder); lang.ini is read as the game
// reads it (UTF-16). Each check answers the problems it found.
#include <string>
#include <vector>

namespace FenTest {

// Every kind of type garbage that is not is_type_unique has its picture "items/TAG/NAME" and
// its silhouette "items/TAG/NAME_copy" (lower case) in the layout folder, and every "items/"
// layer of the layout is one of those.
std::vector<std::string> CleandexPictureProblems(const std::string& root, const std::string& blocks,
                                                 const std::string& layout);
// Every tag of a kind has its [Tags] name; every tag of a garbage kind has facts in
// [Factoids] (tag, tag2, tag3, ... or tag1, tag2, ...) without a gap in the run and none longer
// than the 300 characters the Cleandex shows whole.
std::vector<std::string> TagTextProblems(const std::string& root, const std::string& blocks);
// [SpecialFacts] has "prefix" and a text for the special_fact of every item of the level files
// in `folder`; every special item carries such a key.
std::vector<std::string> SpecialFactProblems(const std::string& root, const std::string& folder);

} // namespace FenTest
