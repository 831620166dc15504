#include "framework/graphics/renderer/SpanKernels.h"

#include <atomic>

namespace Fen {
namespace {

CpuLevel DetectLevel() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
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
        mTables[1] = mTables[0];
        mTables[2] = mTables[0];
        if (detected >= CpuLevel::Avx2 && InstallAvx2Kernels(mTables[1])) mMax = CpuLevel::Avx2;
        mTables[2] = mTables[1];
        if (detected >= CpuLevel::Avx512 && InstallAvx512Kernels(mTables[2]))
            mMax = CpuLevel::Avx512;
    }
};

KernelTables& Tables() {
    static KernelTables tables;
    return tables;
}

std::atomic<int> gLevel{-1};

} // namespace

CpuLevel MaxCpuLevel() { return Tables().mMax; }

CpuLevel GetCpuLevel() {
    int level = gLevel.load(std::memory_order_relaxed);
    if (level < 0) {
        level = int(MaxCpuLevel());
        gLevel.store(level, std::memory_order_relaxed);
    }
    return CpuLevel(level);
}

void SetCpuLevel(CpuLevel level) {
    if (int(level) > int(MaxCpuLevel())) level = MaxCpuLevel();
    if (int(level) < 0) level = CpuLevel::Scalar;
    gLevel.store(int(level), std::memory_order_relaxed);
}

const SpanKernels& GetSpanKernels() { return Tables().mTables[int(GetCpuLevel())]; }

} // namespace Fen
