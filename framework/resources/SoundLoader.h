#pragma once
// How the resource manager gets sounds loaded: the sound manager hands out ids and loads
// files into them. Until the application sets one, NullSoundLoader stands in.
#include <bitset>
#include <string>

namespace Fen {

class SoundLoader {
public:
    virtual ~SoundLoader() = default;
    // The next free sound id, or -1 when every id is taken.
    virtual int GetFreeSoundId() = 0;
    // Loads the sound file (path without extension allowed) into `id`.
    virtual bool LoadSound(int id, const std::string& path) = 0;
    virtual void SetBaseVolume(int id, double volume) = 0;
    virtual void ReleaseSound(int id) = 0;
};

// Stands in while no sound manager exists: every sound "loads" (nothing is read) and gets
// a distinct id, the highest free one of 0..255 as the sound manager hands them out.
class NullSoundLoader : public SoundLoader {
public:
    int GetFreeSoundId() override {
        for (int id = 255; id >= 0; --id)
            if (!mUsed[size_t(id)]) return id;
        return -1;
    }
    bool LoadSound(int id, const std::string&) override {
        if (id < 0 || id > 255) return false;
        mUsed[size_t(id)] = true;
        return true;
    }
    void SetBaseVolume(int, double) override {}
    void ReleaseSound(int id) override {
        if (id >= 0 && id <= 255) mUsed[size_t(id)] = false;
    }

private:
    std::bitset<256> mUsed;
};

} // namespace Fen
