// A tracker module in memory, in the terms of the extended module (.xm) format: sampled
// instruments, patterns of rows by channels, and the order list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

struct ModuleSample {
    std::string mName;
    std::vector<int16_t> mData;
    int mRelativeNote = 0; // semitones
    int mFinetune = 0;     // 1/128 semitone
    int mVolume = 64;      // 0..64
    int mPan = 128;        // 0 left .. 255 right
};

struct ModuleInstrument {
    std::string mName;
    std::vector<ModuleSample> mSamples;
    std::array<uint8_t, 96> mKeymap{}; // sample index for each note C-0 .. B-7
    int mFadeout = 0x400;              // volume lost per tick after key-off, of 65536
};

struct ModuleCell {
    uint8_t mNote = 0; // 1..96, 97 key off, 0 none
    uint8_t mInstrument = 0;
    uint8_t mVolume = 0; // volume column: 0x10 + 0..64, 0 none
    uint8_t mEffect = 0;
    uint8_t mParam = 0;
};

struct ModulePattern {
    int mRows = 64;
    std::vector<ModuleCell> mCells; // mRows x channels, row by row
};

struct Module {
    std::string mName;
    int mChannels = 2;
    int mSpeed = 6; // ticks per row
    int mBpm = 125;
    std::vector<ModuleInstrument> mInstruments;
    std::vector<ModulePattern> mPatterns;
    std::vector<uint8_t> mOrder;
};

constexpr uint8_t kModuleKeyOff = 97;

} // namespace Fen
