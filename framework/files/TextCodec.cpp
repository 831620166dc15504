/*
 * Converts text between byte encodings and std::wstring, with each wchar_t holding one whole code
 * point. Invalid input never stops a conversion: a bad unit or code point becomes U+FFFD and the
 * conversion goes on. The widening and narrowing pair maps bytes one for one and leaves UTF-8
 * undecoded.
 */
#include "framework/files/TextCodec.h"

namespace Fen {

namespace {
constexpr wchar_t kReplacement = 0xFFFD;
}

std::wstring DecodeUtf16LE(const uint8_t* data, size_t size, bool* invalid) {
    std::wstring out;
    out.reserve(size / 2);
    bool bad = false;
    size_t i = 0;
    // Each unit is two bytes, low byte first.
    auto unit = [&](size_t at) { return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8; };
    // The loop only reads while two bytes remain; an odd last byte is handled after it.
    while (i + 1 < size) {
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < size) {
                uint32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    out += wchar_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // A high surrogate not followed by a low one becomes U+FFFD; the next unit is not
            // consumed and is decoded on its own in the next pass.
            out += kReplacement;
            bad = true;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out += kReplacement;
            bad = true;
        } else {
            out += wchar_t(u);
        }
    }
    if (i < size) {  // an odd byte at the end
        out += kReplacement;
        bad = true;
    }
    if (invalid) *invalid = bad;
    return out;
}

std::string EncodeUtf16LE(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](uint32_t u) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    };
    for (wchar_t wc : text) {
        uint32_t c = uint32_t(wc);
        // Values above U+10FFFF and lone surrogates cannot be encoded and become U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            // U+1F600 gives 0xF600 after the subtraction, so the pair is D83D DE00.
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

std::string EncodeUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t c = uint32_t(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        // One byte below 0x80, two below 0x800, three below 0x10000 and four above.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring WidenBytes(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) out += wchar_t(uint8_t(c));
    return out;
}

std::string NarrowBytes(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    // Characters above 0xFF have no single byte and become '?'.
    for (wchar_t c : text) out += (uint32_t(c) <= 0xFF) ? char(uint8_t(c)) : '?';
    return out;
}

} // namespace Fen
