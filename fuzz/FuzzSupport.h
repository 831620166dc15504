#pragma once
// Shared pieces of the fuzz targets: a quiet process log, a private working folder (the
// loaders that read through the data layer take names relative to it) and whole-file
// writes into it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/files/ProcessLog.h"

namespace FenFuzz {

// Once per process: no log copies on standard error, and a fresh working folder under
// $TMPDIR (or /tmp) that belongs to this process alone.
inline void Init() {
    static bool done = [] {
        Fen::Singletone<Fen::ProcessLog>::Instance().SetDebugOutput(false);
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                    ("fenfuzz." + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        if (ec || chdir(dir.c_str()) != 0) std::abort();
        static std::string kept = dir.string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(kept, ignored);
        });
        return true;
    }();
    (void)done;
}

// Writes the bytes as the whole file (relative to the working folder), making its folders.
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

inline void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

} // namespace FenFuzz
