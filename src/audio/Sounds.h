#pragma once
// Sounds by tag: game code never names a sound file. Each tag of game.ini [sounds] lists
// one or more files below "data\\sound\\"; every play picks one of them at random.
#include <map>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"

namespace Fen {

class SoundInstance;
class SoundManager;

class Sounds {
public:
    static Sounds& Instance();

    // Reads game.ini; plays go to `manager` (null: nothing plays).
    void Init(SoundManager* manager, const std::string& gameIni = "data\\game.ini");
    // Loads every variant of the tag; one of them, or -1.
    int Load(const std::string& tag);
    // A one-shot play of a random variant. Volume 0 plays nothing; -1 keeps the sound's
    // own volume; pan -1..1. The player's effects level applies unless `ambient`, whose
    // callers scale by the ambient level themselves.
    void Play(const std::string& tag, double volume = -1, double pan = 0, bool ambient = false);
    // Starts (or keeps) the looping instance of the tag; `flag` has no effect.
    void StartPlay(const std::string& tag, bool flag = false, double volume = -1, double pan = 0,
                   bool ambient = false);
    void StopPlay(const std::string& tag);
    void SetPlayVolume(const std::string& tag, double volume);
    void Preload(const std::string& tag);
    void ReleaseAll();

    bool IsLooping(const std::string& tag) const { return mLoops.count(tag) != 0; }

    // The player's effects level, read at every play: the application passes in where it
    // keeps it (none: full level).
    void FollowEffectsLevel(const double* level) { mEffectsLevel = level; }
    // The player's ambient level (0 to 1), which the ambient sounds apply.
    void SetAmbientLevel(double level) { mAmbientLevel = level; }
    double AmbientLevel() const { return mAmbientLevel; }

private:
    int PickVariant(const std::string& tag);
    SoundInstance* NewInstance(const std::string& tag, int id, double volume, double pan, bool ambient);

    IniDocument mGameIni;
    SoundManager* mManager = nullptr;
    std::map<std::string, std::vector<int>> mVariants;
    std::map<std::string, SoundInstance*> mLoops;
    const double* mEffectsLevel = nullptr;
    double mAmbientLevel = 0.5;
};

} // namespace Fen
