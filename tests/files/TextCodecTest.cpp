/*
 * Checks the UTF-16LE decoder, including how it turns lone surrogates and a trailing odd byte into
 * U+FFFD and reports this through the invalid flag. It then round-trips text through the UTF-16
 * and UTF-8 encoders and the byte widening and narrowing helpers.
 */
#include <gtest/gtest.h>

#include "framework/files/TextCodec.h"

namespace {

std::wstring Decode(const std::string& bytes, bool* invalid) {
    return Fen::DecodeUtf16LE(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), invalid);
}

TEST(TextCodecTest, Utf16DecodesPairsAndReplacesBrokenUnits) {
    const struct {
        std::string bytes;
        std::wstring text;
        bool invalid;
    } cases[] = {
        {std::string("A\0\xE9\0", 4), L"A\u00e9", false},
        {std::string("\x3C\xD8\x0A\xDF", 4), L"\U0001F30A", false},
        {std::string("\x3C\xD8" "A\0", 4), L"\uFFFDA", true},   // high surrogate alone
        {std::string("\x0A\xDF" "A\0", 4), L"\uFFFDA", true},   // low surrogate alone
        {std::string("\x3C\xD8", 2), L"\uFFFD", true},          // high surrogate at the end
        {std::string("A\0B", 3), L"A\uFFFD", true},             // odd byte
        {"", L"", false},
    };
    for (const auto& c : cases) {
        // The flag starts opposite to the expected value, which proves the decoder sets it both
        // ways.
        bool invalid = !c.invalid;
        EXPECT_EQ(Decode(c.bytes, &invalid), c.text);
        EXPECT_EQ(invalid, c.invalid);
    }
    std::wstring sample = L"x\u00e9\u4e2d\U0001F30A";
    std::string utf16 = Fen::EncodeUtf16LE(sample);
    // nullptr is accepted when the caller does not want the flag.
    EXPECT_EQ(Decode(utf16, nullptr), sample);
    EXPECT_EQ(Fen::EncodeUtf8(sample), "x\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8C\x8A");
    // Widening and then narrowing keeps every byte, including those above 0x7F.
    EXPECT_EQ(Fen::NarrowBytes(Fen::WidenBytes("\xFF\x01z")), "\xFF\x01z");
    // A character that does not fit in a byte narrows to '?'.
    EXPECT_EQ(Fen::NarrowBytes(L"a\u4e2d"), "a?");
}

} // namespace
