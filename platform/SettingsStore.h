#pragma once
// The user's machine-wide settings, kept where a desktop registry would keep them: named
// integer values under a key path, in one small file ("settings.reg", ini syntax:
// a "[key path]" header and "Name=value" lines). Saved with WriteFileReplacing, so a crash
// while saving never leaves a broken file.
#include <map>
#include <string>

namespace Fen {

class SettingsStore {
public:
    // Reads the file (a missing or unreadable file gives an empty store).
    bool Open(const std::string& filePath, const std::string& keyPath);
    bool IsOpen() const { return mOpen; }

    // False when the value is missing or not a number; `value` is then left alone.
    bool ReadInt(const std::string& name, int& value) const;
    bool ReadBool(const std::string& name, bool& value) const;
    void WriteInt(const std::string& name, int value);
    void WriteBool(const std::string& name, bool value) { WriteInt(name, value ? 1 : 0); }
    // A short text value (a name such as a language code); false when missing or empty.
    bool ReadString(const std::string& name, std::string& value) const;
    void WriteString(const std::string& name, const std::string& value);
    // Writes the file now; false when it could not be written (WriteError says why).
    bool Flush();
    // The errno of the last Flush that failed, 0 after one that worked.
    int WriteError() const { return mWriteError; }
    const std::string& Path() const { return mPath; }

    // The per-user configuration folder ($XDG_CONFIG_HOME or ~/.config).
    static std::string UserConfigFolder();

private:
    std::string mPath;
    std::string mKeyPath;
    std::map<std::string, std::string> mValues;  // this key's values
    std::string mOtherText;                      // other keys' sections, kept as they were
    bool mOpen = false;
    int mWriteError = 0;
};

} // namespace Fen
