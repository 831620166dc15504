/*
 * Keeps one INI section, named by keyPath, as a map of trimmed names to values, and keeps every
 * other non-blank line as trimmed text. Open reads the file, the Read methods look up the map, and
 * the Write methods change it in memory only. Flush writes the other text and then the section
 * through WriteFileReplacing, so after a Flush the section comes last and its comments are gone.
 */
#include "platform/SettingsStore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/FileWrite.h"
#include "platform/Folders.h"

namespace Fen {

std::string SettingsStore::UserConfigFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
    return "";
}

static std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool SettingsStore::Open(const std::string& filePath, const std::string& keyPath) {
    mPath = filePath;
    mKeyPath = keyPath;
    mValues.clear();
    mOtherText.clear();
    mOpen = true;
    std::ifstream in(filePath, std::ios::binary);
    // A missing file is no error: the store opens empty, and Flush creates the file.
    if (!in) return true;
    std::string line;
    bool inOurKey = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            // Every section with this name feeds the map, and a later duplicate name overwrites an
            // earlier one.
            inOurKey = t.substr(1, t.size() - 2) == keyPath;
            if (!inOurKey) mOtherText += t + "\n";
            continue;
        }
        if (!inOurKey) {
            if (!t.empty()) mOtherText += t + "\n";
            continue;
        }
        size_t eq = t.find('=');
        // t is non-empty here because it holds '='. Comment lines and lines without '=' are
        // skipped.
        if (eq == std::string::npos || t[0] == ';' || t[0] == '#') continue;
        mValues[Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
    }
    return true;
}

bool SettingsStore::ReadInt(const std::string& name, int& value) const {
    auto it = mValues.find(name);
    if (it == mValues.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // Trailing characters make the read fail: "12" reads, "12px" does not.
    if (*end) return false;
    value = int(v);
    return true;
}

bool SettingsStore::ReadBool(const std::string& name, bool& value) const {
    int v;
    if (!ReadInt(name, v)) return false;
    // Any nonzero integer reads as true.
    value = v != 0;
    return true;
}

bool SettingsStore::ReadString(const std::string& name, std::string& value) const {
    auto it = mValues.find(name);
    // Every reader treats an empty value as absent.
    if (it == mValues.end() || it->second.empty()) return false;
    value = it->second;
    return true;
}

void SettingsStore::WriteString(const std::string& name, const std::string& value) {
    // One line per value: a line break would end it early.
    std::string v;
    for (char c : value)
        if (c != '\n' && c != '\r') v += c;
    mValues[name] = v;
}

void SettingsStore::WriteInt(const std::string& name, int value) { mValues[name] = std::to_string(value); }

bool SettingsStore::Flush() {
    mWriteError = 0;
    // Nothing is written before Open.
    if (!mOpen || mPath.empty()) return false;
    size_t slash = mPath.find_last_of('/');
    // Parent folders are created first; if that fails, the write reports the failure.
    if (slash != std::string::npos) CreateFolders(mPath.substr(0, slash));
    std::ostringstream out;
    out << mOtherText;
    out << "[" << mKeyPath << "]\n";
    for (const auto& [k, v] : mValues) out << k << "=" << v << "\n";
    // The errno, or kFileWriteStopped, stays in mWriteError for the caller.
    mWriteError = WriteFileReplacing(mPath, out.str());
    return mWriteError == 0;
}

} // namespace Fen
