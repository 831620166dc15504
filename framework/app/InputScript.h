#pragma once
// An input script: one event per line, "<ms> <verb> <args>", times in logic milliseconds
// from the start of the run. Blank lines and lines starting with '#' are skipped.
// Verbs: move X Y; click X Y [left|right|middle]; down X Y [button]; up X Y [button];
// key NAME; char TEXT; shot FILE.png; quit; and any verb the application adds.
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

struct ScriptEntry {
    int64_t ms = 0;
    std::string verb;
    std::vector<std::string> args;  // the words after the verb
    std::string rest;               // the text after the verb, as written (for "char")
    int line = 0;
};

class InputScript {
public:
    // Parses the script text; malformed lines are reported in `errors` and skipped.
    bool Parse(const std::string& text, std::vector<std::string>& errors);
    bool Load(const std::string& path, std::vector<std::string>& errors);

    // The entries due at logic time `nowMs`, in file order, each handed out once.
    std::vector<ScriptEntry> TakeDue(int64_t nowMs);
    bool Finished() const { return mNext >= mEntries.size(); }
    const std::vector<ScriptEntry>& Entries() const { return mEntries; }

private:
    std::vector<ScriptEntry> mEntries;
    size_t mNext = 0;
};

} // namespace Fen
