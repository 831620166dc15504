#pragma once
// Where legacy particles live: one process-wide pool of fixed-size blocks, so that the
// hundreds of particles born and dying every second cost no single allocations. A block
// that becomes empty is released unless it is the only one.
#include <cstddef>
#include <memory>
#include <vector>

namespace Fen {

// One particle of a legacy emitter (Particles); all numbers in screen pixels and seconds.
struct LegacyParticle {
    float mX = 0, mY = 0;
    float mVx = 0, mVy = 0;
    float mGravity = 0, mRadial = 0, mTangential = 0;
    float mSpin = 0, mSpinDelta = 0;
    float mSize = 0, mSizeDelta = 0;
    float mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 0;
    float mRedDelta = 0, mGreenDelta = 0, mBlueDelta = 0, mAlphaDelta = 0;
    float mAge = 0, mLife = 0;
    LegacyParticle* mPrev = nullptr;
    LegacyParticle* mNext = nullptr;
};

class ParticlePool {
public:
    static constexpr int kBlockSize = 256;

    // Never destroyed: effects deleted by static destructors still return their particles.
    static ParticlePool& Instance();

    // A fresh record (all fields at their defaults).
    LegacyParticle* Alloc();
    void Free(LegacyParticle* p);

    size_t BlockCount() const { return mBlocks.size(); }
    size_t LiveCount() const { return mLive; }

private:
    struct Block;
    struct Slot {
        LegacyParticle mParticle;  // first: a particle's address is its slot's
        Block* mBlock = nullptr;
        Slot* mNextFree = nullptr;
    };
    struct Block {
        Slot mSlots[kBlockSize];
        Slot* mFree = nullptr;
        int mUsed = 0;
    };

    Block* NewBlock();

    std::vector<std::unique_ptr<Block>> mBlocks;
    Block* mHint = nullptr;  // a block that had room last time
    size_t mLive = 0;
};

} // namespace Fen
