/*
 * Turns script text into time-sorted entries and hands them out as logic time advances. Parse
 * rebuilds the list and resets the cursor mNext; Load passes a file's text to Parse; TakeDue moves
 * mNext forward, so each entry is returned once until the next Parse.
 */
#include "framework/app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Fen {

bool InputScript::Parse(const std::string& text, std::vector<std::string>& errors) {
    mEntries.clear();
    mNext = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Strips the carriage return that CR LF endings leave, since getline splits only on line
        // feed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        ScriptEntry e;
        e.line = lineNo;
        std::string ms;
        words >> ms >> e.verb;
        char* end = nullptr;
        long long value = std::strtoll(ms.c_str(), &end, 10);
        // The first word must be an entire non-negative base-10 number: "12x" leaves end on 'x'
        // and "-5" is negative, so both are rejected.
        if (ms.empty() || *end || value < 0 || e.verb.empty()) {
            errors.push_back("line " + std::to_string(lineNo) + ": expected \"<ms> <verb> <args>\"");
            continue;
        }
        e.ms = value;
        std::string rest;
        std::getline(words, rest);
        size_t s = rest.find_first_not_of(" \t");
        e.rest = s == std::string::npos ? "" : rest.substr(s);
        std::istringstream argWords(e.rest);
        for (std::string a; argWords >> a;) e.args.push_back(a);
        mEntries.push_back(std::move(e));
    }
    // Events at the same time keep their order in the file.
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const ScriptEntry& a, const ScriptEntry& b) { return a.ms < b.ms; });
    // Errors accumulate in the caller's vector, so one that already held errors makes this false
    // even when every line parsed.
    return errors.empty();
}

bool InputScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        errors.push_back("cannot open input script \"" + path + "\"");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), errors);
}

std::vector<ScriptEntry> InputScript::TakeDue(int64_t nowMs) {
    std::vector<ScriptEntry> due;
    while (mNext < mEntries.size() && mEntries[mNext].ms <= nowMs) due.push_back(mEntries[mNext++]);
    return due;
}

} // namespace Fen
