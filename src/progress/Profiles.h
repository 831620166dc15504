#pragma once
// The player profiles: one narrow ini file per player in the profiles folder, checked
// with a CRC-16 when first used, plus "settings.ini" in the user folder naming the
// profile selected last. All player data are read and written here by section and key.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"
#include "src/progress/ProfAnyVal.h"
#include "src/progress/ProfListReader.h"
#include "src/progress/ProfileName.h"
#include "src/progress/ProfileRecord.h"

namespace Fen {

class Profiles {
public:
    using Table = std::map<std::wstring, ProfileRecord, ProfileNameLess>;
    using MessageBoxFn = std::function<void(const std::string& title, const std::string& text)>;

    // The process-wide profiles, made (and initialised) on first use from the folders
    // given to SetFolders; saved at exit.
    static Profiles& Instance();
    // Call before the first Instance(). Backslashes become slashes; profiles folder ""
    // means userFolder + "/profiles".
    static void SetFolders(const std::string& userFolder, const std::string& profilesFolder = "");
    // Writes every loaded profile and settings.ini, then frees the process-wide
    // instance. Runs at process exit by itself; calling it earlier is harmless.
    static void SaveAtExit();
    // Where warnings go (the refused checksum); null restores the platform message box.
    static void SetMessageBox(MessageBoxFn box);

    // A table of its own; runs Init. `defaultsFile` is read through the data layer.
    Profiles(const std::string& userFolder, const std::string& profilesFolder,
             const std::string& defaultsFile = "data\\game.ini");
    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;

    // Reads the defaults, the profile names and the last selection.
    void Init();
    // Fills the table with the names of the profile files; no data are kept.
    void PreloadProfiles();
    // True when a current profile exists and its data are loaded (loading them now when
    // needed; a bad checksum refuses the profile with a warning).
    bool LoadCurrentProfile();
    // Writes the current profile when it is loaded; false only when writing failed.
    bool SaveCurrentProfile();
    // Writes every loaded profile and, with a current profile, settings.ini.
    bool SaveAll();

    std::wstring GetCurrentProfileName() const;
    // The current profile's id (ProfileRecord::mId), 0 when none.
    int GetCurrentProfileId() const;
    // The id of the profile of that name, 0 when none.
    int GetProfileId(const std::wstring& name) const;
    bool IsCurrentProfileLoaded() const;
    std::vector<std::wstring> GetProfileNames() const;
    bool HasProfile(const std::wstring& name) const;
    // No entry of that name selects none. Loads nothing.
    void SelectProfile(const std::wstring& name);
    // A new profile in memory; written with the next save. The selection is unchanged.
    bool CreateProfile(const std::wstring& name);
    bool RenameProfile(const std::wstring& oldName, const std::wstring& newName);
    bool DeleteProfile(const std::wstring& name);
    // The first "profile<N>.prf" neither on disk nor taken by a profile not saved yet.
    std::string FindFreeFileName() const;

    ProfAnyVal MakeProfileValue(const std::string& section, const std::string& key);
    bool HasProfileValue(const std::string& section, const std::string& key);
    std::vector<std::string> GetProfileKeys(const std::string& section);
    std::string GetProfileValue(const std::string& section, const std::string& key);
    void SetProfileValue(const std::string& section, const std::string& key,
                         const std::string& value);
    ProfListReader GetProfileList(const std::string& section, const std::string& key);

    const std::string& UserFolder() const { return mUserFolder; }
    const std::string& ProfilesFolder() const { return mProfilesFolder; }  // ends with "/"
    const IniDocument& Defaults() const { return mDefaults; }

private:
    bool HasCurrent() const { return mCurrent != mTable.end(); }
    IniDocument* CurrentDocument();  // loads it; null when none or refused
    bool SaveRecord(ProfileRecord& record);
    std::string SettingsPath() const { return mUserFolder + "/settings.ini"; }

    std::string mUserFolder;
    std::string mProfilesFolder;
    std::string mDefaultsFile;
    Table mTable;
    Table::iterator mCurrent;
    IniDocument mDefaults;
    int mNextId = 1;
};

} // namespace Fen
