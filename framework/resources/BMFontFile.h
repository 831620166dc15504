#pragma once
// The text form of a bitmap font description (lines "info", "common", "page", "chars",
// "char", "kernings", "kerning" of key=value pairs), parsed without touching any image.
// Records that cannot be used are dropped and described in mProblems.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

struct BMFontChar {
    uint32_t mId = 0;
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    int mXOffset = 0, mYOffset = 0, mXAdvance = 0;
    int mPage = 0;
    int mChannel = 15;
    int mLine = 0;  // where the file gives it
};

struct BMFontKerning {
    uint32_t mFirst = 0, mSecond = 0;
    int mAmount = 0;
};

struct BMFontFile {
    // "info"
    std::string mFace;
    int mSize = 0;
    bool mBold = false, mItalic = false, mUnicode = false, mSmooth = false;
    std::string mCharset;
    int mStretchH = 100;
    int mAA = 1;
    int mPadding[4] = {0, 0, 0, 0};
    int mSpacing[2] = {0, 0};
    // "common"
    bool mHasCommon = false;
    int mLineHeight = 0;
    int mBase = 0;
    int mScaleW = 0, mScaleH = 0;
    bool mPacked = false;
    int mPages = 0;
    // "page": the file of each page id below mPages ("" where no line names it)
    std::vector<std::string> mPageFiles;
    // "chars" and "kernings" counts as written (-1 when absent); the records as kept
    int mCharsCount = -1;
    int mKerningsCount = -1;
    std::vector<BMFontChar> mChars;
    std::vector<BMFontKerning> mKernings;

    // One line per dropped record or value, "line N: ...".
    std::vector<std::string> mProblems;
};

// The most pages a font may have; a larger count is a broken file.
constexpr int kMaxBMFontPages = 256;

// Parses the bytes of a font description. False, with the reason in `error`, when the bytes
// are not a usable font: no "common" line, or a page count outside 1..kMaxBMFontPages.
bool ParseBMFontText(const uint8_t* data, size_t size, BMFontFile& out, std::string* error = nullptr);

} // namespace Fen
