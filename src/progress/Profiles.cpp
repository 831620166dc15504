/*
 * Keeps the table of player profiles, keyed by decoded name, with an iterator to the selected
 * entry and a document per profile that is loaded on first use. Construction reads the defaults,
 * then PreloadProfiles lists the folder and reads only each file's name, then settings.ini picks
 * the selection. Value access goes through CurrentDocument, which loads and checks the selected
 * profile; saving recomputes the CRC and writes through WriteFileReplacing. The process-wide
 * instance sits in a ProcessProfiles together with the folders and the warning hook.
 */
#include "src/progress/Profiles.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "framework/files/ProcessLog.h"
#include "framework/files/SaveFailure.h"
#include "framework/files/TextCodec.h"
#include "platform/Folders.h"
#include "platform/Window.h"
#include "src/progress/ProfileChecksum.h"
#include "src/progress/ProfileFiles.h"

namespace Fen {

namespace {

const char kProfileExtension[] = ".prf";

// Process-wide state shared by the static members: the folders SetFolders stores for the next
// Instance(), the instance itself, whether the exit handler is registered, and the warning hook.
struct ProcessProfiles {
    std::string mUserFolder = ".";
    std::string mProfilesFolder;
    Profiles* mInstance = nullptr;
    bool mExitHandlerSet = false;
    Profiles::MessageBoxFn mMessageBox;
};

ProcessProfiles& Process() {
    static ProcessProfiles* process = new ProcessProfiles();  // still there for exit handlers
    return *process;
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Trailing slashes go but a lone slash stays: "a//" gives "a", "/" stays "/", and "" gives ".".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.empty() ? "." : path;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void ShowWarning(const std::string& title, const std::string& text) {
    if (Process().mMessageBox)
        Process().mMessageBox(title, text);
    else
        ShowPlatformMessageBox(title, text);
}

// A save that fails keeps the old file and the data in memory; the player is told once.
bool SaveFile(const std::string& path, const std::string& bytes) {
    // A non-zero result is an error code, passed to ReportSaveFailure together with ShowWarning;
    // only zero counts as success.
    int error = WriteFileReplacing(path, bytes);
    if (error) ReportSaveFailure(path, error, ShowWarning);
    return error == 0;
}

} // namespace

Profiles& Profiles::Instance() {
    ProcessProfiles& process = Process();
    if (!process.mInstance) {
        process.mInstance = new Profiles(process.mUserFolder, process.mProfilesFolder);
        // The handler is registered once per process: after SaveAtExit frees the instance, a later
        // Instance() builds a new one without registering again.
        if (!process.mExitHandlerSet) {
            process.mExitHandlerSet = true;
            std::atexit(&Profiles::SaveAtExit);
        }
    }
    return *process.mInstance;
}

void Profiles::SetFolders(const std::string& userFolder, const std::string& profilesFolder) {
    Process().mUserFolder = userFolder;
    Process().mProfilesFolder = profilesFolder;
}

void Profiles::SaveAtExit() {
    ProcessProfiles& process = Process();
    if (!process.mInstance) return;
    process.mInstance->SaveAll();
    delete process.mInstance;
    process.mInstance = nullptr;
}

void Profiles::SetMessageBox(MessageBoxFn box) { Process().mMessageBox = std::move(box); }

Profiles::Profiles(const std::string& userFolder, const std::string& profilesFolder,
                   const std::string& defaultsFile)
    : mDefaultsFile(defaultsFile), mCurrent(mTable.end()) {
    mUserFolder = WithoutTrailingSlash(Slashes(userFolder));
    mProfilesFolder = profilesFolder.empty() ? mUserFolder + "/profiles"
                                             : WithoutTrailingSlash(Slashes(profilesFolder));
    mProfilesFolder += "/";
    Init();
}

void Profiles::Init() {
    // Clearing invalidates the old selection iterator, so it is reset to end() before anything
    // reads it.
    mTable.clear();
    mCurrent = mTable.end();
    if (!mDefaults.LoadFromPak(mDefaultsFile))
        FEN_LOG_ERROR("Can't load file: \"%s\"", mDefaultsFile.c_str());
    PreloadProfiles();

    IniDocument settings;
    std::string bytes;
    if (ReadWholeFile(SettingsPath(), bytes))
        settings.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true,
                               SettingsPath());
    std::wstring quoted;
    // The value must be a quoted name with at least one character inside, so "\"Bob\"" selects
    // Bob; an unknown name leaves mCurrent at end().
    if (settings.TryGetValue(L"Main", L"Profile", quoted) && quoted.size() > 2 &&
        quoted.front() == L'"' && quoted.back() == L'"')
        mCurrent = mTable.find(quoted.substr(1, quoted.size() - 2));
    // Without a usable selection the first profile in ProfileNameLess order is taken; with no
    // profiles there stays none.
    if (!HasCurrent() && !mTable.empty()) mCurrent = mTable.begin();
}

void Profiles::PreloadProfiles() {
    // ListFolder gives a sorted set, so files holding the same name are met in byte order of their
    // file names: "profile10.prf" before "profile2.prf".
    for (const std::string& fileName : ListFolder(mProfilesFolder)) {
        if (!EndsWith(fileName, kProfileExtension)) continue;
        std::string bytes;
        if (!ReadWholeFile(mProfilesFolder + fileName, bytes)) {
            FEN_LOG_ERROR("Error while loading profile: \"%s\"", fileName.c_str());
            continue;
        }
        IniDocument doc;
        // Only the Name key is read here; the document is dropped, and the checksum waits for
        // LoadCurrentProfile.
        doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false,
                          fileName);
        std::wstring hex;
        if (!doc.TryGetValue(L"Main", L"Name", hex)) {
            FEN_LOG_ERROR("Error in profile ini: Can't find \"key\" in [Main]");
            continue;
        }
        std::wstring name = DecodeProfileName(NarrowBytes(hex));
        if (name.empty()) {
            // An empty name could be neither shown nor selected.
            FEN_LOG_ERROR("Error in profile ini: empty profile name in \"%s\"", fileName.c_str());
            continue;
        }
        ProfileRecord record;
        record.mFileName = fileName;
        record.mId = mNextId;
        // An id is spent only when the name was new; ids start at 1, so 0 can mean "none"
        // elsewhere.
        if (mTable.emplace(name, std::move(record)).second) ++mNextId;  // the first file wins
    }
}

bool Profiles::LoadCurrentProfile() {
    if (!HasCurrent()) return false;
    ProfileRecord& record = mCurrent->second;
    if (record.mDocument) return true;

    std::string bytes;
    // An unreadable file is refused without the checksum warning and tried again on the next use.
    if (!ReadWholeFile(mProfilesFolder + record.mFileName, bytes)) return false;
    // The same bytes as the last refusal fail the same way: no need to parse them again
    // for each of the many values a load reads.
    if (record.mBadCrcShown && bytes == record.mRefusedBytes) return false;
    auto doc = std::make_unique<IniDocument>();
    doc->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false,
                       record.mFileName);
    int stored = ProfListReader::ParseInt(doc->GetValue("Main", "CRC"));
    if (stored != int(ProfileChecksum(*doc))) {
        // The profile stays unloaded and is never written, so the file on disk survives
        // for repair. Every use retries the load; the warning comes once.
        record.mRefusedBytes = std::move(bytes);
        if (!record.mBadCrcShown) {
            record.mBadCrcShown = true;
            const std::string text = "Bad CRC: \"" + record.mFileName + "\"";
            FEN_LOG_ERROR("%s", text.c_str());
            ShowWarning("Error!", text);
        }
        return false;
    }
    // The table key wins over the name stored in the file, so a profile renamed while unloaded
    // gets its new name once it loads.
    doc->SetValue("Main", "Name", EncodeProfileName(mCurrent->first));
    record.mRefusedBytes.clear();
    record.mDocument = std::move(doc);
    return true;
}

bool Profiles::SaveRecord(ProfileRecord& record) {
    // An unloaded or refused profile has nothing in memory, and its file is left untouched; that
    // counts as success.
    if (!record.mDocument) return true;
    // The checksum is computed from the document as it is now, just before writing.
    record.mDocument->SetValue("Main", "CRC", std::to_string(ProfileChecksum(*record.mDocument)));
    return SaveFile(mProfilesFolder + record.mFileName, record.mDocument->SaveToBytes(false));
}

bool Profiles::SaveCurrentProfile() { return HasCurrent() ? SaveRecord(mCurrent->second) : true; }

bool Profiles::SaveAll() {
    // Made first so that a profile created in this run has a folder to be written into.
    CreateFolders(mProfilesFolder);
    bool ok = true;
    // SaveRecord is called before the && so one failed save does not stop later profiles from
    // being written; ok remembers any failure.
    for (auto& [name, record] : mTable) ok = SaveRecord(record) && ok;
    if (!HasCurrent()) return ok;

    // Whatever else the file holds is kept.
    IniDocument settings;
    std::string bytes;
    if (ReadWholeFile(SettingsPath(), bytes))
        settings.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true,
                               SettingsPath());
    settings.SetValue(L"Main", L"Profile", L"\"" + mCurrent->first + L"\"");
    return SaveFile(SettingsPath(), settings.SaveToBytes(true)) && ok;
}

std::wstring Profiles::GetCurrentProfileName() const {
    return HasCurrent() ? mCurrent->first : std::wstring();
}

int Profiles::GetCurrentProfileId() const { return HasCurrent() ? mCurrent->second.mId : 0; }

int Profiles::GetProfileId(const std::wstring& name) const {
    auto it = mTable.find(name);
    return it == mTable.end() ? 0 : it->second.mId;
}

bool Profiles::IsCurrentProfileLoaded() const {
    return HasCurrent() && mCurrent->second.mDocument != nullptr;
}

std::vector<std::wstring> Profiles::GetProfileNames() const {
    std::vector<std::wstring> names;
    for (const auto& entry : mTable) names.push_back(entry.first);
    return names;
}

bool Profiles::HasProfile(const std::wstring& name) const { return mTable.count(name) != 0; }

// An unknown name gives end(), meaning no selection; nothing is saved or loaded here.
void Profiles::SelectProfile(const std::wstring& name) { mCurrent = mTable.find(name); }

bool Profiles::CreateProfile(const std::wstring& name) {
    if (name.empty() || HasProfile(name)) return false;
    ProfileRecord record;
    // A created profile has a document at once, so it counts as loaded and is written by the next
    // SaveAll or SaveCurrentProfile.
    record.mDocument = std::make_unique<IniDocument>();
    record.mDocument->SetValue("Main", "Name", EncodeProfileName(name));
    // FindFreeFileName looks both at the disk and at the table, so two profiles created before any
    // save never share a file.
    record.mFileName = FindFreeFileName();
    record.mId = mNextId++;
    mTable.emplace(name, std::move(record));
    return true;
}

bool Profiles::RenameProfile(const std::wstring& oldName, const std::wstring& newName) {
    auto it = mTable.find(oldName);
    if (it == mTable.end() || newName.empty() || HasProfile(newName)) return false;
    // Extracting the node invalidates iterators to it, so whether it was the selection is noted
    // first and mCurrent is later pointed at the reinserted node.
    bool wasCurrent = it == mCurrent;
    if (it->second.mDocument) it->second.mDocument->SetValue("Main", "Name", EncodeProfileName(newName));
    auto node = mTable.extract(it);
    // Only the key changes: file name, id and document move with the node, so progress bound by id
    // still matches.
    node.key() = newName;
    auto inserted = mTable.insert(std::move(node)).position;
    if (wasCurrent) mCurrent = inserted;
    return true;
}

bool Profiles::DeleteProfile(const std::wstring& name) {
    auto it = mTable.find(name);
    if (it == mTable.end()) return false;
    RemoveFile(mProfilesFolder + it->second.mFileName);
    // Deleting another profile than the selected one leaves the selection alone.
    if (it == mCurrent)
        mCurrent = mTable.erase(it);
    else
        mTable.erase(it);
    return true;
}

std::string Profiles::FindFreeFileName() const {
    // With profile0.prf on disk and profile1.prf taken by an unsaved profile, profile2.prf is
    // returned; the loop ends because taken is finite.
    std::set<std::string> taken = ListFolder(mProfilesFolder);
    for (const auto& entry : mTable) taken.insert(entry.second.mFileName);
    for (unsigned n = 0;; ++n) {
        std::string name = "profile" + std::to_string(n) + kProfileExtension;
        if (!taken.count(name)) return name;
    }
}

IniDocument* Profiles::CurrentDocument() {
    // Each call may try a load; a refused file whose bytes are unchanged is turned away before
    // parsing.
    return LoadCurrentProfile() ? mCurrent->second.mDocument.get() : nullptr;
}

ProfAnyVal Profiles::MakeProfileValue(const std::string& section, const std::string& key) {
    // The document is null when no profile is selected or the selected one was refused; the
    // defaults are passed alongside it.
    return ProfAnyVal(CurrentDocument(), &mDefaults, section, key);
}

bool Profiles::HasProfileValue(const std::string& section, const std::string& key) {
    IniDocument* doc = CurrentDocument();
    std::wstring value;
    // Only the profile is searched, so a key present only in the defaults counts as missing.
    return doc && doc->TryGetValue(WidenBytes(section), WidenBytes(key), value);
}

std::vector<std::string> Profiles::GetProfileKeys(const std::string& section) {
    IniDocument* doc = CurrentDocument();
    return doc ? doc->GetKeyNames(section) : std::vector<std::string>();
}

std::string Profiles::GetProfileValue(const std::string& section, const std::string& key) {
    return MakeProfileValue(section, key).AnyValGet();
}

void Profiles::SetProfileValue(const std::string& section, const std::string& key,
                               const std::string& value) {
    MakeProfileValue(section, key).Set(value);
}

ProfListReader Profiles::GetProfileList(const std::string& section, const std::string& key) {
    return MakeProfileValue(section, key).GetList();
}

} // namespace Fen
