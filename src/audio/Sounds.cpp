/*
 * Maps each [sounds] tag to the sound ids of its files and plays one of them at random. A tag's
 * files are loaded on its first play or preload and kept in mVariants. One-shots create a fresh
 * instance each time, while loops keep one instance per tag in mLoops until it is stopped. The
 * single instance must get Init before anything plays, and ReleaseAll frees everything the current
 * manager loaded.
 */
#include "src/audio/Sounds.h"

#include <strings.h>

#include <cstring>
#include <sstream>

#include "framework/files/ProcessLog.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Random.h"

namespace Fen {

namespace {
std::vector<std::string> SplitList(const std::string& value) {
    std::vector<std::string> out;
    std::stringstream ss(value);
    // Splits on commas, trims spaces and tabs, and drops empty items: " a.wav, ,b.ogg " gives
    // "a.wav" and "b.ogg".
    for (std::string item; std::getline(ss, item, ',');) {
        size_t a = item.find_first_not_of(" \t"), b = item.find_last_not_of(" \t");
        if (a != std::string::npos) out.push_back(item.substr(a, b - a + 1));
    }
    return out;
}

// game.ini names sound files with their extension, while the sound manager looks for
// the name + ".wav", ".mp3", ".ogg", ".au" itself: the extension is left to it.
std::string WithoutSoundExtension(const std::string& file) {
    // The match ignores case and removes at most one extension: "Boom.WAV" becomes "Boom", while a
    // bare ".wav" is kept because the name must be longer than the extension.
    for (const char* ext : {".wav", ".mp3", ".ogg", ".au"}) {
        size_t n = std::strlen(ext);
        if (file.size() > n && strcasecmp(file.c_str() + file.size() - n, ext) == 0)
            return file.substr(0, file.size() - n);
    }
    return file;
}
} // namespace

Sounds& Sounds::Instance() {
    // A function-local static, created on first use and shared by every caller.
    static Sounds sounds;
    return sounds;
}

void Sounds::Init(SoundManager* manager, const std::string& gameIni) {
    // What an earlier manager loaded belongs to that manager.
    mLoops.clear();
    mVariants.clear();
    mManager = manager;
    // game.ini is read again, so tags resolve against the new file.
    mGameIni.Clear();
    mGameIni.LoadFromPak(gameIni);
}

int Sounds::Load(const std::string& tag) {
    // The default value lets a missing key be told apart from a key with an empty value.
    std::string value = mGameIni.GetValue("sounds", tag, "\x01");
    if (value == "\x01") {
        FEN_LOG_ERROR("Sound \"%s\" not found in game.ini [\"sounds\"]", tag.c_str());
        return -1;
    }
    // The entry exists before any file loads. A tag whose loading failed keeps whatever variants
    // did load, so later plays do not try to load it again; PickVariant uses that partial list, or
    // returns -1 when it is empty.
    std::vector<int>& ids = mVariants[tag];
    for (const std::string& name : SplitList(value)) {
        // With no manager every file counts as a load failure.
        int id = mManager ? mManager->LoadSound("data\\sound\\" + WithoutSoundExtension(name)) : -1;
        if (id < 0) {
            FEN_LOG_ERROR("Can't load sound \"%s\", declared in game.ini (name=\"%s\")", name.c_str(),
                          tag.c_str());
            // Stops at the first file that fails; the ids loaded before it stay in the list.
            return -1;
        }
        ids.push_back(id);
        FEN_LOG_MESSAGE("Loaded sound: \"%s\" (name=\"%s\")", name.c_str(), tag.c_str());
    }
    if (ids.empty()) {
        FEN_LOG_ERROR("Empty sound list for \"%s\" in game.ini [\"sounds\"]", tag.c_str());
        return -1;
    }
    // Returns one loaded variant at random, as every later play does.
    return ids[size_t(Rand()) % ids.size()];
}

int Sounds::PickVariant(const std::string& tag) {
    auto it = mVariants.find(tag);
    // The first use of a tag loads it.
    if (it == mVariants.end()) return Load(tag);
    if (it->second.empty()) return -1;
    return it->second[size_t(Rand()) % it->second.size()];
}

SoundInstance* Sounds::NewInstance(const std::string& tag, int id, double volume, double pan,
                                   bool ambient) {
    SoundInstance* inst = mManager ? mManager->GetSoundInstance(id) : nullptr;
    if (!inst) {
        FEN_LOG_ERROR("Sound not found: tag=\"%s\"", tag.c_str());
        return nullptr;
    }
    // The manager's master volume stays at full: the player's level applies per sound.
    inst->SetBaseVolume(ambient || !mEffectsLevel ? 1.0 : *mEffectsLevel);
    // Pan -1..1 is scaled for the instance: 0.5 becomes 5000 and -1 becomes -10000.
    inst->SetPan(int(pan * 10000));
    if (volume != -1) inst->SetVolume(volume);
    return inst;
}

void Sounds::Play(const std::string& tag, double volume, double pan, bool ambient) {
    // Returns before any loading, so a silent play never loads the tag.
    if (volume == 0) return;
    int id = PickVariant(tag);
    if (id < 0) return;
    if (SoundInstance* inst = NewInstance(tag, id, volume, pan, ambient)) inst->Play(false, true);
}

void Sounds::StartPlay(const std::string& tag, bool /*flag*/, double volume, double pan, bool ambient) {
    // A variant is picked even when the loop already exists; it is only used for a new instance.
    int id = PickVariant(tag);
    if (id < 0) return;
    auto it = mLoops.find(tag);
    // One loop per tag. The first call creates and starts it. A stopped loop restarts at its
    // previous volume, and a running one only takes a new volume; pan and ambient count only at
    // creation.
    if (it == mLoops.end()) {
        SoundInstance* inst = NewInstance(tag, id, volume, pan, ambient);
        if (!inst) return;
        inst->Play(true, false);
        mLoops[tag] = inst;
    } else if (!it->second->IsPlaying()) {
        it->second->Play(true, false);
    } else if (volume != -1) {
        it->second->SetVolume(volume);
    }
}

void Sounds::StopPlay(const std::string& tag) {
    auto it = mLoops.find(tag);
    if (it == mLoops.end()) return;
    // The sound is silenced before release. The entry is erased, so the next StartPlay makes a new
    // instance.
    it->second->SetVolume(0);
    it->second->Release();
    mLoops.erase(it);
}

void Sounds::SetPlayVolume(const std::string& tag, double volume) {
    auto it = mLoops.find(tag);
    // Only loops are affected; one-shot instances are not kept.
    if (it != mLoops.end()) it->second->SetVolume(volume);
}

void Sounds::Preload(const std::string& tag) {
    // Loads only a tag that was never tried, whether or not that try succeeded.
    if (mVariants.find(tag) == mVariants.end()) Load(tag);
}

void Sounds::ReleaseAll() {
    // After this every tag loads again on its next use.
    for (auto& [tag, inst] : mLoops) inst->Release();
    mLoops.clear();
    if (mManager)
        for (auto& [tag, ids] : mVariants)
            for (int id : ids) mManager->ReleaseSound(id);
    mVariants.clear();
}

} // namespace Fen
