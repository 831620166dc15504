#pragma once
// An allocator that puts blocks on 64-byte boundaries, so that image rows of a multiple of
// 16 pixels start on a cache line and the widest vector stores never straddle two.
#include <cstddef>
#include <new>

namespace Fen {

template <class T>
struct AlignedAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    AlignedAllocator() = default;
    template <class U>
    AlignedAllocator(const AlignedAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, kAlignment); }

    template <class U>
    bool operator==(const AlignedAllocator<U>&) const { return true; }
};

} // namespace Fen
