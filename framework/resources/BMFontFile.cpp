/*
 * Parses the text form of a bitmap font description line by line. Each line is split into a
 * keyword and key=value pairs, and a LineReader moves each value into a field of the output. It
 * range-checks numbers and records every rejected value or record as "line N: ..." in mProblems.
 * Page lines are held back until the whole text is read, then pages and chars are checked against
 * the final page count. Only a missing "common" line or a page count outside 1..kMaxBMFontPages
 * makes the parse return false.
 */
#include "framework/resources/BMFontFile.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace Fen {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Carriage return counts as a blank, so a trailing '\r' from CRLF line ends never becomes part of
// the last value.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "char id=65 x=0 ..." -> keyword "char" and the pairs; a quoted value may hold blanks and
// runs to the closing quote (or the end of the line when there is none).
std::string SplitLine(const std::string& line, Pairs& pairs) {
    pairs.clear();
    size_t i = 0, n = line.size();
    while (i < n && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < n && !IsBlank(line[i])) ++i;
    // Example: `page id=0 file="a b.png"` gives keyword "page" and the pairs (id, "0") and (file,
    // "a b.png"); a blank line gives an empty keyword and no pairs.
    std::string keyword = line.substr(start, i - start);
    while (i < n) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) break;
        start = i;
        while (i < n && !IsBlank(line[i]) && line[i] != '=') ++i;
        std::string key = line.substr(start, i - start);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                if (close == std::string::npos) close = n;
                value = line.substr(i + 1, close - i - 1);
                // Moves past the closing quote; with no closing quote the value ran to the line
                // end and scanning stops.
                i = close < n ? close + 1 : n;
            } else {
                start = i;
                while (i < n && !IsBlank(line[i])) ++i;
                value = line.substr(start, i - start);
            }
        }
        // A key with no '=' after it is still added, with an empty value.
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return keyword;
}

// Accepts only a whole decimal number: trailing characters, empty text, overflow of long or a
// value outside lo..hi all return false and leave `value` untouched.
bool ParseInt(const std::string& text, long lo, long hi, int& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    value = int(v);
    return true;
}

// Reads the values of one line into fields, noting each value that does not fit its range.
class LineReader {
public:
    LineReader(const Pairs& pairs, int line, std::vector<std::string>& problems)
        : mPairs(pairs), mLine(line), mProblems(problems) {}

    // False when the key is present but its value is not a number in lo..hi.
    bool Int(const char* key, int& field, long lo = -32768, long hi = 32767) {
        // A missing key is not an error: the field keeps its prior value and true is returned,
        // which is why ids read with a default of -1 are checked for -1 afterwards.
        const std::string* v = Find(key);
        if (!v) return true;
        int parsed = 0;
        if (!ParseInt(*v, lo, hi, parsed)) {
            Problem(std::string(key) + "=\"" + *v + "\" is not a number in " + std::to_string(lo) +
                    ".." + std::to_string(hi));
            return false;
        }
        field = parsed;
        return true;
    }
    void Bool(const char* key, bool& field) {
        // Goes through Int with range 0..1, so "2" or "yes" is logged and the field keeps its
        // previous value.
        int v = field ? 1 : 0;
        if (Int(key, v, 0, 1)) field = v != 0;
    }
    void Text(const char* key, std::string& field) {
        if (const std::string* v = Find(key)) field = *v;
    }
    // "1,2,3,4" into `count` ints; fields stay as they were when the list is broken.
    void IntList(const char* key, int* fields, int count) {
        const std::string* v = Find(key);
        if (!v) return;
        std::vector<int> parsed;
        size_t i = 0;
        // Walks comma-separated pieces; an empty or non-numeric piece stops the walk, so "1,2,,4"
        // yields two numbers and is reported as not `count` numbers.
        while (i <= v->size()) {
            size_t comma = v->find(',', i);
            if (comma == std::string::npos) comma = v->size();
            int x = 0;
            if (!ParseInt(v->substr(i, comma - i), -32768, 32767, x)) break;
            parsed.push_back(x);
            i = comma + 1;
        }
        // Too few and too many numbers are both rejected and nothing is written, so the fields
        // change all together or not at all.
        if (int(parsed.size()) != count) {
            Problem(std::string(key) + "=\"" + *v + "\" is not " + std::to_string(count) +
                    " numbers");
            return;
        }
        for (int k = 0; k < count; ++k) fields[k] = parsed[size_t(k)];
    }
    void Problem(const std::string& what) {
        mProblems.push_back("line " + std::to_string(mLine) + ": " + what);
    }

private:
    // Returns the first pair with the key, so later values of a repeated key are ignored.
    const std::string* Find(const char* key) const {
        for (const auto& p : mPairs)
            if (p.first == key) return &p.second;
        return nullptr;
    }
    const Pairs& mPairs;
    int mLine;
    std::vector<std::string>& mProblems;
};

} // namespace

bool ParseBMFontText(const uint8_t* data, size_t size, BMFontFile& out, std::string* error) {
    // Resets the output first, so nothing from an earlier parse into the same object survives.
    out = BMFontFile();
    // A null data pointer is read as empty input whatever `size` says, which then fails for lack
    // of a "common" line.
    std::string text(reinterpret_cast<const char*>(data), data ? size : 0);
    struct PendingPage {
        int mId;
        std::string mFile;
        int mLine;
    };
    std::vector<PendingPage> pages;  // checked against the page count once it is known
    Pairs pairs;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Lines are split on '\n' alone; lineNo counts from 1 and is what problem messages and
        // BMFontChar::mLine report.
        ++lineNo;
        std::string keyword = SplitLine(line, pairs);
        // A fresh reader per line carries that line's number into every problem it logs.
        LineReader r(pairs, lineNo, out.mProblems);

        if (keyword == "info") {
            r.Text("face", out.mFace);
            r.Int("size", out.mSize);
            r.Bool("bold", out.mBold);
            r.Bool("italic", out.mItalic);
            r.Text("charset", out.mCharset);
            r.Bool("unicode", out.mUnicode);
            r.Int("stretchH", out.mStretchH, 0, 10000);
            r.Bool("smooth", out.mSmooth);
            r.Int("aa", out.mAA, 0, 16);
            r.IntList("padding", out.mPadding, 4);
            r.IntList("spacing", out.mSpacing, 2);
        } else if (keyword == "common") {
            // The line's presence alone satisfies the final check, even if every value on it is
            // rejected.
            out.mHasCommon = true;
            r.Int("lineHeight", out.mLineHeight);
            r.Int("base", out.mBase);
            r.Int("scaleW", out.mScaleW, 0, 65535);
            r.Int("scaleH", out.mScaleH, 0, 65535);
            r.Bool("packed", out.mPacked);
            r.Int("pages", out.mPages, 0, 1000000000L);
        } else if (keyword == "page") {
            PendingPage p{-1, "", lineNo};
            // An id that is present but invalid has already been logged by Int, so the line is
            // skipped without a second message; an absent id leaves -1 and is reported just below.
            if (!r.Int("id", p.mId, 0, 1000000000L)) continue;
            r.Text("file", p.mFile);
            if (p.mId < 0) r.Problem("page without id");
            else if (p.mFile.empty()) r.Problem("page " + std::to_string(p.mId) + " names no file");
            else pages.push_back(p);
        } else if (keyword == "chars") {
            r.Int("count", out.mCharsCount, 0, 1000000000L);
        } else if (keyword == "char") {
            BMFontChar c;
            c.mLine = lineNo;
            int id = -1;
            // id stays -1 both when absent and when rejected; only the absent case adds "char
            // without id", since Int logged the other.
            bool ok = r.Int("id", id, 0, 0x10FFFF);
            if (id < 0) {
                if (ok) r.Problem("char without id");
                continue;
            }
            c.mId = uint32_t(id);
            // Each field is read before `ok` is combined, so every bad field on the line is
            // logged, not just the first; any one bad field drops the whole char.
            ok = r.Int("x", c.mX, 0, 65535) && ok;
            ok = r.Int("y", c.mY, 0, 65535) && ok;
            ok = r.Int("width", c.mWidth, 0, 65535) && ok;
            ok = r.Int("height", c.mHeight, 0, 65535) && ok;
            ok = r.Int("xoffset", c.mXOffset) && ok;
            ok = r.Int("yoffset", c.mYOffset) && ok;
            ok = r.Int("xadvance", c.mXAdvance) && ok;
            // Any page up to kMaxBMFontPages - 1 passes here; whether the page exists is checked
            // once the page count is known.
            ok = r.Int("page", c.mPage, 0, kMaxBMFontPages - 1) && ok;
            ok = r.Int("chnl", c.mChannel, 0, 15) && ok;
            if (!ok) {
                r.Problem("char " + std::to_string(id) + " is dropped");
                continue;
            }
            out.mChars.push_back(c);
        } else if (keyword == "kernings") {
            r.Int("count", out.mKerningsCount, 0, 1000000000L);
        } else if (keyword == "kerning") {
            int first = -1, second = -1;
            BMFontKerning k;
            bool ok = r.Int("first", first, 0, 0x10FFFF);
            ok = r.Int("second", second, 0, 0x10FFFF) && ok;
            ok = r.Int("amount", k.mAmount) && ok;
            // An absent first or second keeps -1 and drops the pair just like an invalid value.
            if (!ok || first < 0 || second < 0) {
                r.Problem("kerning pair is dropped");
                continue;
            }
            k.mFirst = uint32_t(first);
            k.mSecond = uint32_t(second);
            out.mKernings.push_back(k);
        }
        // Other lines (blank ones, tools' own additions) carry nothing we use.
    }

    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!out.mHasCommon) return fail("no \"common\" line");
    if (out.mPages < 1 || out.mPages > kMaxBMFontPages)
        return fail("page count " + std::to_string(out.mPages) + " is outside 1.." +
                    std::to_string(kMaxBMFontPages));
    // Every page id below the count gets a slot; ids that no page line names stay empty strings,
    // and a later line with the same id overwrites an earlier one.
    out.mPageFiles.assign(size_t(out.mPages), std::string());
    for (const PendingPage& p : pages) {
        // Example: with pages=2, a line "page id=2" is noted in the problems and ignored, while
        // ids 0 and 1 fill the two slots.
        if (p.mId >= out.mPages) {
            out.mProblems.push_back("line " + std::to_string(p.mLine) + ": page id " +
                                    std::to_string(p.mId) + " is beyond the " +
                                    std::to_string(out.mPages) + " pages; ignored");
            continue;
        }
        out.mPageFiles[size_t(p.mId)] = p.mFile;
    }
    std::vector<BMFontChar> kept;
    kept.reserve(out.mChars.size());
    // Chars are filtered against the final page count into a new vector in file order; duplicate
    // ids are all kept, and kerning pairs are not checked against the chars.
    for (const BMFontChar& c : out.mChars) {
        if (c.mPage >= out.mPages) {
            out.mProblems.push_back("line " + std::to_string(c.mLine) + ": char " +
                                    std::to_string(c.mId) + " is on page " +
                                    std::to_string(c.mPage) + " of " +
                                    std::to_string(out.mPages) + "; dropped");
            continue;
        }
        kept.push_back(c);
    }
    out.mChars.swap(kept);
    return true;
}

} // namespace Fen
