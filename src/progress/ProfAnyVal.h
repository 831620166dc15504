#pragma once
// A handle on one key of player data: reads come from the current profile, else from the
// game's defaults ("data\\game.ini"); writes go to the profile only. Made for one access
// by Profiles::MakeProfileValue and dropped afterwards.
#include <string>

#include "src/progress/ProfListReader.h"

namespace Fen {

class IniDocument;

class ProfAnyVal {
public:
    // `profile` is null when no profile is loaded; `defaults` may be null too.
    ProfAnyVal(IniDocument* profile, const IniDocument* defaults, std::string section,
               std::string key);

    // The profile's value, else the default's; "" and a log line when neither has the key.
    std::string AnyValGet() const;
    int GetInt() const;
    float GetFloat() const;
    // True exactly when the value is "1".
    bool GetBool() const;
    ProfListReader GetList() const { return ProfListReader(AnyValGet()); }

    // Creates section and key as needed; without a profile the write is dropped (the
    // defaults are never written).
    void Set(const std::string& value);
    void SetInt(int value);
    // Six significant digits, as a default output stream writes them.
    void SetFloat(float value);
    void SetBool(bool value);

    bool HasProfile() const { return mProfile != nullptr; }
    // The profile or the defaults have the key (AnyValGet would find it).
    bool Exists() const;

private:
    bool Lookup(std::string& value) const;

    IniDocument* mProfile;
    const IniDocument* mDefaults;
    std::string mSection;
    std::string mKey;
};

} // namespace Fen
