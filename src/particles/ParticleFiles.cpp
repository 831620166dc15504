/*
 * Keeps the process-wide list of opened effect files. LoadParticleFiles first frees any earlier
 * list and recreates the texture manager. It then opens the loose .ptc files in the data folder
 * and, only when none of them opened, those in the mounted archives. AddFile walks each opened
 * file: each top-level emitter becomes its own group, and each top-level folder becomes one group
 * of all the emitters loaded below it. Destroying an EmitterFile unloads its emitters and closes
 * its handle, so clearing the list releases everything.
 */
#include "src/particles/ParticleFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "framework/files/FileData.h"
#include "framework/files/PakInterfaceBase.h"
#include "platform/Folders.h"
#include "src/particles/Particles2_TextureManager.h"

namespace Fen {

namespace {

std::vector<std::unique_ptr<EmitterFile>>& Files() {
    // Heap-allocated and never deleted, so the list itself is never destroyed at exit; files are
    // released only by FreeParticleFiles.
    static auto* files = new std::vector<std::unique_ptr<EmitterFile>>();
    return *files;
}

bool IsEffectFileName(const std::string& name) {
    // At least one character must precede the four-character extension, so ".ptc" alone is
    // rejected.
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ptc";
}

// The effect files lying in the data folder, in name order.
std::vector<std::string> LooseEffectFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(ResolvePath("data"), ec)) {
        std::string name = entry.path().filename().string();
        if (IsEffectFileName(name) && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The effect files inside the mounted archives.
std::vector<std::string> ArchivedEffectFiles() {
    // A set drops repeated names and keeps the rest sorted.
    std::set<std::string> names;
    PakInterfaceBase* pak = GetActivePakInterface();
    if (!pak) return {};
    PakFindData data;
    PakFindHandle h = pak->FindFirst("data\\*.ptc", &data);
    if (h == kInvalidPakFind) return {};
    do {
        if (IsEffectFileName(data.mFileName)) names.insert(data.mFileName);
    } while (pak->FindNext(h, &data));
    pak->FindClose(h);
    return {names.begin(), names.end()};
}

// Loads every emitter below the current folder into `group`.
void WalkFolder(HM_FILE file, EmitterGroup& group) {
    MagicFindData find;
    for (const char* name = Magic_FindFirst(file, &find, MAGIC_FOLDER | MAGIC_EMITTER); name;
         name = Magic_FindNext(file, &find)) {
        if (find.mType & MAGIC_EMITTER) {
            HM_EMITTER e = 0;
            if (Magic_LoadEmitter(file, name, &e) == MAGIC_SUCCESS) group.mEmitters.push_back(e);
        } else if (Magic_SetCurrentFolder(file, name) == MAGIC_SUCCESS) {
            WalkFolder(file, group);
            Magic_SetCurrentFolder(file, "..");
        }
    }
}

void AddFile(HM_FILE handle) {
    auto file = std::make_unique<EmitterFile>();
    file->mHandle = handle;
    MagicFindData find;
    for (const char* name = Magic_FindFirst(handle, &find, MAGIC_FOLDER | MAGIC_EMITTER); name;
         name = Magic_FindNext(handle, &find)) {
        EmitterGroup group;
        // A top-level emitter gets its own group even when loading it failed, which leaves that
        // group empty.
        if (find.mType & MAGIC_EMITTER) {
            HM_EMITTER e = 0;
            if (Magic_LoadEmitter(handle, name, &e) == MAGIC_SUCCESS) group.mEmitters.push_back(e);
            file->mGroups.push_back(std::move(group));
        } else if (Magic_SetCurrentFolder(handle, name) == MAGIC_SUCCESS) {
            WalkFolder(handle, group);
            Magic_SetCurrentFolder(handle, "..");
            // A folder with no loadable emitter adds no group.
            if (!group.mEmitters.empty()) file->mGroups.push_back(std::move(group));
        }
    }
    Files().push_back(std::move(file));
}

} // namespace

EmitterFile::~EmitterFile() {
    for (const EmitterGroup& g : mGroups)
        for (HM_EMITTER e : g.mEmitters) Magic_UnloadEmitter(e);
    Magic_CloseFile(mHandle);
}

void LoadParticleFiles() {
    FreeParticleFiles();
    Particles2_TextureManager::Create();
    // Files that do not open are skipped; the library says on stderr what was wrong.
    for (const std::string& name : LooseEffectFiles()) {
        HM_FILE h = 0;
        if (Magic_OpenFile(("data\\" + name).c_str(), &h) == MAGIC_SUCCESS) AddFile(h);
    }
    // The archives are searched only when no loose file opened.
    if (!Files().empty()) return;
    // A game running from its archives alone finds its effect files there.
    for (const std::string& name : ArchivedEffectFiles()) {
        std::vector<uint8_t> bytes;
        HM_FILE h = 0;
        if (ReadFileData("data\\" + name, bytes) &&
            Magic_OpenFileInMemory(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &h) == MAGIC_SUCCESS)
            AddFile(h);
    }
}

void FreeParticleFiles() {
    Particles2_TextureManager::Destroy();
    Files().clear();
}

const std::vector<std::unique_ptr<EmitterFile>>& EmitterFiles() { return Files(); }

const EmitterFile* FirstEmitterFile() { return Files().empty() ? nullptr : Files().front().get(); }

} // namespace Fen
