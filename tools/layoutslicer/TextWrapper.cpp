/*
 * Measures and breaks text with the font files that fontconfig picks for a family, weight and
 * slant. Each choice is matched once, opened with FreeType and cached. Measure sums unhinted
 * advances and kerning at the requested size. Wrap fills lines greedily by calling Measure on each
 * growing candidate.
 */
#include "tools/layoutslicer/TextWrapper.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <sstream>

namespace Fen {

struct TextWrapper::Face {
    FT_Face mFace = nullptr;
    std::string mFile;
};

namespace {

// UTF-8 to code points; a broken sequence stands for itself byte by byte.
std::vector<uint32_t> Decode(const std::string& text) {
    // A lead byte 110xxxxx needs one more byte, 1110xxxx two and 11110xxx three: C3 A9 gives (0x03
    // << 6) | 0x29 = 0xE9. A stray continuation byte, or a sequence cut off at the end, is pushed
    // as its byte value.
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(c);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | ((unsigned char)text[i + k] & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The size is not part of the key, as in "Sans|700|i", so one face serves every size and Measure
// sets the size on each call.
std::string FaceKey(const FontChoice& f) {
    return f.mFamily + "|" + std::to_string(f.mWeight) + "|" + (f.mItalic ? "i" : "n");
}

} // namespace

TextWrapper::TextWrapper() {
    FT_Library lib = nullptr;
    // mLibrary stays null when FreeType can't start; every face is then empty and Measure returns
    // -1.
    if (FT_Init_FreeType(&lib) == 0) mLibrary = lib;
}

TextWrapper::~TextWrapper() {
    for (auto& [key, face] : mFaces) {
        if (face->mFace) FT_Done_Face(face->mFace);
        delete face;
    }
    if (mLibrary) FT_Done_FreeType(FT_Library(mLibrary));
}

TextWrapper::Face* TextWrapper::OpenFace(const FontChoice& font) {
    std::string key = FaceKey(font);
    auto it = mFaces.find(key);
    if (it != mFaces.end()) return it->second;
    Face* face = new Face;
    // The face is cached before the lookup, so a family with no font file is not looked up again.
    mFaces[key] = face;
    if (!mLibrary) return face;
    // The same question the SVG renderer asks fontconfig: family, weight, slant.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)font.mFamily.c_str());
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.mWeight));
    FcPatternAddInteger(pattern, FC_SLANT, font.mItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face->mFile = (const char*)file;
        // FC_INDEX picks the face inside a collection file; if opening fails, mFile stays set but
        // there is no face.
        if (FT_New_Face(FT_Library(mLibrary), face->mFile.c_str(), index, &face->mFace) != 0)
            face->mFace = nullptr;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

std::string TextWrapper::FontFile(const FontChoice& font) { return OpenFace(font)->mFile; }

double TextWrapper::Measure(const FontChoice& font, const std::string& text) {
    Face* face = OpenFace(font);
    if (!face->mFace) return -1;
    FT_Face f = face->mFace;
    // Unhinted advances in 1/64 pixel at a large size, scaled: what an unhinted renderer uses.
    FT_Set_Char_Size(f, 0, FT_F26Dot6(font.mSize * 64.0), 72, 72);
    double width = 0;
    FT_UInt previous = 0;
    for (uint32_t cp : Decode(text)) {
        // A code point missing from the face maps to glyph 0; its advance is still added, but
        // kerning is skipped for it.
        FT_UInt glyph = FT_Get_Char_Index(f, cp);
        if (previous && glyph && FT_HAS_KERNING(f)) {
            FT_Vector k;
            if (FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNFITTED, &k) == 0) width += k.x / 64.0;
        }
        if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            width += f->glyph->linearHoriAdvance / 65536.0;
        previous = glyph;
    }
    return width;
}

std::vector<std::string> TextWrapper::Wrap(const FontChoice& font, const std::string& text,
                                           double width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than the width still gets a line of its own, since the first word of a line
        // is never measured. Runs of whitespace collapse to one space, and blank text gives no
        // lines.
        if (!line.empty() && Measure(font, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace Fen
