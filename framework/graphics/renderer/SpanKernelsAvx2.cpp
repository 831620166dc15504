// The inner loops for processors with AVX2: eight pixels per register. Everything below the
// target pragma has internal linkage so that no AVX2 code can stand in for baseline code.
#include <cstdint>

#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/SpanKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#if defined(__clang__)  // clang has no target pragma of its own
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace Fen {
namespace {

// Wraps AVX2 register operations. They are defined before SpanKernelsSimd.inl is included so its
// code can name them. R holds eight 32-bit pixels.
struct V {
    using R = __m256i;
    static constexpr int N = 8;

    // Lane i is all ones when n > i (signed). For n = 3, lanes 0 to 2 are set; n <= 0 sets none,
    // and n >= 8 sets all.
    static R MaskN(int n) {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static R Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const R*>(p)); }
    // Masked-off lanes load as zero and their memory is not accessed, so the last partial group of
    // a row is read without touching pixels past its end.
    static R LoadN(const uint32_t* p, int n) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), MaskN(n));
    }
    static void Store(uint32_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<R*>(p), v); }
    // Only the first n pixels are written; the memory after them keeps its contents.
    static void StoreN(uint32_t* p, R v, int n) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), MaskN(n), v);
    }
    static R Set32(uint32_t x) { return _mm256_set1_epi32(int(x)); }
    static R Set16(uint16_t x) { return _mm256_set1_epi16(short(x)); }
    static R Set64(uint64_t x) { return _mm256_set1_epi64x((long long)x); }
    static R Lane(__m128i x) { return _mm256_broadcastsi128_si256(x); }
    static R Zero() { return _mm256_setzero_si256(); }
    // Widens bytes to 16 bits within each 128-bit half, so Lo holds pixels 0, 1, 4, 5 and Hi holds
    // pixels 2, 3, 6, 7.
    static R Lo(R x) { return _mm256_unpacklo_epi8(x, Zero()); }
    static R Hi(R x) { return _mm256_unpackhi_epi8(x, Zero()); }
    // Packs with unsigned saturation to 0..255 within each half, so Pack(Lo(x), Hi(x)) restores x
    // in its original order.
    static R Pack(R lo, R hi) { return _mm256_packus_epi16(lo, hi); }
    static R Unpack16Lo(R a, R b) { return _mm256_unpacklo_epi16(a, b); }
    static R Unpack16Hi(R a, R b) { return _mm256_unpackhi_epi16(a, b); }
    static R PackS32(R lo, R hi) { return _mm256_packs_epi32(lo, hi); }
    static R Mul16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R MulHi16(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    static R Madd16(R a, R b) { return _mm256_madd_epi16(a, b); }
    static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
    // Adds bytes with unsigned saturation, so sums above 255 stay at 255.
    static R AddSat8(R a, R b) { return _mm256_adds_epu8(a, b); }
    static R Add32(R a, R b) { return _mm256_add_epi32(a, b); }
    static R Sub32(R a, R b) { return _mm256_sub_epi32(a, b); }
    static R MulLo32(R a, R b) { return _mm256_mullo_epi32(a, b); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    static R Shuffle8(R a, R m) { return _mm256_shuffle_epi8(a, m); }
    template <int Imm> static R Shuffle32(R a) { return _mm256_shuffle_epi32(a, Imm); }
    // Shifts arithmetically, keeping the sign of negative values.
    static R Sra32(R a, int s) { return _mm256_srai_epi32(a, s); }
    static R Srl32(R a, int s) { return _mm256_srli_epi32(a, s); }
    static R Srl16(R a, int s) { return _mm256_srli_epi16(a, (s)); }
    static R Sll16(R a, int s) { return _mm256_slli_epi16(a, (s)); }
    static R Sll32(R a, int s) { return _mm256_slli_epi32(a, s); }
    static R Min32(R a, R b) { return _mm256_min_epi32(a, b); }
    static R Max32(R a, R b) { return _mm256_max_epi32(a, b); }
    // Gives lo <= x < hi as signed compares. With lo = 0 and hi = 5, x = 0 is in range and x = 5
    // is not.
    static R InRange32(R x, R lo, R hi) {
        return _mm256_andnot_si256(_mm256_cmpgt_epi32(lo, x), _mm256_cmpgt_epi32(hi, x));
    }
    static R Iota() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    // Both tests look at the alpha byte of all eight lanes, including lanes beyond a partial
    // count. AllZeroAlpha is true when every alpha is 0, and AllOpaque when every alpha is 0xFF.
    static bool AllZeroAlpha(R s) { return _mm256_testz_si256(s, Set32(0xFF000000u)); }
    static bool AllOpaque(R s) { return _mm256_testc_si256(s, Set32(0xFF000000u)); }
    // Scale 4 makes each index count whole pixels from base.
    static R Gather32(const uint32_t* base, R idx) {
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), idx, 4);
    }
    using M = __m256i;
    static M FirstM(int n) { return MaskN(n); }
    static M InRangeM(R x, R lo, R hi) { return InRange32(x, lo, hi); }
    static M AndM(M a, M b) { return _mm256_and_si256(a, b); }
    static bool NoneM(M m) { return _mm256_testz_si256(m, m); }
    // Lanes outside m come back zero and their addresses are not read, so indices outside the
    // source may be computed freely.
    static R GatherM(const uint32_t* base, R idx, M m) {
        return _mm256_mask_i32gather_epi32(Zero(), reinterpret_cast<const int*>(base), idx, m, 4);
    }
    // first: pixels 0, 1, 4, 5; second: pixels 2, 3, 6, 7 (each a 64-bit pair at idx).
    static void GatherPairs(const uint32_t* base, R idx, R& first, R& second) {
        // Reorders the 64-bit quarters as 0, 2, 1, 3, so the low 128 bits carry the indices of
        // pixels 0, 1, 4 and 5.
        R q = _mm256_permute4x64_epi64(idx, 0xD8);  // dwords 0 1 4 5 | 2 3 6 7
        auto p = reinterpret_cast<const long long*>(base);
        first = _mm256_i32gather_epi64(p, _mm256_castsi256_si128(q), 4);
        second = _mm256_i32gather_epi64(p, _mm256_extracti128_si256(q, 1), 4);
    }
};

using R = V::R;

#include "framework/graphics/renderer/SpanKernelsSimd.inl"

} // namespace

// InstallVectorKernels from the included file overwrites the table's entries. Returning true lets
// KernelTables raise the maximum level to Avx2.
bool InstallAvx2Kernels(SpanKernels& k) {
    InstallVectorKernels(k);
    return true;
}

} // namespace Fen

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace Fen {
// Used where this target cannot be compiled. It leaves the table as the scalar copy, and returning
// false keeps Avx2 out of the maximum level.
bool InstallAvx2Kernels(SpanKernels&) { return false; }
} // namespace Fen

#endif
