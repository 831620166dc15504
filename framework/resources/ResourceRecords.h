#pragma once
// What the resource manifest says about one image, sound or font, and the object loaded
// for it. The manifest reader fills the attributes; the resource manager owns the records
// and fills in the loaded objects.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/AnimInfo.h"
#include "framework/graphics/Font.h"

namespace Fen {

enum class ResourceKind { Image, Sound, Font };

struct ResourceRecord {
    virtual ~ResourceRecord() = default;  // records are held by their base while being read

    std::string mGroup;
    std::string mId;        // id prefix + id
    std::string mPath;      // default path + path ("!..." paths as written)
    std::string mIdPrefix;  // the id prefix in force when the record was read
    std::string mPathPrefix;
    std::map<std::string, std::string> mAttributes;  // every attribute as written
    int mLine = 0;          // where the manifest declares it

    bool HasAttribute(const std::string& name) const { return mAttributes.count(name) != 0; }
};

// Hints for the display back end, each set by the presence of its attribute.
struct ImageDisplayHints {
    bool mNoPalette = false;     // "nopal"
    bool mA4R4G4B4 = false;      // "a4r4g4b4"
    bool mA8R8G8B8 = false;      // "a8r8g8b8"
    bool mDDSurface = false;     // "ddsurface"
    bool mNoBits = false;        // "nobits"
    bool mNoBits2D = false;      // "nobits2d"
    bool mNoBits3D = false;      // "nobits3d"
    bool mMinSubdivide = false;  // "minsubdivide"
    bool mNoAlpha = false;       // "noalpha"
};

struct ImageResource : ResourceRecord {
    ImageDisplayHints mHints;
    std::string mAlphaImage;          // full path of a mask for the alpha channel, or ""
    std::string mAlphaGrid;           // full path of a one-cell mask for every cell, or ""
    uint32_t mAlphaColour = 0xFFFFFF; // colour of a mask-only image
    std::string mVariant;
    int mRows = 1;
    int mCols = 1;
    std::shared_ptr<AnimInfo> mAnim;  // null unless "anim" names an animation
    bool mFromProgram = false;        // "!program": the program supplies the image

    std::unique_ptr<DDImage> mImage;
};

struct SoundResource : ResourceRecord {
    double mVolume = -1;  // base volume 0..1; negative when the manifest gives none
    int mSoundId = -1;
    bool mLoaded = false;
};

struct FontResource : ResourceRecord {
    std::string mImagePath;  // "image": replaces the first page of a bitmap font
    std::string mTags;
    int mSize = -1;          // point size of a system font; -1 when not given
    bool mBold = false, mItalic = false, mShadow = false, mUnderline = false;

    std::unique_ptr<Font> mFont;
};

} // namespace Fen
