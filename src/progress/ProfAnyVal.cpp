/*
 * A handle on one section/key pair. Lookup tries the profile and then the defaults, widening the
 * names with WidenBytes and narrowing the value back with NarrowBytes. The getters parse the found
 * text with ProfListReader's rules, and the setters format a value and write it to the profile
 * only.
 */
#include "src/progress/ProfAnyVal.h"

#include <locale>
#include <sstream>
#include <utility>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {

ProfAnyVal::ProfAnyVal(IniDocument* profile, const IniDocument* defaults, std::string section,
                       std::string key)
    : mProfile(profile), mDefaults(defaults), mSection(std::move(section)), mKey(std::move(key)) {}

bool ProfAnyVal::Lookup(std::string& value) const {
    const std::wstring section = WidenBytes(mSection), key = WidenBytes(mKey);
    std::wstring wide;
    // The profile is asked first, so its value hides the default.
    if ((mProfile && mProfile->TryGetValue(section, key, wide)) ||
        (mDefaults && mDefaults->TryGetValue(section, key, wide))) {
        value = NarrowBytes(wide);
        return true;
    }
    return false;
}

std::string ProfAnyVal::AnyValGet() const {
    std::string value;
    if (Lookup(value)) return value;
    // A miss is logged here; Exists calls Lookup directly so that a test for presence logs
    // nothing.
    FEN_LOG_ERROR("String not found in profile: section=\"%s\"; key=\"%s\"", mSection.c_str(),
                  mKey.c_str());
    return "";
}

bool ProfAnyVal::Exists() const {
    std::string value;
    return Lookup(value);
}

// A missing or non-numeric value reads as 0.
int ProfAnyVal::GetInt() const { return ProfListReader::ParseInt(AnyValGet()); }

float ProfAnyVal::GetFloat() const { return ProfListReader::ParseFloat(AnyValGet()); }

// Texts such as "true" or "2" read as false.
bool ProfAnyVal::GetBool() const { return AnyValGet() == "1"; }

void ProfAnyVal::Set(const std::string& value) {
    // Without a profile the write is dropped silently.
    if (mProfile) mProfile->SetValue(mSection, mKey, value);
}

void ProfAnyVal::SetInt(int value) { Set(std::to_string(value)); }

void ProfAnyVal::SetFloat(float value) {
    std::ostringstream out;
    // The classic locale always writes "." as the decimal point, matching ParseFloat, which reads
    // with the same locale.
    out.imbue(std::locale::classic());
    out << value;
    Set(out.str());
}

void ProfAnyVal::SetBool(bool value) { Set(value ? "1" : "0"); }

} // namespace Fen
