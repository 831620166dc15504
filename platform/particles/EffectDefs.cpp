/*
 * Fills in the derived parts of effect definitions after parsing. Keyframe curves are kept sorted
 * by time and evaluated by linear interpolation. Frame sheets are cut into per-frame pixel blocks,
 * with texture records that point into those blocks. Per-type size and colour tables are sampled
 * from the curves, and names are looked up through the folder tree. The records that
 * FrameSet::Build fills keep raw pointers into mFrameData, so that vector must not be reassigned
 * or resized while the records are in use.
 */
#include "platform/particles/EffectDefs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/particles/Base64.h"

namespace Fen {

void Curve::Add(float t, float a, float b, float c) {
    Key k;
    k.mT = t;
    k.mV[0] = a, k.mV[1] = b, k.mV[2] = c;
    // upper_bound places a new key after any keys with the same time, so keys stay sorted and
    // equal times keep the order they were added in.
    auto at = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                               [](float v, const Key& key) { return v < key.mT; });
    mKeys.insert(at, k);
}

float Curve::Eval(float t, int ch, float fallback) const {
    if (mKeys.empty()) return fallback;
    if (t <= mKeys.front().mT) return mKeys.front().mV[ch];
    if (t >= mKeys.back().mT) return mKeys.back().mV[ch];
    // Here front().mT < t < back().mT, so hi is the first key later than t and lo is the key
    // before it. For example, keys (0, 10) and (1, 20) at t = 0.25 give 10 + 10 * 0.25 = 12.5.
    auto hi = std::upper_bound(mKeys.begin(), mKeys.end(), t,
                               [](float v, const Key& key) { return v < key.mT; });
    auto lo = hi - 1;
    float span = hi->mT - lo->mT;
    float f = span > 0 ? (t - lo->mT) / span : 1.0f;
    return lo->mV[ch] + (hi->mV[ch] - lo->mV[ch]) * f;
}

bool FrameSet::Build() {
    // The frame count is raised to at least 1, so the divisions below never divide by zero and
    // every set has at least one record.
    mFrames = std::max(1, mFrames);
    const int texW = mFrameWidth * mFrames, texH = mFrameHeight;
    const size_t rowBytes = size_t(mFrameWidth) * 4;
    const bool ok = mFrameWidth > 0 && mFrameHeight > 0 &&
                    mSheet.size() == size_t(texW) * size_t(texH) * 4;
    // Records always get their coordinates and sizes, even when the sheet is wrong; only mData,
    // mLength and mCrc depend on the pixels being right.
    mFrameData.assign(size_t(mFrames), {});
    mRecords.assign(size_t(mFrames), MagicTexture());
    for (int k = 0; k < mFrames; ++k) {
        MagicTexture& r = mRecords[size_t(k)];
        // Frames sit side by side horizontally and use the full height: with 4 frames, frame 2
        // spans u 0.5 to 0.75.
        r.mLeft = float(k) / float(mFrames);
        r.mRight = float(k + 1) / float(mFrames);
        r.mTop = 0;
        r.mBottom = 1;
        r.mFrameWidth = mFrameWidth;
        r.mFrameHeight = mFrameHeight;
        r.mTextureWidth = texW;
        r.mTextureHeight = texH;
        r.mPivotX = mPivotX;
        r.mPivotY = mPivotY;
        if (!ok) continue;
        std::vector<uint8_t>& data = mFrameData[size_t(k)];
        // Each block is a MAGIC_TEXTURE_HEADER-byte header (tag, width, height, frame index)
        // followed by the frame's 4-byte pixels. Row y of frame k starts at sheet pixel y * texW +
        // k * mFrameWidth.
        data.assign(MAGIC_TEXTURE_HEADER + rowBytes * size_t(mFrameHeight), 0);
        std::memcpy(data.data(), "FENFRAME", 8);
        const int32_t head[3] = {mFrameWidth, mFrameHeight, k};
        std::memcpy(data.data() + 8, head, sizeof head);
        for (int y = 0; y < mFrameHeight; ++y)
            std::memcpy(data.data() + MAGIC_TEXTURE_HEADER + rowBytes * size_t(y),
                        mSheet.data() + (size_t(y) * size_t(texW) + size_t(k) * size_t(mFrameWidth)) * 4,
                        rowBytes);
        r.mData = data.data();
        r.mLength = int(data.size());
        // The checksum covers only the pixel bytes after the header.
        r.mCrc = int(Crc32(data.data() + MAGIC_TEXTURE_HEADER, data.size() - MAGIC_TEXTURE_HEADER));
    }
    return ok;
}

void ParticleTypeDef::Finish() {
    for (int i = 0; i < kLifeSteps; ++i) {
        // t runs from 0 to 1 over the life in 255 equal steps. Missing curves fall back to size
        // 16, white and full alpha.
        float t = float(i) / float(kLifeSteps - 1);
        mSizeTable[i] = std::max(0.0f, mSize.Eval(t, 0, 16.0f));
        auto channel = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        uint32_t r = channel(mColour.Eval(t, 0, 255)), g = channel(mColour.Eval(t, 1, 255)),
                 b = channel(mColour.Eval(t, 2, 255)), a = channel(mAlpha.Eval(t, 0, 255));
        // Packed as ARGB: r 255, g 128, b 0, a 255 gives 0xFFFF8000.
        mColourTable[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

EffectFolder* EffectFolder::Folder(const std::string& name) const {
    for (const auto& f : mFolders)
        if (f->mName == name) return f.get();
    return nullptr;
}

std::shared_ptr<EmitterDef> EffectFolder::Emitter(const std::string& name) const {
    for (const auto& e : mEmitters)
        if (e->mName == name) return e;
    return nullptr;
}

// Each subfolder is searched fully before later entries, so a match deep inside an earlier folder
// wins over a later emitter with the same name.
std::shared_ptr<EmitterDef> EffectFolder::FindAnywhere(const std::string& name) const {
    for (const Entry& e : mEntries) {
        if (e.mKind == MAGIC_EMITTER) {
            if (mEmitters[e.mIndex]->mName == name) return mEmitters[e.mIndex];
        } else if (auto found = mFolders[e.mIndex]->FindAnywhere(name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Fen
