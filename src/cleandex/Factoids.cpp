#include "src/cleandex/Factoids.h"

#include <memory>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"

namespace Fen {

Factoids Factoids::FromFile(const std::string& fileName) {
    auto doc = std::make_shared<IniDocument>();
    doc->LoadFromPak(fileName, true);  // a missing file: no facts at all
    // The lambda holds the document by shared pointer, so it stays alive in every copy of the
    // returned Factoids.
    return Factoids([doc](const std::string& key, const std::string& section, std::wstring& text) {
        return doc->TryGetValue(WidenBytes(section), WidenBytes(key), text);
    });
}

bool Factoids::Find(const std::string& key, std::wstring& text) const {
    text.clear();
    return mLookup && mLookup(key, kSection, text) && !text.empty() && text != L"???";
}

std::vector<std::wstring> Factoids::Of(const std::string& tag) const {
    std::vector<std::wstring> facts;
    if (tag.empty()) return facts;
    std::wstring text;
    int next = 2;
    if (Find(tag, text)) facts.push_back(text);
    else next = 1;
    for (;; ++next) {
        if (!Find(tag + std::to_string(next), text)) break;
        facts.push_back(text);
    }
    return facts;
}

std::wstring ShortenFact(const std::wstring& fact, size_t limit) {
    if (fact.size() <= limit) return fact;
    // Example with limit 10: "hello world again" has no space at positions 10 down to 6, finds the
    // one at 5 and gives "hello...".
    for (size_t at = limit; at >= 3; --at)
        if (fact[at] == L' ') return fact.substr(0, at) + L"...";
    return fact.substr(0, limit) + L"...";
}

} // namespace Fen
