/*
 * Keeps the process-wide texture cache for library effects. Create and Destroy replace the single
 * instance held in a function-local slot. A caller fills the scratch table, asks FindTexture for a
 * texture with the same frame checksums and, on 0, has CreateTexture build one from the table
 * records. Each texture sits in mEntries with its frame count and checksums, and GetImage maps an
 * id (index plus one) back to that entry's image.
 */
#include "src/particles/Particles2_TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

namespace {

// The slot outlives every instance; Create deletes whatever it holds before storing a new one, so
// a second Create does not leak the first.
Particles2_TextureManager*& Slot() {
    static Particles2_TextureManager* instance = nullptr;
    return instance;
}

// The frame's pixels as an image of its own; none without image data.
std::unique_ptr<MemoryImage> FrameImage(const MagicTexture& r) {
    if (!r.mData || r.mFrameWidth <= 0 || r.mFrameHeight <= 0) return nullptr;
    // A frame of 2 by 3 pixels needs 6 * 4 = 24 bytes after the header; a positive mLength shorter
    // than header plus that yields no image instead of copying.
    const size_t pixels = size_t(r.mFrameWidth) * size_t(r.mFrameHeight);
    if (r.mLength > 0 && size_t(r.mLength) < MAGIC_TEXTURE_HEADER + pixels * 4) return nullptr;
    std::vector<uint32_t> bits(pixels);
    std::memcpy(bits.data(), r.mData + MAGIC_TEXTURE_HEADER, pixels * 4);
    auto img = std::make_unique<MemoryImage>();
    img->SetBits(bits.data(), r.mFrameWidth, r.mFrameHeight);
    return img;
}

// The frame's top-left corner inside its texture, with mLeft and mTop as fractions of the
// texture's size: 0.5 of a 256-wide texture puts the frame at x 128.
Rect PlaceOf(const MagicTexture& r) {
    return Rect(int(float(r.mTextureWidth) * r.mLeft), int(float(r.mTextureHeight) * r.mTop),
                r.mFrameWidth, r.mFrameHeight);
}

} // namespace

Particles2_TextureManager* Particles2_TextureManager::Instance() { return Slot(); }

void Particles2_TextureManager::Create() {
    delete Slot();
    Slot() = new Particles2_TextureManager();
}

void Particles2_TextureManager::Destroy() {
    delete Slot();
    Slot() = nullptr;
}

Particles2_TextureManager::Particles2_TextureManager() = default;
Particles2_TextureManager::~Particles2_TextureManager() = default;

int Particles2_TextureManager::FindTexture(int n) const {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        const Entry& e = mEntries[i];
        // Counts are compared first, then checksums in table order, so the same frames listed in
        // another order do not match.
        if (e.mCount != n) continue;
        bool same = true;
        for (int k = 0; k < n && same; ++k) same = e.mChecksums[size_t(k)] == mTable[k].mCrc;
        if (same) return int(i) + 1;
    }
    return 0;
}

int Particles2_TextureManager::CreateTexture(int n) {
    if (n <= 0) return 0;
    // Clamped to the table's 50 records, so no entry reads past mTable.
    n = std::min(n, kTableSize);
    Entry e;
    e.mCount = n;
    if (n == 1) {
        e.mImage = FrameImage(mTable[0]);
    } else {
        Rect all(0, 0, 0, 0);
        // The atlas is sized by the union of every frame's place in its texture.
        for (int k = 0; k < n; ++k) all = all.Union(PlaceOf(mTable[k]));
        auto atlas = std::make_unique<MemoryImage>(all.mWidth, all.mHeight);
        for (int k = 0; k < n; ++k) {
            std::unique_ptr<MemoryImage> frame = FrameImage(mTable[k]);
            if (!frame) continue;
            // Copied as they are: blending onto the empty atlas would darken soft edges.
            Rect at = PlaceOf(mTable[k]);
            atlas->CopyPixels(*frame, frame->Bounds(), at.mX, at.mY);
        }
        atlas->BitsChanged();
        e.mImage = std::move(atlas);
    }
    for (int k = 0; k < n; ++k) e.mChecksums.push_back(mTable[k].mCrc);
    mEntries.push_back(std::move(e));
    // The new entry's index plus one, which is its id.
    return int(mEntries.size());
}

MemoryImage* Particles2_TextureManager::GetImage(int id) const {
    if (id <= 0 || size_t(id) > mEntries.size()) return nullptr;
    return mEntries[size_t(id) - 1].mImage.get();
}

} // namespace Fen
