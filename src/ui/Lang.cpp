#include "src/ui/Lang.h"

#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {

namespace {
// Guards gLanguage and gInstance only; each table guards its documents with its own mMutex.
std::mutex gLanguageMutex;
std::string gLanguage = "en";
Lang* gInstance = nullptr;
} // namespace

Lang& Lang::Instance() {
    // gInstance is published and the recorded language applied under one lock, so a racing
    // SetLanguage either runs first and is seen here, or runs after and finds gInstance set.
    static Lang* lang = [] {
        auto* l = new Lang("data\\lang.ini");  // lives until exit
        std::lock_guard<std::mutex> lock(gLanguageMutex);
        gInstance = l;
        // "en" is skipped because the constructor already leaves the table English.
        if (gLanguage != "en") l->UseLanguage(gLanguage);
        return l;
    }();
    return *lang;
}

const std::vector<std::string>& Lang::Languages() {
    static const std::vector<std::string> languages = {"en", "de"};
    return languages;
}

std::string Lang::NextLanguage(const std::string& code) {
    const std::vector<std::string>& all = Languages();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == code) return all[(i + 1) % all.size()];
    return all.front();
}

void Lang::SetLanguage(const std::string& code) {
    Lang* instance;
    {
        std::lock_guard<std::mutex> lock(gLanguageMutex);
        // An empty code is recorded as "en"; the original code is passed to UseLanguage, which
        // also treats empty as English.
        gLanguage = code.empty() ? "en" : code;
        instance = gInstance;
    }
    // Called after gLanguageMutex is released, so that lock is never held while UseLanguage takes
    // mMutex.
    if (instance) instance->UseLanguage(code);
}

std::string Lang::Language() {
    std::lock_guard<std::mutex> lock(gLanguageMutex);
    // Reports the language in use, which stays "en" when the chosen language's file could not be
    // loaded.
    return gInstance ? gInstance->LanguageInUse() : gLanguage;
}

std::string Lang::LanguageFile(const std::string& englishFile, const std::string& code) {
    std::string base = englishFile;
    size_t dot = base.rfind('.');
    size_t sep = base.find_last_of("\\/");
    // Example: "data\\lang.ini" gives "data\\lang_de.ini". For "dir.v\\lang" the dot lies before
    // the last separator, so the code is appended at the end: "dir.v\\lang_de".
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) dot = base.size();
    return base.substr(0, dot) + "_" + code + base.substr(dot);
}

Lang::Lang(const std::string& fileName) : mFileName(fileName) {
    mDoc.LoadFromPak(mFileName, true);  // a missing file gives an empty table
}

void Lang::UseLanguage(const std::string& code) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Cleared first, so a failed load leaves plain English rather than the previous language, and
    // fallbacks are reported afresh for the new one.
    mLocal.reset();
    mFellBack.clear();
    mLanguage = "en";
    if (code.empty() || code == "en") return;
    std::string file = LanguageFile(mFileName, code);
    auto local = std::make_unique<IniDocument>();
    // The new document is loaded completely before it replaces mLocal.
    if (!local->LoadFromPak(file, true)) {
        FEN_LOG_ERROR("Can't load file: \"%s\": the texts stay English", file.c_str());
        return;
    }
    mLocal = std::move(local);
    mLanguage = code;
}

std::wstring Lang::operator()(const std::string& key, const std::string& section) {
    // An empty key returns before any widening or locking.
    if (key.empty()) return L"";
    std::wstring wideKey = WidenBytes(key);
    std::wstring wideSection = WidenBytes(section);
    std::lock_guard<std::mutex> lock(mMutex);
    std::wstring value;
    if (mLocal) {
        if (mLocal->TryGetValue(wideSection, wideKey, value) && !value.empty() && value != L"???")
            return value;
        // Once per text and run: the English text stands in for the missing translation.
        if (mFellBack.insert(wideSection + L"/" + wideKey).second)
            FEN_LOG_ERROR("Lang string not found in \"%s\": [\"%s\"][\"%s\"], English used",
                          LanguageFile(mFileName, mLanguage).c_str(), section.c_str(), key.c_str());
    }
    if (mDoc.TryGetValue(wideSection, wideKey, value)) return value;
    FEN_LOG_ERROR("Lang string not found: [\"%s\"][\"%s\"]", section.c_str(), key.c_str());
    // The placeholder goes into the table too, so that the next lookup finds it and the
    // key is reported once per run.
    mDoc.SetValue(wideSection, wideKey, L"???");
    // Saves the whole English document under the lock, once for each newly missing key.
    mDoc.Save(mFileName, true);
    return L"???";
}

std::wstring Lang::Find(const std::string& key, const std::string& section) {
    std::wstring text = (*this)(key, section);
    return text == L"???" ? std::wstring() : text;
}

} // namespace Fen
