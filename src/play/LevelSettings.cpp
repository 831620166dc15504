/*
 * Reads one level's section of an INI document into a LevelSettings. Load reads the file from the
 * pak, logging a failure, then hands the document to FromDocument, which fills only the keys it
 * finds and leaves the struct's defaults for the rest.
 */
#include "src/play/LevelSettings.h"

#include <cstdlib>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"

namespace Fen {

namespace {

// The value found is discarded; each narrow character is widened on its own to build the wide
// section and key.
bool Has(const IniDocument& ini, const std::string& section, const std::string& key) {
    std::wstring value;
    return ini.TryGetValue(std::wstring(section.begin(), section.end()), std::wstring(key.begin(), key.end()), value);
}

// Falls back only when strtof reads nothing: "abc" gives `fallback`, "2.5x" gives 2.5.
float FloatOf(const std::string& text, float fallback) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? fallback : v;
}

} // namespace

LevelSettings LevelSettings::Load(const std::string& level, const std::string& file) {
    IniDocument ini;
    if (!ini.LoadFromPak(file)) FEN_LOG_ERROR("Can't load file: \"%s\"", file.c_str());
    return FromDocument(ini, level);
}

LevelSettings LevelSettings::FromDocument(const IniDocument& ini, const std::string& level) {
    LevelSettings s;
    if (!ini.HasSection(level)) {
        FEN_LOG_ERROR("Level \"%s\" has no section in Levels.ini", level.c_str());
        return s;
    }
    s.mBoat = ini.GetValue(level, "Boat");
    if (s.mBoat.empty()) FEN_LOG_ERROR("Level \"%s\": no \"Boat\" in Levels.ini", level.c_str());
    // mHasBoatPos tells the caller whether mBoatX and mBoatY hold read values.
    if (Has(ini, level, "BoatPos")) {
        std::pair<float, float> pos = ini.GetFloatPair(level, "BoatPos");
        s.mHasBoatPos = true;
        s.mBoatX = pos.first;
        s.mBoatY = pos.second;
    }
    s.mBoatSpeed = FloatOf(ini.GetValue(level, "BoatSpeed"), 0);
    s.mHookSpeed = FloatOf(ini.GetValue(level, "HookSpeed"), 0);
    // A HookSpeed of "0", or one that is missing or unreadable, ends up as 1.
    if (s.mHookSpeed == 0) s.mHookSpeed = 1;
    s.mDirty = ini.GetValue(level, "Dirty");
    s.mHasTime = Has(ini, level, "Time");
    // An unreadable Time gives 120, while a missing one leaves mHasTime false.
    if (s.mHasTime) s.mTime = FloatOf(ini.GetValue(level, "Time"), 120);
    s.mPrimary = ini.GetValue(level, "Primary");
    s.mSecondary = ini.GetValue(level, "Secondary");
    return s;
}

} // namespace Fen
