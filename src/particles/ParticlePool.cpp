/*
 * Hands out LegacyParticle records from 256-slot blocks. Each block threads its free slots into a
 * singly linked list. Alloc takes the head of that list from the hinted block, else from the first
 * block with room, else from a new block. Free finds the block through the slot's back pointer and
 * pushes the slot back onto its list.
 */
#include "src/particles/ParticlePool.h"

#include <algorithm>
#include <type_traits>

namespace Fen {

static_assert(std::is_standard_layout_v<LegacyParticle>, "a particle's address is its slot's");

ParticlePool& ParticlePool::Instance() {
    static ParticlePool* pool = new ParticlePool();
    return *pool;
}

ParticlePool::Block* ParticlePool::NewBlock() {
    auto block = std::make_unique<Block>();
    // Built backwards so the free list starts at slot 0 and runs in ascending order.
    for (int i = kBlockSize - 1; i >= 0; --i) {
        block->mSlots[i].mBlock = block.get();
        block->mSlots[i].mNextFree = block->mFree;
        block->mFree = &block->mSlots[i];
    }
    mBlocks.push_back(std::move(block));
    return mBlocks.back().get();
}

LegacyParticle* ParticlePool::Alloc() {
    Block* b = (mHint && mHint->mFree) ? mHint : nullptr;
    for (size_t i = 0; !b && i < mBlocks.size(); ++i)
        if (mBlocks[i]->mFree) b = mBlocks[i].get();
    if (!b) b = NewBlock();
    mHint = b;
    Slot* s = b->mFree;
    b->mFree = s->mNextFree;
    ++b->mUsed;
    ++mLive;
    // Every field is reset, so a reused slot carries nothing over from its previous particle.
    s->mParticle = LegacyParticle();
    return &s->mParticle;
}

void ParticlePool::Free(LegacyParticle* p) {
    if (!p) return;
    Slot* s = reinterpret_cast<Slot*>(p);
    Block* b = s->mBlock;
    s->mNextFree = b->mFree;
    b->mFree = s;
    --b->mUsed;
    --mLive;
    if (b->mUsed == 0 && mBlocks.size() > 1) {
        if (mHint == b) mHint = nullptr;
        auto it = std::find_if(mBlocks.begin(), mBlocks.end(),
                               [b](const std::unique_ptr<Block>& x) { return x.get() == b; });
        if (it != mBlocks.end()) mBlocks.erase(it);
    }
}

} // namespace Fen
