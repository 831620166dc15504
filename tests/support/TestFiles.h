#pragma once
// Whole files in tests: read everything, or write everything (making the folders first);
// a scope in another working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace FenTest {

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Writes `bytes` as the whole file; returns the path.
inline std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// Runs the scope in another working folder (archive names are relative to it).
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) {
        char buf[4096];
        mPrevious = getcwd(buf, sizeof buf) ? buf : ".";
        if (chdir(path.c_str()) != 0) ADD_FAILURE() << "can't enter " << path;
    }
    ~WorkingFolder() {
        if (chdir(mPrevious.c_str()) != 0) ADD_FAILURE() << "can't return to " << mPrevious;
    }

private:
    std::string mPrevious;
};

} // namespace FenTest
