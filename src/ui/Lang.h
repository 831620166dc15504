#pragma once
// The player's texts by section and key, from the wide ini file "data\\lang.ini". A text
// that is missing is logged once, written into the file as "???" for the translators and
// shown as "???".
#include <mutex>
#include <string>

#include "framework/files/IniDocument.h"

namespace Fen {

class Lang {
public:
    // The process-wide table, loaded from "data\\lang.ini" on first use.
    static Lang& Instance();

    // A table of its own file (the game has one; tests make others).
    explicit Lang(const std::string& fileName);
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    // The text of `key` in `section`; "" for an empty key.
    std::wstring operator()(const std::string& key, const std::string& section);
    // The same text, or empty when there is none (nor its "???" placeholder): for places
    // that show nothing rather than a placeholder. A missing text is logged all the same.
    std::wstring Find(const std::string& key, const std::string& section);

private:
    std::string mFileName;
    IniDocument mDoc;
    std::mutex mMutex;  // the main and the loading thread both ask for texts
};

} // namespace Fen
