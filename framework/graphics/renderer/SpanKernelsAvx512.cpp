// The inner loops for processors with AVX-512 (F, BW, VL): sixteen pixels per register.
// Everything below the target pragma has internal linkage so that no AVX-512 code can stand
// in for baseline code.
#include <cstdint>

#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/SpanKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#if defined(__clang__)  // clang has no target pragma of its own
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx2")
#endif
// GCC 12 warns inside its own AVX-512 headers (the "undefined" registers of some
// intrinsics); nothing of ours is uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Fen {
namespace {

// Gives each AVX-512 intrinsic a short name. SpanKernelsSimd.inl is included below in the same
// anonymous namespace, after V and R, so it compiles against these names with sixteen 32-bit
// pixels per R.
struct V {
    using R = __m512i;
    static constexpr int N = 16;

    // The mask has the low n bits set. For example, n = 5 gives 0x1F. n = 16 gives 0x10000 - 1 =
    // 0xFFFF, so every n from 0 to 16 selects exactly that many leading lanes.
    static __mmask16 MaskN(int n) { return __mmask16((1u << n) - 1); }
    static R Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    // Lanes from n on read as zero, and a masked load does not touch their memory. So a tail
    // shorter than sixteen pixels can be loaded without reading past its end.
    static R LoadN(const uint32_t* p, int n) { return _mm512_maskz_loadu_epi32(MaskN(n), p); }
    static void Store(uint32_t* p, R v) { _mm512_storeu_si512(p, v); }
    // Only the first n lanes are written; the destination past them keeps its bytes.
    static void StoreN(uint32_t* p, R v, int n) { _mm512_mask_storeu_epi32(p, MaskN(n), v); }
    static R Set32(uint32_t x) { return _mm512_set1_epi32(int(x)); }
    static R Set16(uint16_t x) { return _mm512_set1_epi16(short(x)); }
    static R Set64(uint64_t x) { return _mm512_set1_epi64((long long)x); }
    // Repeats one 128-bit pattern in all four 128-bit lanes, because byte shuffles and unpacks
    // work within each lane.
    static R Lane(__m128i x) { return _mm512_broadcast_i32x4(x); }
    static R Zero() { return _mm512_setzero_si512(); }
    // Lo and Hi widen bytes to 16-bit words within each 128-bit lane. Lo takes pixels 0, 1, 4, 5,
    // 8, 9, 12, 13 and Hi the rest. Pack works per lane too, so Pack(Lo(x), Hi(x)) restores the
    // original pixel order.
    static R Lo(R x) { return _mm512_unpacklo_epi8(x, Zero()); }
    static R Hi(R x) { return _mm512_unpackhi_epi8(x, Zero()); }
    static R Pack(R lo, R hi) { return _mm512_packus_epi16(lo, hi); }
    static R Unpack16Lo(R a, R b) { return _mm512_unpacklo_epi16(a, b); }
    static R Unpack16Hi(R a, R b) { return _mm512_unpackhi_epi16(a, b); }
    static R PackS32(R lo, R hi) { return _mm512_packs_epi32(lo, hi); }
    static R Mul16(R a, R b) { return _mm512_mullo_epi16(a, b); }
    static R MulHi16(R a, R b) { return _mm512_mulhi_epu16(a, b); }
    // Multiplies the 16-bit words and adds each adjacent pair of products into one 32-bit lane.
    static R Madd16(R a, R b) { return _mm512_madd_epi16(a, b); }
    static R Add16(R a, R b) { return _mm512_add_epi16(a, b); }
    static R AddSat8(R a, R b) { return _mm512_adds_epu8(a, b); }
    static R Add32(R a, R b) { return _mm512_add_epi32(a, b); }
    static R Sub32(R a, R b) { return _mm512_sub_epi32(a, b); }
    static R MulLo32(R a, R b) { return _mm512_mullo_epi32(a, b); }
    static R Or(R a, R b) { return _mm512_or_si512(a, b); }
    static R And(R a, R b) { return _mm512_and_si512(a, b); }
    static R Xor(R a, R b) { return _mm512_xor_si512(a, b); }
    static R Shuffle8(R a, R m) { return _mm512_shuffle_epi8(a, m); }
    // Imm permutes 32-bit elements within each 128-bit lane, not across the register.
    template <int Imm> static R Shuffle32(R a) { return _mm512_shuffle_epi32(a, _MM_PERM_ENUM(Imm)); }
    static R Sra32(R a, int s) { return _mm512_srai_epi32(a, unsigned(s)); }
    static R Srl32(R a, int s) { return _mm512_srli_epi32(a, unsigned(s)); }
    static R Srl16(R a, int s) { return _mm512_srli_epi16(a, unsigned(s)); }
    static R Sll16(R a, int s) { return _mm512_slli_epi16(a, unsigned(s)); }
    static R Sll32(R a, int s) { return _mm512_slli_epi32(a, unsigned(s)); }
    static R Min32(R a, R b) { return _mm512_min_epi32(a, b); }
    static R Max32(R a, R b) { return _mm512_max_epi32(a, b); }
    // Signed compare: a lane is all ones when lo <= x < hi. For example, x = 5, lo = 0, hi = 5
    // gives 0 because hi is exclusive.
    static R InRange32(R x, R lo, R hi) {
        __mmask16 k = _mm512_cmpge_epi32_mask(x, lo) & _mm512_cmplt_epi32_mask(x, hi);
        return _mm512_maskz_mov_epi32(k, Set32(0xFFFFFFFFu));
    }
    static R Iota() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
    // The test mask has a bit for each lane whose alpha byte is nonzero, so a zero mask means all
    // sixteen pixels are transparent.
    static bool AllZeroAlpha(R s) { return _mm512_test_epi32_mask(s, Set32(0xFF000000u)) == 0; }
    // Only 0xFFFF, meaning alpha 0xFF in every lane, counts as all opaque.
    static bool AllOpaque(R s) {
        R m = Set32(0xFF000000u);
        return _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, m), m) == 0xFFFF;
    }
    // The scale is 4, so idx counts pixels, not bytes, as signed 32-bit indices.
    static R Gather32(const uint32_t* base, R idx) { return _mm512_i32gather_epi32(idx, base, 4); }
    using M = __mmask16;
    static M FirstM(int n) { return MaskN(n); }
    // The same test as InRange32, but the result stays a mask: the "below hi" compare only sets
    // bits where the "at least lo" compare already did.
    static M InRangeM(R x, R lo, R hi) {
        return _mm512_mask_cmplt_epi32_mask(_mm512_cmpge_epi32_mask(x, lo), x, hi);
    }
    static M AndM(M a, M b) { return M(a & b); }
    static bool NoneM(M m) { return m == 0; }
    // Masked-off lanes come back zero and their addresses are not read, so those lanes may hold
    // indices outside the image.
    static R GatherM(const uint32_t* base, R idx, M m) {
        return _mm512_mask_i32gather_epi32(Zero(), m, idx, base, 4);
    }
    // first: pixels 0, 1 of every group of four; second: pixels 2, 3 (64-bit pairs at idx).
    static void GatherPairs(const uint32_t* base, R idx, R& first, R& second) {
        // The low half of q gets 64-bit elements 0, 2, 4, 6, that is the 32-bit indices of pixels
        // 0, 1, 4, 5, 8, 9, 12, 13, and the high half gets the rest. Each 64-bit gather reads the
        // pixel at its index together with the one after it.
        R q = _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), idx);
        first = _mm512_i32gather_epi64(_mm512_castsi512_si256(q), base, 4);
        second = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(q, 1), base, 4);
    }
};

using R = V::R;

#include "framework/graphics/renderer/SpanKernelsSimd.inl"

} // namespace

// Hands k to InstallVectorKernels from the included file and reports that the AVX-512 kernels
// exist in this build.
bool InstallAvx512Kernels(SpanKernels& k) {
    InstallVectorKernels(k);
    return true;
}

} // namespace Fen

#pragma GCC diagnostic pop
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace Fen {
// This build has no AVX-512 code, so k is left as it was and false tells the caller to keep its
// other kernels.
bool InstallAvx512Kernels(SpanKernels&) { return false; }
} // namespace Fen

#endif
