/*
 * Loads a text BMFont description and its page images into one shared Data, then measures and
 * draws strings with it. Load reads and parses the file, resolves and loads each page and hands
 * everything to Build. Build turns fully opaque pages into alpha coverage, drops glyphs that lack
 * a page image or overhang their page, fills the glyph and kerning maps and repairs unusable line
 * metrics. Layout is the one walk over text that the width queries and DrawString share. A failed
 * Load leaves mData empty, and the public queries check it.
 */
#include "framework/resources/BMFont.h"

#include <algorithm>

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"

namespace Fen {
namespace {

// A broken file can describe thousands of bad records; the first ones tell the story.
constexpr size_t kMaxLoggedProblems = 20;

// Logs at most kMaxLoggedProblems entries and then a count. For example, 25 problems give 20 lines
// and "5 further".
void LogProblems(const std::string& name, const std::vector<std::string>& problems) {
    for (size_t i = 0; i < problems.size() && i < kMaxLoggedProblems; ++i)
        FEN_LOG_ERROR("Font \"%s\": %s", name.c_str(), problems[i].c_str());
    if (problems.size() > kMaxLoggedProblems)
        FEN_LOG_ERROR("Font \"%s\": %zu further problems not listed", name.c_str(),
                      problems.size() - kMaxLoggedProblems);
}

// White glyphs on black with no alpha at all: the brightness is the coverage.
void LuminanceToAlpha(MemoryImage& page) {
    uint32_t* bits = page.GetBits();
    if (!bits) return;
    // The size_t product keeps large pages from overflowing int.
    for (size_t i = 0, n = size_t(page.GetWidth()) * size_t(page.GetHeight()); i < n; ++i) {
        uint32_t p = bits[i];
        uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The 299/587/114 per-thousand weights with + 500 round to nearest, so white gives 255.
        // Colour becomes white and the brightness moves into alpha.
        uint32_t luma = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        bits[i] = (luma << 24) | 0xFFFFFF;
    }
    page.BitsChanged();
}

// The order matters: (first, second) and (second, first) are different keys.
uint64_t PairKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }

} // namespace

bool BMFont::Load(const std::string& path, const std::string& firstPage) {
    // Cleared first, so a failed load leaves no font rather than the previous one.
    mData.reset();
    std::vector<uint8_t> bytes;
    if (!ReadFileData(path, bytes)) {
        FEN_LOG_ERROR("Can't load font file: \"%s\"", path.c_str());
        return false;
    }
    BMFontFile file;
    std::string error;
    if (!ParseBMFontText(bytes.data(), bytes.size(), file, &error)) {
        // Problems gathered by the parser are logged even when parsing fails.
        LogProblems(path, file.mProblems);
        FEN_LOG_ERROR("Font \"%s\" is not a usable font: %s", path.c_str(), error.c_str());
        return false;
    }
    std::string folder = SplitImagePath(path).mFolder;
    std::vector<std::shared_ptr<MemoryImage>> pages(file.mPageFiles.size());
    for (size_t id = 0; id < pages.size(); ++id) {
        // firstPage replaces page 0's file. An empty page name leaves that page null rather than
        // failing. Other names are taken relative to the font file's folder.
        std::string pagePath = id == 0 && !firstPage.empty() ? firstPage
                               : file.mPageFiles[id].empty() ? std::string()
                                                             : folder + file.mPageFiles[id];
        if (pagePath.empty()) continue;  // glyphs on it are reported by Build
        pages[id].reset(LoadImageFile(pagePath, false));
        // One page that cannot be loaded fails the whole font.
        if (!pages[id]) {
            LogProblems(path, file.mProblems);
            FEN_LOG_ERROR("Font \"%s\": can't load page %zu \"%s\"", path.c_str(), id,
                          pagePath.c_str());
            return false;
        }
    }
    Build(file, std::move(pages), path);
    return true;
}

void BMFont::Build(const BMFontFile& file, std::vector<std::shared_ptr<MemoryImage>> pages,
                   const std::string& name) {
    auto data = std::make_shared<Data>();
    // A copy, so Build's own problems are appended and logged together with the parser's.
    std::vector<std::string> problems = file.mProblems;
    auto problem = [&](const BMFontChar& c, const std::string& what) {
        problems.push_back("line " + std::to_string(c.mLine) + ": char " + std::to_string(c.mId) +
                           " " + what + "; dropped");
    };

    for (auto& page : pages) {
        // This is done in place before the pages move into data.
        if (page && page->HasPixels() && page->IsOpaque()) LuminanceToAlpha(*page);
    }
    data->mFace = file.mFace;
    data->mSize = file.mSize;
    data->mPages = std::move(pages);

    // lowest is the deepest glyph bottom, yoffset + height, and becomes the line height when the
    // file gives none.
    int lowest = 0;
    for (const BMFontChar& c : file.mChars) {
        Glyph g;
        g.mSource = Rect(c.mX, c.mY, c.mWidth, c.mHeight);
        g.mXOffset = c.mXOffset;
        g.mYOffset = c.mYOffset;
        g.mXAdvance = c.mXAdvance;
        g.mPage = c.mPage;
        // A blank glyph (a space) needs no page at all.
        if (!g.mSource.IsEmpty()) {
            // A negative page index turns huge as size_t and fails the bounds test, so the glyph
            // is dropped.
            const MemoryImage* page = size_t(c.mPage) < data->mPages.size()
                                          ? data->mPages[size_t(c.mPage)].get() : nullptr;
            if (!page) {
                problem(c, "is on page " + std::to_string(c.mPage) + ", which has no image");
                continue;
            }
            // Only a source rect lying wholly inside its page is kept.
            if (g.mSource.Intersection(page->Bounds()) != g.mSource) {
                problem(c, "reaches outside its " + std::to_string(page->GetWidth()) + "x" +
                               std::to_string(page->GetHeight()) + " page");
                continue;
            }
        }
        lowest = std::max(lowest, c.mYOffset + c.mHeight);
        // A repeated id overwrites the earlier glyph; repeated kerning pairs do the same.
        data->mGlyphs[c.mId] = g;
    }
    for (const BMFontKerning& k : file.mKernings) data->mKerning[PairKey(k.mFirst, k.mSecond)] = k.mAmount;

    int lineHeight = file.mLineHeight;
    // For example, lineHeight 0 with the deepest glyph bottom at 30 takes 30; with no glyphs it
    // takes 1.
    if (lineHeight <= 0) {
        lineHeight = std::max(1, lowest);
        problems.push_back("lineHeight " + std::to_string(file.mLineHeight) +
                           " is not usable; " + std::to_string(lineHeight) + " is taken");
    }
    int base = file.mBase;
    if (base < 0 || base > lineHeight) {
        // For example, base 40 with line height 32 becomes 32.
        base = std::clamp(base, 0, lineHeight);
        problems.push_back("base " + std::to_string(file.mBase) + " lies outside the line; " +
                           std::to_string(base) + " is taken");
    }
    LogProblems(name, problems);

    mAscent = base;
    mHeight = lineHeight;
    mLineSpacing = lineHeight;
    // Published last, after every check and metric is done.
    mData = std::move(data);
}

// On a miss, 0xA0 falls back to a space and anything else to '?'. shown reports the glyph used, so
// kerning follows it, and the result is null when the fallback is missing too. This needs mData.
const BMFont::Glyph* BMFont::Find(uint32_t ch, uint32_t& shown) const {
    const auto& glyphs = mData->mGlyphs;
    shown = ch;
    auto it = glyphs.find(ch);
    if (it == glyphs.end()) {
        shown = ch == 0xA0 ? uint32_t(' ') : uint32_t('?');
        it = glyphs.find(shown);
    }
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFont::Layout(const std::wstring& text, std::vector<Placed>* placed) const {
    if (!mData) return 0;
    int pen = 0;
    uint32_t previous = 0;
    bool havePrevious = false;
    for (wchar_t wc : text) {
        uint32_t ch = uint32_t(wc);
        // Control characters, tab and newline among them, draw nothing and break the kerning
        // chain.
        if (ch < 0x20) {
            havePrevious = false;
            continue;
        }
        uint32_t shown = ch;
        const Glyph* g = Find(ch, shown);
        if (!g) {
            havePrevious = false;
            continue;
        }
        if (havePrevious) {
            // Kerning looks up the shown glyphs, so a character that fell back to '?' kerns as
            // '?'.
            auto k = mData->mKerning.find(PairKey(previous, shown));
            if (k != mData->mKerning.end()) pen += k->second;
        }
        // mX is the pen after kerning and before this glyph's advance.
        if (placed) placed->push_back(Placed{g, pen});
        pen += g->mXAdvance;
        previous = shown;
        havePrevious = true;
    }
    // The sum of advances and kerning, including the last glyph's advance, not the inked extent.
    return pen;
}

int BMFont::StringWidth(const std::wstring& text) { return Layout(text, nullptr); }

// One character's advance, or 0 for a control character or a missing glyph with no fallback.
int BMFont::CharWidth(wchar_t ch) { return Layout(std::wstring(1, ch), nullptr); }

void BMFont::DrawString(Graphics& g, int x, int y, const std::wstring& text,
                        const Colour& colour, const Rect& clip) {
    Image* dest = g.GetDestImage();
    if (!mData || !dest || text.empty()) return;
    Rect area = clip.Intersection(dest->Bounds());
    if (area.IsEmpty()) return;
    std::vector<Placed> placed;
    placed.reserve(text.size());
    Layout(text, &placed);
    // y is the baseline, so a glyph's yoffset is measured from y - mAscent.
    int top = y - mAscent;
    for (const Placed& p : placed) {
        const Glyph& glyph = *p.mGlyph;
        // Blank glyphs are skipped before their page is used, because Build did not check their
        // page index.
        if (glyph.mSource.IsEmpty()) continue;
        MemoryImage* page = mData->mPages[size_t(glyph.mPage)].get();
        Rect target(x + p.mX + glyph.mXOffset, top + glyph.mYOffset, glyph.mSource.mWidth,
                    glyph.mSource.mHeight);
        Rect visible = target.Intersection(area);
        if (visible.IsEmpty()) continue;
        // The source moves by as much as the target was clipped on the left and top. For example,
        // a target at x 8 clipped to 10 starts two texels further in.
        Rect source(glyph.mSource.mX + visible.mX - target.mX,
                    glyph.mSource.mY + visible.mY - target.mY, visible.mWidth, visible.mHeight);
        dest->Blit(page, visible.mX, visible.mY, source, colour, g.GetDrawMode());
    }
}

Font* BMFont::Duplicate() const { return new BMFont(*this); }

int BMFont::Kerning(wchar_t first, wchar_t second) const {
    if (!mData) return 0;
    // Uses the raw characters, without the fallback Layout applies.
    auto k = mData->mKerning.find(PairKey(uint32_t(first), uint32_t(second)));
    return k == mData->mKerning.end() ? 0 : k->second;
}

bool BMFont::HasGlyph(wchar_t ch) const {
    // An exact lookup: a character shown only through the '?' fallback counts as missing.
    return mData && mData->mGlyphs.count(uint32_t(ch)) != 0;
}

const std::string& BMFont::FaceName() const {
    // The static empty string allows returning a reference when there is no font.
    static const std::string kNone;
    return mData ? mData->mFace : kNone;
}

int BMFont::Size() const { return mData ? mData->mSize : 0; }

int BMFont::PageCount() const {
    if (!mData) return 0;
    // Counts only loaded pages; pages with empty names stay null.
    return int(std::count_if(mData->mPages.begin(), mData->mPages.end(),
                             [](const auto& p) { return p != nullptr; }));
}

int BMFont::GlyphCount() const { return mData ? int(mData->mGlyphs.size()) : 0; }

int BMFont::KerningCount() const { return mData ? int(mData->mKerning.size()) : 0; }

const std::vector<std::shared_ptr<MemoryImage>>& BMFont::Pages() const {
    static const std::vector<std::shared_ptr<MemoryImage>> kNone;
    return mData ? mData->mPages : kNone;
}

} // namespace Fen
