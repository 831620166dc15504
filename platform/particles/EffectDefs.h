#pragma once
// What an effect file describes, once read: frame sets, particle types, emitters and the
// folders they sit in. Definitions never change after loading; running emitters share them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/Magic.h"

namespace Fen {

// Keys of a value over time or life, linear between them and held beyond the ends.
struct Curve {
    struct Key {
        float mT = 0;
        float mV[3] = {0, 0, 0};
    };
    std::vector<Key> mKeys;

    void Add(float t, float a, float b = 0, float c = 0);
    // Channel `ch` at t; `fallback` without keys.
    float Eval(float t, int ch = 0, float fallback = 0) const;
    bool Empty() const { return mKeys.empty(); }
};

// An "image": frames of one size side by side in a sheet, with their texture records.
struct FrameSet {
    std::string mName;
    int mFrameWidth = 0, mFrameHeight = 0, mFrames = 1;
    float mPivotX = 0, mPivotY = 0;
    std::vector<uint8_t> mSheet;                 // decoded pixel bytes as read
    std::vector<std::vector<uint8_t>> mFrameData;  // per frame: header + pixels, or empty
    std::vector<MagicTexture> mRecords;

    // Cuts the sheet into frames and fills the records; false when the sheet has the wrong
    // size (the records then carry no pixels).
    bool Build();
};

enum class FrameMode { Random, First, Anim, Life };

// Sizes and colours over a particle's life are sampled into tables once.
constexpr int kLifeSteps = 256;

// What one emitter may ask for, whatever its file says: particles alive at once (emission
// waits while there are this many), particles per burst and per second of emission, and
// the shortest timeline (a shorter looping one would repeat without end in one update).
constexpr int kMaxLiveParticles = 10000;
constexpr int kMaxBurstCount = 10000;
constexpr float kMaxEmissionRate = 100000.0f;
constexpr double kMinDurationMs = 1.0;

struct ParticleTypeDef {
    std::string mName;
    std::string mImageName;
    std::shared_ptr<const FrameSet> mFrameSet;  // null when the image is missing
    bool mIntensive = false;
    Curve mRate;                  // particles per second over the timeline (ms)
    struct Burst {
        int mCount = 0;
        double mAt = 0;  // ms
    };
    std::vector<Burst> mBursts;
    float mAreaW = 0, mAreaH = 0, mRadius = 0;
    float mOffsetX = 0, mOffsetY = 0;
    float mLifeMin = 1, mLifeMax = 1;  // seconds
    float mSpeedMin = 0, mSpeedMax = 0;
    float mDirection = 0, mSpread = 0;  // radians
    float mGravityX = 0, mGravityY = 0;
    float mDrag = 0;
    Curve mSize, mColour, mAlpha;
    float mSizeVar = 0;
    float mAngleMin = 0, mAngleMax = 0;  // degrees
    float mSpinMin = 0, mSpinMax = 0;    // degrees per second
    FrameMode mFrameMode = FrameMode::Random;
    float mFrameFps = 10;

    float mSizeTable[kLifeSteps];
    uint32_t mColourTable[kLifeSteps];

    // Samples the curves into the tables.
    void Finish();
    int FrameCount() const { return mFrameSet ? mFrameSet->mFrames : 0; }
};

struct EmitterDef {
    std::string mName;
    double mDuration = 1000;  // ms
    int mLoop = MAGIC_NOLOOP;
    float mX = 0, mY = 0;
    bool mInterpolation = true;
    double mUpdateTime = 10;  // ms
    std::vector<ParticleTypeDef> mTypes;
};

struct EffectFolder {
    struct Entry {
        int mKind = 0;      // MAGIC_FOLDER or MAGIC_EMITTER
        size_t mIndex = 0;  // into mFolders or mEmitters
    };
    std::string mName;
    EffectFolder* mParent = nullptr;
    std::vector<Entry> mEntries;  // in file order
    std::vector<std::unique_ptr<EffectFolder>> mFolders;
    std::vector<std::shared_ptr<EmitterDef>> mEmitters;

    const std::string& NameOf(const Entry& e) const {
        return e.mKind == MAGIC_FOLDER ? mFolders[e.mIndex]->mName : mEmitters[e.mIndex]->mName;
    }
    EffectFolder* Folder(const std::string& name) const;
    std::shared_ptr<EmitterDef> Emitter(const std::string& name) const;
    // Depth first, in file order.
    std::shared_ptr<EmitterDef> FindAnywhere(const std::string& name) const;
};

struct EffectFile {
    std::string mPath;
    EffectFolder mRoot;
    EffectFolder* mCurrent = &mRoot;
    std::vector<std::shared_ptr<FrameSet>> mImages;

    EffectFile() = default;
    EffectFile(const EffectFile&) = delete;
    EffectFile& operator=(const EffectFile&) = delete;
};

// Reads an effect file from text. Broken statements are reported on stderr (with `path`
// and the line) and skipped; no file at all comes back when the "ptc 1" head is missing.
// `problems`, when given, receives the number of reports.
std::unique_ptr<EffectFile> ParseEffectFile(const char* text, size_t size, const std::string& path,
                                            int* problems = nullptr);

} // namespace Fen
