/*
 * Builds the whole .xm file in memory and then writes it in one go. WriteXm checks the module's
 * counts and lays down the song header and the order table. It then appends each pattern, packed
 * by PackPattern, and each instrument's header, sample headers and delta-coded sample data, all
 * through the little-endian Bytes appender. The file is opened only after every check has passed,
 * so a module that fails leaves nothing on disk.
 */
#include "tools/soundmaker/XmWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Fen {

namespace {

// Appends values least significant byte first; U16 keeps only the low 16 bits of v, so U16(0x0104)
// appends 04 then 01.
class Bytes {
public:
    void U8(int v) { mData.push_back(uint8_t(v)); }
    void U16(int v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v)
    {
        U16(int(v & 0xFFFF));
        U16(int(v >> 16));
    }
    // Writes exactly `size` bytes: longer text is cut and shorter text is padded, so "soundmaker"
    // at size 20 with ' ' gives its 10 letters plus 10 spaces.
    void Text(const std::string& text, size_t size, char pad = '\0')
    {
        for (size_t i = 0; i < size; ++i)
            U8(i < text.size() ? text[i] : pad);
    }
    void Zeros(size_t n) { mData.insert(mData.end(), n, 0); }
    std::vector<uint8_t> mData;
};

void PackPattern(const ModulePattern& pattern, Bytes& out)
{
    // Each cell becomes a flags byte with bit 7 set, followed only by its non-zero fields in flag
    // order. A cell with note 49 and instrument 1 gives 0x83, 49, 1, and an empty cell costs the
    // single byte 0x80; a field equal to 0 is never stored.
    for (const ModuleCell& c : pattern.mCells) {
        uint8_t flags = 0x80;
        if (c.mNote) flags |= 0x01;
        if (c.mInstrument) flags |= 0x02;
        if (c.mVolume) flags |= 0x04;
        if (c.mEffect) flags |= 0x08;
        if (c.mParam) flags |= 0x10;
        out.U8(flags);
        if (c.mNote) out.U8(c.mNote);
        if (c.mInstrument) out.U8(c.mInstrument);
        if (c.mVolume) out.U8(c.mVolume);
        if (c.mEffect) out.U8(c.mEffect);
        if (c.mParam) out.U8(c.mParam);
    }
}

} // namespace

bool WriteXm(const std::string& path, const Module& module)
{
    // The limits keep every count within the fields written below, and an empty order list is
    // refused.
    if (module.mChannels < 2 || module.mChannels > 32 || module.mPatterns.size() > 256 ||
        module.mInstruments.size() > 128 || module.mOrder.empty() || module.mOrder.size() > 256) {
        std::fprintf(stderr, "soundmaker: the module does not fit the .xm format\n");
        return false;
    }
    Bytes out;
    out.Text("Extended Module: ", 17);
    out.Text(module.mName, 20, ' ');
    out.U8(0x1A);
    out.Text("soundmaker", 20, ' ');
    out.U16(0x0104);
    out.U32(276);
    out.U16(int(module.mOrder.size()));
    out.U16(0); // restart position: the whole song loops
    out.U16(module.mChannels);
    out.U16(int(module.mPatterns.size()));
    out.U16(int(module.mInstruments.size()));
    out.U16(1); // linear frequency table
    out.U16(module.mSpeed);
    out.U16(module.mBpm);
    // The order table always takes 256 bytes; entries past the end of mOrder are written as 0.
    for (size_t i = 0; i < 256; ++i)
        out.U8(i < module.mOrder.size() ? module.mOrder[i] : 0);

    for (const ModulePattern& pattern : module.mPatterns) {
        // mCells must hold rows times channels cells, or the packed data would disagree with the
        // row count in the pattern header.
        if (pattern.mRows < 1 || pattern.mRows > 256 ||
            pattern.mCells.size() != size_t(pattern.mRows * module.mChannels)) {
            std::fprintf(stderr, "soundmaker: a module pattern has the wrong size\n");
            return false;
        }
        Bytes packed;
        PackPattern(pattern, packed);
        // The packed length goes into a 16-bit field, so a packing larger than 65535 bytes can't
        // be stored.
        if (packed.mData.size() > 0xFFFF) {
            std::fprintf(stderr, "soundmaker: a module pattern is too large\n");
            return false;
        }
        out.U32(9);
        out.U8(0);
        out.U16(pattern.mRows);
        out.U16(int(packed.mData.size()));
        out.mData.insert(out.mData.end(), packed.mData.begin(), packed.mData.end());
    }

    for (const ModuleInstrument& instrument : module.mInstruments) {
        if (instrument.mSamples.empty() || instrument.mSamples.size() > 16) {
            std::fprintf(stderr, "soundmaker: instrument \"%s\" needs 1..16 samples\n", instrument.mName.c_str());
            return false;
        }
        out.U32(263);
        out.Text(instrument.mName, 22);
        out.U8(0);
        out.U16(int(instrument.mSamples.size()));
        out.U32(40);
        for (uint8_t s : instrument.mKeymap)
            out.U8(s);
        // Volume envelope: full level, held at point 0 until key-off, then the fadeout.
        out.U16(0);
        out.U16(64);
        out.U16(1);
        out.U16(64);
        out.Zeros(48 - 8);
        out.Zeros(48); // no panning envelope
        out.U8(2);     // volume points
        out.U8(0);     // panning points
        out.U8(0);     // volume sustain point
        out.U8(0);
        out.U8(0);
        out.U8(0);
        out.U8(0);
        out.U8(0);
        out.U8(1 | 2); // volume envelope on, with sustain
        out.U8(0);
        out.Zeros(4);  // no auto-vibrato
        out.U16(std::clamp(instrument.mFadeout, 0, 0xFFF));
        out.Zeros(22);
        for (const ModuleSample& sample : instrument.mSamples) {
            out.U32(uint32_t(sample.mData.size() * 2));
            out.U32(0);
            out.U32(0);
            out.U8(std::clamp(sample.mVolume, 0, 64));
            // Passing through int8_t stores negatives in two's complement, so a finetune of -16
            // becomes 0xF0.
            out.U8(uint8_t(int8_t(std::clamp(sample.mFinetune, -128, 127))));
            out.U8(0x10); // 16-bit, no loop
            out.U8(std::clamp(sample.mPan, 0, 255));
            out.U8(uint8_t(int8_t(std::clamp(sample.mRelativeNote, -96, 95))));
            out.U8(0);
            out.Text(sample.mName, 22);
        }
        // The data comes after all of the instrument's sample headers. Each value is stored as its
        // difference from the previous one, starting from 0 and wrapping in 16 bits, so 100, 90,
        // 95 is written as 100, -10, 5.
        for (const ModuleSample& sample : instrument.mSamples) {
            int16_t last = 0;
            for (int16_t v : sample.mData) {
                out.U16(uint16_t(int16_t(v - last)));
                last = v;
            }
        }
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "soundmaker: can't write \"%s\": %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // fclose runs even after a short write, and its failure also fails the result, since buffered
    // bytes may only be flushed there.
    bool ok = std::fwrite(out.mData.data(), 1, out.mData.size(), file) == out.mData.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "soundmaker: writing \"%s\" failed\n", path.c_str());
    return ok;
}

} // namespace Fen
