#pragma once
// The player's texts by section and key, from the wide ini file "data\\lang.ini" (English)
// and, when another language is chosen, from its own file beside it ("data\\lang_de.ini").
// A text the chosen language lacks is taken from English, and logged once. A text that
// English lacks too is logged once, written into the English file as "???" for the
// translators and shown as "???".
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"

namespace Fen {

class Lang {
public:
    // The process-wide table, loaded from "data\\lang.ini" on first use, in the language
    // chosen by SetLanguage.
    static Lang& Instance();
    // Chooses the language of the process-wide table: at once when it is loaded, else
    // when it is first used. "en" (or an unknown code) is English alone.
    static void SetLanguage(const std::string& code);
    static std::string Language();
    // The languages the game offers, English first.
    static const std::vector<std::string>& Languages();
    // The language after `code` in Languages(), round again after the last.
    static std::string NextLanguage(const std::string& code);

    // A table of its own file (the game has one; tests make others).
    explicit Lang(const std::string& fileName);
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    // Reads the texts of `code` from the file beside the English one: "lang.ini" becomes
    // "lang_<code>.ini". "en", or a language without a file, leaves English alone (logged).
    void UseLanguage(const std::string& code);
    const std::string& LanguageInUse() const { return mLanguage; }

    // The text of `key` in `section`; "" for an empty key.
    std::wstring operator()(const std::string& key, const std::string& section);
    // The same text, or empty when there is none (nor its "???" placeholder): for places
    // that show nothing rather than a placeholder. A missing text is logged all the same.
    std::wstring Find(const std::string& key, const std::string& section);

    // The file of a language beside the English file `englishFile`.
    static std::string LanguageFile(const std::string& englishFile, const std::string& code);

private:
    std::string mFileName;
    IniDocument mDoc;            // English
    std::unique_ptr<IniDocument> mLocal;  // the chosen language, when not English
    std::string mLanguage = "en";
    std::set<std::wstring> mFellBack;  // "section/key" already logged as taken from English
    std::mutex mMutex;  // the main and the loading thread both ask for texts
};

} // namespace Fen
