/*
 * Chooses, once per process, which table of row kernels the renderer uses. On first use it probes
 * the processor and fills three tables, indexed by CpuLevel, each starting as a copy of the one
 * below. It records the widest level whose installer succeeded. The level in use starts at -1 in
 * an atomic. The first GetCpuLevel replaces it with that widest level, possibly lowered by
 * FEN_CPU_LEVEL, and SetCpuLevel can replace it later, clamped to what the processor runs.
 */
#include "framework/graphics/renderer/SpanKernels.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Fen {
namespace {

CpuLevel DetectLevel() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    // AVX-512 counts only when F, BW and VL are all present; off x86 the result is always Scalar.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl"))
        return CpuLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return CpuLevel::Avx2;
#endif
    return CpuLevel::Scalar;
}

struct KernelTables {
    SpanKernels mTables[3];
    CpuLevel mMax = CpuLevel::Scalar;

    KernelTables() {
        CpuLevel detected = DetectLevel();
        InstallScalarKernels(mTables[0]);
        // Copying first means any entry a wider installer leaves unset keeps the narrower kernel,
        // and a failed installer leaves a full scalar table.
        mTables[1] = mTables[0];
        mTables[2] = mTables[0];
        if (detected >= CpuLevel::Avx2 && InstallAvx2Kernels(mTables[1])) mMax = CpuLevel::Avx2;
        mTables[2] = mTables[1];
        if (detected >= CpuLevel::Avx512 && InstallAvx512Kernels(mTables[2]))
            mMax = CpuLevel::Avx512;
    }
};

KernelTables& Tables() {
    // A function-local static is built once, on the first call, even when threads race.
    static KernelTables tables;
    return tables;
}

std::atomic<int> gLevel{-1};

} // namespace

CpuLevel MaxCpuLevel() { return Tables().mMax; }

CpuLevel GetCpuLevel() {
    int level = gLevel.load(std::memory_order_relaxed);
    // The environment is read only on this first call; if SetCpuLevel ran before it, the variable
    // is never consulted. For example, FEN_CPU_LEVEL=avx2 on an AVX-512 processor gives min(2, 1)
    // = 1.
    if (level < 0) {
        // FEN_CPU_LEVEL=scalar|avx2|avx512 caps the level (to compare the paths); anything
        // else, or a level the processor lacks, leaves the widest one.
        level = int(MaxCpuLevel());
        if (const char* env = std::getenv("FEN_CPU_LEVEL")) {
            if (std::strcmp(env, "scalar") == 0) level = int(CpuLevel::Scalar);
            else if (std::strcmp(env, "avx2") == 0) level = std::min(level, int(CpuLevel::Avx2));
        }
        gLevel.store(level, std::memory_order_relaxed);
    }
    return CpuLevel(level);
}

const char* CpuLevelName(CpuLevel level) {
    switch (level) {
    case CpuLevel::Avx512: return "avx512";
    case CpuLevel::Avx2: return "avx2";
    default: return "scalar";
    }
}

void SetCpuLevel(CpuLevel level) {
    // For example, asking for Avx512 on an AVX2-only processor stores Avx2.
    if (int(level) > int(MaxCpuLevel())) level = MaxCpuLevel();
    if (int(level) < 0) level = CpuLevel::Scalar;
    gLevel.store(int(level), std::memory_order_relaxed);
}

// The level never exceeds mMax, so the index stays within 0..2.
const SpanKernels& GetSpanKernels() { return Tables().mTables[int(GetCpuLevel())]; }

} // namespace Fen
