#pragma once
// What Levels.ini says about one level: the boat kind and where it starts, the boat's and
// the hooks' speeds, the kind of murk in the water, the time and the two goal texts.
// Missing keys are logged and take their defaults.
#include <string>

namespace Fen {

class IniDocument;

struct LevelSettings {
    static constexpr const char* kFile = "data\\properties\\Levels.ini";

    std::string mBoat;
    bool mHasBoatPos = false;
    float mBoatX = 0, mBoatY = 0;
    float mBoatSpeed = 0;
    float mHookSpeed = 1;   // 0 or missing means 1
    std::string mDirty;
    bool mHasTime = false;
    float mTime = 120;      // seconds; 0 means the level has no clock
    std::string mPrimary, mSecondary;

    // The level's section of the file (a missing file or section: the defaults, logged).
    static LevelSettings Load(const std::string& level, const std::string& file = kFile);
    static LevelSettings FromDocument(const IniDocument& ini, const std::string& level);
};

} // namespace Fen
