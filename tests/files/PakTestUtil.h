#pragma once
// Builds archives for the tests byte by byte, so that broken ones can be made too.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/files/PakFormat.h"
#include "framework/files/PakInterfaceBase.h"
#include "tests/support/TestFiles.h"

namespace FenTest {

using PakFiles = std::vector<std::pair<std::string, std::string>>;  // name, content

inline std::string PakBytes(const PakFiles& files, uint32_t version = Fen::kPakVersion,
                            uint32_t magic = Fen::kPakMagic) {
    std::string plain;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) plain += char((v >> (8 * i)) & 0xFF);
    };
    u32(magic);
    u32(version);
    for (const auto& [name, content] : files) {
        plain += char(0);
        plain += char(name.size());
        plain += name;
        u32(uint32_t(content.size()));
        u32(0x01234567);  // file time
        u32(0x89ABCDEF);
    }
    plain += char(Fen::kPakEndOfDirectory);
    for (const auto& f : files) plain += f.second;
    for (char& c : plain) c = char(uint8_t(c) ^ Fen::kPakScrambleKey);
    return plain;
}

inline std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

// Makes `pak` the interface of the pak_* functions for the life of the scope.
class ActivePak {
public:
    explicit ActivePak(Fen::PakInterfaceBase* pak) : mPrevious(Fen::SetActivePakInterface(pak)) {}
    ~ActivePak() { Fen::SetActivePakInterface(mPrevious); }

private:
    Fen::PakInterfaceBase* mPrevious;
};

} // namespace FenTest
