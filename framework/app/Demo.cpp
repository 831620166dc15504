/*
 * Reads and writes demo recordings. A byte header (7-byte magic, version, length-prefixed product
 * name, then seed, windowed flag, last update and a counted marker list as little-endian 32-bit
 * words) is followed by a bit-packed event stream, most significant bit first. DemoRecorder
 * gathers events with their update numbers between Start and Finish, then encodes and writes them.
 * DemoPlayer decodes a file, checks its product and hands out events by update. Update numbers and
 * mouse positions are stored as deltas from the previous event, so the stream can only be decoded
 * in order.
 */
#include "framework/app/Demo.h"

#include <cstdio>
#include <cstring>


namespace Fen {

namespace {

constexpr char kMagic[] = "FENDEMO";
constexpr uint8_t kVersion = 1;
constexpr int kEndType = 31;

class BitWriter {
public:
    // The low `bits` of value are written from the highest down, each byte filled from its top
    // bit, and a zero byte is appended whenever mBit is back at 0. For example, Put(2,2) then
    // Put(1,2) gives 0x90.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (mBit == 0) mBytes.push_back(0);
            if ((value >> i) & 1) mBytes.back() |= uint8_t(0x80 >> mBit);
            mBit = (mBit + 1) & 7;
        }
    }
    // The value is masked to its two's-complement low bits: PutSigned(-3, 6) writes 61.
    void PutSigned(int value, int bits) { Put(uint32_t(value) & ((1u << bits) - 1), bits); }
    std::vector<uint8_t>& Bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
    int mBit = 0;
};

class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    // Returns false as soon as the data runs out, leaving out with the bits read so far.
    bool Get(int bits, uint32_t& out) {
        out = 0;
        for (int i = 0; i < bits; ++i) {
            if (mPos >= mSize) return false;
            out = (out << 1) | ((mData[mPos] >> (7 - mBit)) & 1);
            if (++mBit == 8) {
                mBit = 0;
                ++mPos;
            }
        }
        return true;
    }
    bool GetSigned(int bits, int& out) {
        uint32_t v;
        if (!Get(bits, v)) return false;
        // Sign extension: with 6 bits, 61 has bit 5 set, so 61 - 64 gives -3.
        out = (v & (1u << (bits - 1))) ? int(v) - (1 << bits) : int(v);
        return true;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    int mBit = 0;
};

// Least significant byte first.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

bool GetU32(const std::vector<uint8_t>& in, size_t& pos, uint32_t& v) {
    if (pos + 4 > in.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(in[pos + i]) << (8 * i);
    pos += 4;
    return true;
}

bool HasPosition(InputType t) {
    return t == InputType::MouseMove || t == InputType::MouseDown || t == InputType::MouseUp;
}

} // namespace

std::vector<uint8_t> EncodeDemo(const DemoHeader& header, const std::vector<DemoEvent>& events) {
    std::vector<uint8_t> out(kMagic, kMagic + 7);
    out.push_back(kVersion);
    // Names longer than 255 bytes are cut so the length fits one byte.
    std::string product = header.product.substr(0, 255);
    out.push_back(uint8_t(product.size()));
    out.insert(out.end(), product.begin(), product.end());
    PutU32(out, header.seed);
    PutU32(out, header.windowed ? 1 : 0);
    PutU32(out, uint32_t(header.lastUpdate));
    PutU32(out, uint32_t(header.markers.size()));
    for (int m : header.markers) PutU32(out, uint32_t(m));

    BitWriter w;
    int lastUpdate = 0, lastX = 0, lastY = 0;
    for (const DemoEvent& de : events) {
        // The 2-bit code is 0 for the same update, 1 for the next, 2 for an 8-bit distance of 2 to
        // 255, and 3 for a 32-bit distance, which also covers negative distances. Updates 10 then
        // 300 give distance 290 and code 3.
        int delta = de.update - lastUpdate;
        if (delta == 0) {
            w.Put(0, 2);
        } else if (delta == 1) {
            w.Put(1, 2);
        } else if (delta > 0 && delta < 256) {
            w.Put(2, 2);
            w.Put(uint32_t(delta), 8);
        } else {
            w.Put(3, 2);
            w.Put(uint32_t(delta), 32);
        }
        lastUpdate = de.update;
        const InputEvent& e = de.event;
        // Type 31 is reserved as the end mark, so real types must fit below it in 5 bits.
        w.Put(uint32_t(e.type), 5);
        if (HasPosition(e.type)) {
            int dx = e.x - lastX, dy = e.y - lastY;
            // The small form is 1 flag bit plus 6 + 6 bits. Otherwise the coordinates are clamped
            // to 0..4095 in 12 bits each, and the clamped point becomes the base for the next
            // delta, as the decoder reproduces.
            if (dx >= -32 && dx < 32 && dy >= -32 && dy < 32) {  // the whole 6-bit range
                w.Put(1, 1);
                w.PutSigned(dx, 6);
                w.PutSigned(dy, 6);
                lastX = e.x;
                lastY = e.y;
            } else {
                int x = e.x < 0 ? 0 : e.x > 4095 ? 4095 : e.x;
                int y = e.y < 0 ? 0 : e.y > 4095 ? 4095 : e.y;
                w.Put(0, 1);
                w.Put(uint32_t(x), 12);
                w.Put(uint32_t(y), 12);
                lastX = x;
                lastY = y;
            }
            // The click count gets 3 signed bits, -4 to 3; other values wrap.
            if (e.type != InputType::MouseMove) w.PutSigned(e.clickCount, 3);
        }
        switch (e.type) {
        case InputType::KeyDown:
            // Only the low 8 bits of the key are kept.
            w.Put(uint32_t(e.key) & 0xFF, 8);
            w.Put(e.repeat ? 1 : 0, 1);
            break;
        case InputType::KeyUp:
            w.Put(uint32_t(e.key) & 0xFF, 8);
            break;
        case InputType::Char:
            // Characters below 0xFFFF take 16 bits; 0xFFFF is an escape followed by 21 bits for
            // the rest.
            if (e.ch < 0xFFFF) {
                w.Put(e.ch, 16);
            } else {
                w.Put(0xFFFF, 16);
                w.Put(e.ch & 0x1FFFFF, 21);
            }
            break;
        case InputType::MouseWheel:
            w.PutSigned(e.wheel < -128 ? -128 : e.wheel > 127 ? 127 : e.wheel, 8);
            break;
        default:
            break;
        }
    }
    // The stream ends with delta code 0 then type 31; the last byte is padded with zero bits.
    w.Put(0, 2);
    w.Put(kEndType, 5);
    out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
    return out;
}

bool DecodeDemo(const std::vector<uint8_t>& in, DemoHeader& header, std::vector<DemoEvent>& events,
                std::string& error) {
    // The error is set up front so every early false return carries it; success clears it.
    error = "Invalid demo file.";
    events.clear();
    header = DemoHeader();
    // Nine bytes is the least that holds the magic, the version and the product length byte.
    if (in.size() < 9 || std::memcmp(in.data(), kMagic, 7) != 0 || in[7] != kVersion) return false;
    size_t pos = 8;
    size_t len = in[pos++];
    if (pos + len > in.size()) return false;
    header.product.assign(reinterpret_cast<const char*>(&in[pos]), len);
    pos += len;
    uint32_t windowed, last, markers;
    if (!GetU32(in, pos, header.seed) || !GetU32(in, pos, windowed) || !GetU32(in, pos, last) ||
        !GetU32(in, pos, markers) || markers > (in.size() - pos) / 4)
        return false;
    header.windowed = windowed != 0;
    header.lastUpdate = int(last);
    for (uint32_t i = 0; i < markers; ++i) {
        uint32_t m;
        if (!GetU32(in, pos, m)) return false;
        header.markers.push_back(int(m));
    }

    BitReader r(in.data() + pos, in.size() - pos);
    int update = 0, lastX = 0, lastY = 0;
    for (;;) {
        uint32_t kind, type, v;
        if (!r.Get(2, kind)) return false;
        // The sum is taken in int64_t so adding a 32-bit distance cannot overflow. Code 3 is read
        // back as signed, so negative distances the encoder wrote return as written.
        int64_t next = update;
        if (kind == 1) next += 1;
        else if (kind == 2) {
            if (!r.Get(8, v)) return false;
            next += v;
        } else if (kind == 3) {
            if (!r.Get(32, v)) return false;
            next += int32_t(v);  // the writer's distance, as it was written
        }
        if (next < 0 || next > INT32_MAX) return false;  // no update of any run
        update = int(next);
        if (!r.Get(5, type)) return false;
        if (type == kEndType) break;
        // Type 31 was handled just above; any other type beyond Close is rejected.
        if (type > uint32_t(InputType::Close)) return false;
        DemoEvent de;
        de.update = update;
        InputEvent& e = de.event;
        e.type = InputType(type);
        if (HasPosition(e.type)) {
            uint32_t small;
            if (!r.Get(1, small)) return false;
            if (small) {
                int dx, dy;
                if (!r.GetSigned(6, dx) || !r.GetSigned(6, dy)) return false;
                e.x = lastX + dx;
                e.y = lastY + dy;
            } else {
                uint32_t x, y;
                if (!r.Get(12, x) || !r.Get(12, y)) return false;
                e.x = int(x);
                e.y = int(y);
            }
            lastX = e.x;
            lastY = e.y;
            if (e.type != InputType::MouseMove && !r.GetSigned(3, e.clickCount)) return false;
        }
        switch (e.type) {
        case InputType::KeyDown: {
            uint32_t key, rep;
            if (!r.Get(8, key) || !r.Get(1, rep)) return false;
            e.key = int(key);
            e.repeat = rep != 0;
            break;
        }
        case InputType::KeyUp:
            if (!r.Get(8, v)) return false;
            e.key = int(v);
            break;
        case InputType::Char:
            if (!r.Get(16, v)) return false;
            if (v == 0xFFFF && !r.Get(21, v)) return false;
            e.ch = v;
            break;
        case InputType::MouseWheel:
            if (!r.GetSigned(8, e.wheel)) return false;
            break;
        default:
            break;
        }
        events.push_back(de);
    }
    error.clear();
    return true;
}

void DemoRecorder::Start(const std::string& path, const std::string& product, uint32_t seed,
                         bool windowed) {
    mPath = path;
    mHeader = DemoHeader();
    mHeader.product = product;
    mHeader.seed = seed;
    mHeader.windowed = windowed;
    mEvents.clear();
    mRecording = true;
}

void DemoRecorder::Record(int update, const InputEvent& e) {
    if (mRecording) mEvents.push_back({update, e});
}

bool DemoRecorder::Finish(int lastUpdate) {
    if (!mRecording) return false;
    mRecording = false;
    mHeader.lastUpdate = lastUpdate;
    std::vector<uint8_t> bytes = EncodeDemo(mHeader, mEvents);
    // The file is written under a .tmp name and renamed over the path only when write and close
    // both succeed, so an existing file is replaced only by a complete one. On failure the
    // temporary file is removed.
    std::string tmp = mPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), mPath.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool DemoPlayer::Open(const std::string& path, const std::string& product, std::string& error) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "Demo file not found: " + path;
        return false;
    }
    // The file is read in 64 KiB chunks from a buffer on the stack.
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    if (!DecodeDemo(bytes, mHeader, mEvents, error)) return false;
    // The product check comes after a full decode, so a valid file for another product gets this
    // message rather than the invalid-file one.
    if (mHeader.product != product) {
        error = "This demo file appears to be for '" + mHeader.product + "'.";
        return false;
    }
    mNext = 0;
    return true;
}

std::vector<InputEvent> DemoPlayer::TakeDue(int update) {
    std::vector<InputEvent> due;
    while (mNext < mEvents.size() && mEvents[mNext].update <= update) due.push_back(mEvents[mNext++].event);
    return due;
}

// Returns the first marker in stored order that lies after the update, or -1 when there is none.
int DemoPlayer::NextMarker(int update) const {
    for (int m : mHeader.markers)
        if (m > update) return m;
    return -1;
}

} // namespace Fen
