#pragma once
// The textures of library effects: one image per distinct set of frames, found again by
// the frames' checksums so that every emitter and particle type drawing the same frames
// shares one texture. Ids are index + 1; 0 means no texture. One process-wide instance
// lives between LoadParticleFiles and FreeParticleFiles.
#include <memory>
#include <vector>

#include "platform/particles/Magic.h"

namespace Fen {

class MemoryImage;

class Particles2_TextureManager {
public:
    static constexpr int kTableSize = 50;

    // Null outside LoadParticleFiles .. FreeParticleFiles.
    static Particles2_TextureManager* Instance();
    static void Create();
    static void Destroy();

    Particles2_TextureManager();
    ~Particles2_TextureManager();

    // The scratch table the records of the type being drawn are copied into.
    MagicTexture* Table() { return mTable; }
    // The first texture whose frames' checksums equal those of table records 0 .. n - 1.
    int FindTexture(int n) const;
    // A texture of the frames of table records 0 .. n - 1: the frame itself for one, an
    // atlas with every frame at its place for more. 0 when n is 0.
    int CreateTexture(int n);
    // Null for 0, an unknown id, or a texture whose frames had no pixels.
    MemoryImage* GetImage(int id) const;
    int Count() const { return int(mEntries.size()); }

private:
    struct Entry {
        std::unique_ptr<MemoryImage> mImage;
        int mCount = 0;
        std::vector<int> mChecksums;
    };
    MagicTexture mTable[kTableSize];
    std::vector<Entry> mEntries;
};

} // namespace Fen
