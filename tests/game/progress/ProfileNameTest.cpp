#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/progress/ProfileName.h"

namespace {

TEST(ProfileNameTest, DecodesHexadecimalNames) {
    struct Case {
        const char* mHex;
        std::wstring mName;
    };
    const Case cases[] = {
        {"0041", L"A"},
        {"0042006f0062", L"Bob"},
        {"0042006F0062", L"Bob"},          // upper-case digits too
        {"0041004", L"A"},                 // a trailing short group is ignored
        {"00G1", std::wstring(1, L'\x0001')},  // any other character counts as 0
        {"", L""},
        {"d83dde00", L"\U0001F600"},       // a surrogate pair becomes one character
        {"d83d0041", std::wstring(1, wchar_t(0xD83D)) + L"A"},  // a lone surrogate stays
        {"00e9", L"\u00e9"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fen::DecodeProfileName(c.mHex), c.mName) << c.mHex;
}

TEST(ProfileNameTest, EncodesFourLowerCaseDigitsPerCodeUnit) {
    EXPECT_EQ(Fen::EncodeProfileName(L"Bob"), "0042006f0062");
    EXPECT_EQ(Fen::EncodeProfileName(L"A"), "0041");
    EXPECT_EQ(Fen::EncodeProfileName(L"\U0001F600"), "d83dde00");
    for (const std::wstring name : {L"Zo\u00eb", L"\u6c34\u6d41 2", L"a;b=c\\\"d\"", L"x\U0001F600y"})
        EXPECT_EQ(Fen::DecodeProfileName(Fen::EncodeProfileName(name)), name);
}

TEST(ProfileNameTest, OrdersByUtf16CodeUnits) {
    std::vector<std::wstring> names = {L"bob", L"Alice", L"alice", L"Al", L"\uFFFD", L"\U0001F600", L"\u00c9"};
    std::sort(names.begin(), names.end(), Fen::ProfileNameLess());
    // Upper case before lower case; a prefix first; U+1F600 (D83D DE00) before U+FFFD.
    const std::vector<std::wstring> expected = {L"Al", L"Alice", L"alice", L"bob", L"\u00c9",
                                                L"\U0001F600", L"\uFFFD"};
    EXPECT_EQ(names, expected);
}

} // namespace
