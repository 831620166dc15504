/*
 * Parses a resource manifest in one pass into records kept in manifest order. Read checks the root
 * element, ReadGroup handles each Resources section and its SetDefaults, and ReadResource builds
 * one record per Image, Sound or Font element, passing kind-specific attributes to ParseImage,
 * ParseSound or ParseFont. The path and id prefixes set by SetDefaults are state shared by these
 * steps and last until the next group starts. Structural errors go through Fail and stop the read,
 * while unusable attribute values only go through Warn to the log and a fallback value is kept.
 */
#include "framework/resources/ManifestReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {
namespace {

// Accepts a whole decimal integer from -1000000000 to 1000000000. Leading whitespace (skipped by
// strtol) and trailing spaces or tabs are allowed. An empty text or anything else after the digits
// fails. The bound test on the long keeps the cast to int lossless where long is wider than int.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || errno == ERANGE || v < -1000000000L || v > 1000000000L) return false;
    value = int(v);
    return true;
}

// The file name without folder and extension: "images/boat.png" -> "boat".
std::string FileTitle(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // dot > 0 keeps a name whose only dot comes first, so ".png" stays ".png" instead of becoming
    // empty, and "a.b.png" gives "a.b".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Attributes that only need to be present (an explicit "false", "no" or "0" turns them off).
bool Flag(const ResourceRecord& r, const char* name) {
    auto it = r.mAttributes.find(name);
    if (it == r.mAttributes.end()) return false;
    const std::string& v = it->second;
    // Any other value counts as on, the empty one included, so nopal="" and nopal="yes" both set
    // the flag.
    return !(v == "false" || v == "no" || v == "0");
}

// An absent attribute and an empty one both give "".
std::string Attr(const ResourceRecord& r, const char* name) {
    auto it = r.mAttributes.find(name);
    return it == r.mAttributes.end() ? std::string() : it->second;
}

} // namespace

// Always returns false, so callers can write return Fail(...). A line of 0 or less leaves the
// position off the text.
bool ManifestReader::Fail(const std::string& message, int line) {
    mError = message;
    if (line > 0) mError += " on Line " + std::to_string(line) + " in File '" + mFileName + "'";
    return false;
}

// Only logs; reading goes on with whatever value the caller falls back to.
void ManifestReader::Warn(const ResourceRecord& r, const std::string& what) const {
    FEN_LOG_ERROR("Resource \"%s\" in \"%s\" line %d: %s", r.mId.c_str(), mFileName.c_str(),
                  r.mLine, what.c_str());
}

// Paths starting with "!", such as "!program", "!ref:" or "!sys:" ones, are kept as written. An
// empty path stays empty, so an absent alphaimage does not turn into the bare prefix.
std::string ManifestReader::PrefixedPath(const std::string& path) const {
    if (path.empty() || path[0] == '!') return path;
    return mPathPrefix + path;
}

// A missing attribute gives the fallback silently; one that does not parse or lies below minimum
// is logged first. Example: rows="0" with minimum 1 warns and gives 1.
int ManifestReader::IntAttribute(const ResourceRecord& r, const char* name, int fallback,
                                 int minimum) const {
    auto it = r.mAttributes.find(name);
    if (it == r.mAttributes.end()) return fallback;
    int value = 0;
    if (!ParseInt(it->second, value) || value < minimum) {
        Warn(r, std::string(name) + " \"" + it->second + "\" is not usable; " +
                    std::to_string(fallback) + " is taken");
        return fallback;
    }
    return value;
}

// Ids read earlier in this same manifest are checked first, then the caller's callback if one was
// given.
bool ManifestReader::IsDefinedHere(ResourceKind kind, const std::string& id) const {
    if (mIds.count({kind, id})) return true;
    return mAlreadyDefined && mAlreadyDefined(kind, id);
}

// All state is reset first, so a reader can be reused and a failed read leaves no entries from an
// earlier one.
bool ManifestReader::Read(const uint8_t* data, size_t size, const std::string& fileName,
                          const IsDefined& alreadyDefined) {
    mFileName = fileName;
    mError.clear();
    mEntries.clear();
    mGroups.clear();
    mIds.clear();
    mAlreadyDefined = alreadyDefined;

    XMLParser parser;
    parser.SetBytes(data, size, fileName);
    XMLElement item;
    auto parserFailed = [&]() {
        return Fail(EncodeUtf8(parser.GetErrorText()), parser.GetCurrentLineNum());
    };

    // An empty document fails here, with the parser's own error text when it has one.
    if (!parser.NextElement(item)) {
        if (parser.HasFailed()) return parserFailed();
        return Fail("Expecting ResourceManifest tag", parser.GetCurrentLineNum());
    }
    if (item.mType != XMLElement::TYPE_START || item.mName != L"ResourceManifest")
        return Fail("Expecting ResourceManifest tag", item.mLine);

    for (;;) {
        if (!parser.NextElement(item)) {
            // The parser reports a manifest that ends inside the root element.
            if (parser.HasFailed()) return parserFailed();
            return Fail("Unexpected End of File", parser.GetCurrentLineNum());
        }
        // Anything after the closing root tag is never read.
        if (item.mType == XMLElement::TYPE_END) return true;  // the end of ResourceManifest
        if (item.mType == XMLElement::TYPE_TEXT) return Fail("Unexpected element found.", item.mLine);
        if (item.mName != L"Resources")
            return Fail("Invalid Section '" + EncodeUtf8(item.mName) + "'", item.mLine);
        if (!ReadGroup(parser, item)) return false;
    }
}

bool ManifestReader::ReadGroup(XMLParser& parser, const XMLElement& start) {
    std::string group = EncodeUtf8(start.Attribute(L"id"));
    if (group.empty()) return Fail("No id specified.", start.mLine);
    // A group named by two sections is listed once; the resources of both sections share that
    // group.
    if (std::find(mGroups.begin(), mGroups.end(), group) == mGroups.end()) mGroups.push_back(group);
    // Defaults hold for the rest of their own group only.
    mPathPrefix.clear();
    mIdPrefix.clear();

    XMLElement item;
    for (;;) {
        if (!parser.NextElement(item)) {
            if (parser.HasFailed())
                return Fail(EncodeUtf8(parser.GetErrorText()), parser.GetCurrentLineNum());
            return Fail("Unexpected End of File", parser.GetCurrentLineNum());
        }
        if (item.mType == XMLElement::TYPE_END) return true;  // the end of Resources
        if (item.mType == XMLElement::TYPE_TEXT) return Fail("Unexpected element found.", item.mLine);
        if (item.mName == L"SetDefaults") {
            if (item.HasAttribute(L"path")) {
                mPathPrefix = EncodeUtf8(item.Attribute(L"path"));
                // A path of "gfx" becomes "gfx/" so PrefixedPath can simply concatenate; path=""
                // clears the prefix.
                if (!mPathPrefix.empty() && mPathPrefix.back() != '/' && mPathPrefix.back() != '\\')
                    mPathPrefix += "/";
            }
            if (item.HasAttribute(L"idprefix")) mIdPrefix = EncodeUtf8(item.Attribute(L"idprefix"));
        } else if (item.mName == L"Image" || item.mName == L"Sound" || item.mName == L"Font") {
            if (!ReadResource(item, group)) return false;
        } else {
            return Fail("Element Not Expected '" + EncodeUtf8(item.mName) + "'", item.mLine);
        }
        // Each child must be closed at once: the element after it has to be its own end, so nested
        // elements or text inside a child fail.
        if (!ExpectEmpty(parser, item)) return false;
    }
}

bool ManifestReader::ExpectEmpty(XMLParser& parser, const XMLElement& start) {
    XMLElement item;
    if (!parser.NextElement(item)) {
        if (parser.HasFailed())
            return Fail(EncodeUtf8(parser.GetErrorText()), parser.GetCurrentLineNum());
        return Fail("Unexpected End of File", parser.GetCurrentLineNum());
    }
    if (item.mType != XMLElement::TYPE_END || item.mName != start.mName)
        return Fail("Unexpected element found.", item.mLine);
    return true;
}

// The record is stored and its id reserved only after every check passes, so a failure leaves
// neither behind.
bool ManifestReader::ReadResource(const XMLElement& item, const std::string& group) {
    ResourceKind kind = item.mName == L"Image"   ? ResourceKind::Image
                        : item.mName == L"Sound" ? ResourceKind::Sound
                                                 : ResourceKind::Font;
    std::unique_ptr<ResourceRecord> record;
    if (kind == ResourceKind::Image) record = std::make_unique<ImageResource>();
    else if (kind == ResourceKind::Sound) record = std::make_unique<SoundResource>();
    else record = std::make_unique<FontResource>();

    ResourceRecord& r = *record;
    // Every attribute is kept in UTF-8, including those no parser here reads.
    for (const auto& [name, value] : item.mAttributes) r.mAttributes[EncodeUtf8(name)] = EncodeUtf8(value);
    r.mGroup = group;
    r.mLine = item.mLine;
    r.mIdPrefix = mIdPrefix;
    r.mPathPrefix = mPathPrefix;

    std::string path = Attr(r, "path");
    if (path.empty()) return Fail("No path specified.", item.mLine);
    r.mPath = PrefixedPath(path);
    std::string id = Attr(r, "id");
    // The default id comes from the path as written, before the path prefix. With idprefix "IMG_"
    // and path "boat.png" the id is "IMG_boat".
    if (id.empty()) id = FileTitle(path);
    r.mId = mIdPrefix + id;
    // Duplicates are checked per kind, so an image and a sound may share an id.
    if (IsDefinedHere(kind, r.mId)) return Fail("Resource already defined.", item.mLine);

    if (kind == ResourceKind::Image) {
        if (!ParseImage(static_cast<ImageResource&>(r), item.mLine)) return false;
    } else if (kind == ResourceKind::Sound) {
        ParseSound(static_cast<SoundResource&>(r), item.mLine);
    } else {
        ParseFont(static_cast<FontResource&>(r), item.mLine);
    }
    mIds.insert({kind, r.mId});
    mEntries.push_back(Entry{kind, std::move(record)});
    return true;
}

bool ManifestReader::ParseImage(ImageResource& image, int line) {
    ImageDisplayHints& h = image.mHints;
    h.mNoPalette = Flag(image, "nopal");
    h.mA4R4G4B4 = Flag(image, "a4r4g4b4");
    h.mA8R8G8B8 = Flag(image, "a8r8g8b8");
    h.mDDSurface = Flag(image, "ddsurface");
    h.mNoBits = Flag(image, "nobits");
    h.mNoBits2D = Flag(image, "nobits2d");
    h.mNoBits3D = Flag(image, "nobits3d");
    h.mMinSubdivide = Flag(image, "minsubdivide");
    h.mNoAlpha = Flag(image, "noalpha");

    // The exact match also works under a SetDefaults path, because PrefixedPath leaves "!" paths
    // unprefixed.
    image.mFromProgram = image.mPath == "!program";
    image.mAlphaImage = PrefixedPath(Attr(image, "alphaimage"));
    image.mAlphaGrid = PrefixedPath(Attr(image, "alphagrid"));
    image.mVariant = Attr(image, "variant");
    if (image.HasAttribute("alphacolor")) {
        std::string text = Attr(image, "alphacolor");
        char* end = nullptr;
        errno = 0;
        unsigned long colour = std::strtoul(text.c_str(), &end, 16);
        // strtoul with base 16 reads text such as "FF00FF". An empty value, text after the digits,
        // or a value above FFFFFF leaves mAlphaColour as it was.
        if (text.empty() || *end != '\0' || errno == ERANGE || colour > 0xFFFFFF)
            Warn(image, "alphacolor \"" + text + "\" is not a hexadecimal RGB colour; FFFFFF is taken");
        else
            image.mAlphaColour = uint32_t(colour);
    }
    // Both grid sizes are at least 1, so cells below is at least 1 and a framemap entry of 0
    // always names a real cell.
    image.mRows = IntAttribute(image, "rows", 1, 1);
    image.mCols = IntAttribute(image, "cols", 1, 1);

    AnimType type = ANIM_NONE;
    if (image.HasAttribute("anim") && !ParseAnimType(Attr(image, "anim"), type))
        return Fail("Invalid animation type.", line);
    // Without an anim attribute, or with one that parses to ANIM_NONE, the image gets no AnimInfo.
    if (type == ANIM_NONE) return true;

    auto anim = std::make_shared<AnimInfo>();
    anim->mType = type;
    // Frames run along the longer side of the grid, not over all cells: cols="8" gives 8 frames,
    // and rows="2" cols="4" gives 4.
    anim->mNumFrames = std::max(image.mRows, image.mCols);
    anim->mFrameDelay = IntAttribute(image, "framedelay", 100, 1);
    anim->mBeginDelay = IntAttribute(image, "begindelay", 0, 0);
    anim->mEndDelay = IntAttribute(image, "enddelay", 0, 0);
    // Splits the attribute on spaces, commas, semicolons and tabs. Empty tokens from doubled
    // separators are skipped silently, and bad ones are logged and dropped. Example: "100, 50;x"
    // yields 100 and 50 and a warning for "x".
    auto readList = [&](const char* name, std::vector<int>& out, int minimum) {
        std::string text = Attr(image, name);
        size_t i = 0;
        while (i < text.size()) {
            size_t j = text.find_first_of(" ,;\t", i);
            if (j == std::string::npos) j = text.size();
            std::string token = text.substr(i, j - i);
            int value = 0;
            if (!token.empty()) {
                if (ParseInt(token, value) && value >= minimum) out.push_back(value);
                else Warn(image, std::string(name) + " entry \"" + token + "\" is skipped");
            }
            i = j + 1;
        }
    };
    readList("perframedelay", anim->mPerFrameDelay, 0);
    readList("framemap", anim->mFrameMap, 0);
    // Example: rows 2 and cols 2 give 4 cells, so framemap "1 5" becomes 1 and 0, with a warning
    // for 5.
    int cells = image.mRows * image.mCols;
    for (int& cel : anim->mFrameMap) {
        if (cel >= cells) {
            Warn(image, "framemap names cell " + std::to_string(cel) + " of " +
                            std::to_string(cells) + "; cell 0 is taken");
            cel = 0;
        }
    }
    // The AnimInfo is shared, so GetImageAnimInfo later hands out this same object.
    image.mAnim = anim;
    return true;
}

void ManifestReader::ParseSound(SoundResource& sound, int) {
    if (!sound.HasAttribute("volume")) return;
    std::string text = Attr(sound, "volume");
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The negated range test also rejects NaN. On a bad value mVolume is left untouched.
    if (text.empty() || *end != '\0' || !(v >= 0.0 && v <= 1.0))
        Warn(sound, "volume \"" + text + "\" is not between 0 and 1; the sound keeps its own");
    else
        sound.mVolume = v;
}

void ManifestReader::ParseFont(FontResource& font, int) {
    font.mImagePath = PrefixedPath(Attr(font, "image"));
    font.mTags = Attr(font, "tags");
    // A missing or invalid size gives -1, which the manager refuses for "!sys:" fonts.
    font.mSize = IntAttribute(font, "size", -1, 1);
    font.mBold = Flag(font, "bold");
    font.mItalic = Flag(font, "italic");
    font.mShadow = Flag(font, "shadow");
    font.mUnderline = Flag(font, "underline");
}

} // namespace Fen
