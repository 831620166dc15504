/*
 * Converts bytes to and from base64 text with '=' padding, and computes a table-driven CRC-32
 * checksum over a byte buffer; the three functions are independent and share only file-local
 * helpers.
 */
#include "platform/particles/Base64.h"

#include <array>

namespace Fen {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: the 6-bit value of a letter, or -1 for any other character, which
// makes DecodeBase64 fail.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Built once on the first Crc32 call: entry i is byte value i run through eight shift-and-xor
// steps, so Crc32 consumes a whole byte per lookup.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
} // namespace

std::string EncodeBase64(const uint8_t* bytes, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    // Each three bytes become four letters; a last group of one or two bytes is zero-filled and
    // its missing letters become '=', so 4 bytes give 8 characters ending in "==".
    for (size_t i = 0; i < size; i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < size) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < size) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[n & 63] : '=';
    }
    return out;
}

bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    // Appends to `out` without clearing it; whitespace is skipped, any letter after an '=' fails,
    // and leftover bits fewer than 8 are dropped.
    uint32_t acc = 0;
    int bits = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = ValueOf(c);
        if (v < 0 || padded) return false;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // Each letter adds 6 bits and a byte is emitted once 8 are held, leaving the low `bits`
        // for the next; four letters yield three bytes.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    return true;
}

uint32_t Crc32(const uint8_t* bytes, size_t size) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace Fen
