/*
 * Reads XML text one item at a time. SetBytes decodes the bytes into a wide string, and each
 * NextElement call then skips white space, comments and declarations and returns one start, end or
 * text item. The position moves only through Advance, so mLine counts every newline passed.
 * Started elements are kept on mOpen, and each end tag must match the innermost one; an empty
 * element's end item waits in mPendingEndItem for the next call. Fail records the first error, and
 * from then on NextElement returns false.
 */
#include "framework/resources/XMLParser.h"

#include <cwchar>

#include "framework/files/FileData.h"

namespace Fen {
namespace {

// UTF-8 to wide text; a byte that does not start a valid sequence stands for itself
// (Latin-1), so that any bytes give some text.
std::wstring DecodeUtf8(const uint8_t* b, size_t n) {
    std::wstring out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        uint8_t c = b[i];
        // The lead byte gives the number of continuation bytes, and bytes 0xC0, 0xC1 and 0xF5
        // upward start no sequence. For C3 A9, extra is 1 and cp becomes (0x03 << 6) | 0x29 =
        // 0xE9.
        int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : 0;
        uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : c & 0x1Fu;
        // Every continuation byte has to lie inside the buffer; otherwise the lead byte is taken
        // alone.
        bool ok = extra > 0 && i + size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            uint8_t cc = b[i + size_t(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
        if (ok && ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back(wchar_t(cp));
            i += size_t(extra) + 1;
        } else {
            // An invalid byte is kept as its own value and only that byte is consumed, so each
            // following byte gets its own chance to start a sequence.
            out.push_back(wchar_t(c));
            ++i;
        }
    }
    return out;
}

std::wstring DecodeUtf16(const uint8_t* b, size_t n, bool bigEndian) {
    std::wstring out;
    out.reserve(n / 2);
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (uint32_t(b[i]) << 8) | b[i + 1] : (uint32_t(b[i + 1]) << 8) | b[i];
    };
    // An odd trailing byte is dropped, because each step needs two whole bytes.
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint32_t u = unit(i);
        // A high surrogate followed by a low one forms one character: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(wchar_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner becomes U+FFFD.
        out.push_back(wchar_t(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u));
    }
    return out;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Control characters other than tab and line breaks have no place in the text.
bool IsIllegal(wchar_t c) { return c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n'; }

// Every character from 0x80 upward counts as a name character.
bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_' || c == L':' || c == L'-' || c == L'.' || c >= 0x80;
}

std::wstring Trim(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

} // namespace

std::wstring XMLElement::Attribute(const std::wstring& name, const std::wstring& fallback) const {
    auto it = mAttributes.find(name);
    return it == mAttributes.end() ? fallback : it->second;
}

bool XMLParser::OpenFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileData(path, bytes)) {
        // State is reset before Fail is called, because SetBytes clears the failure flag and the
        // error text; the reverse order would lose the error.
        SetBytes(nullptr, 0, path);
        Fail(L"Unable to open file");
        return false;
    }
    SetBytes(bytes.data(), bytes.size(), path);
    return true;
}

void XMLParser::SetBytes(const uint8_t* data, size_t size, const std::string& fileName) {
    // A byte-order mark chooses the decoding and is not kept in the text; without one, the bytes
    // are read as UTF-8.
    if (!data) size = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        mText = DecodeUtf8(data + 3, size - 3);
    else if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        mText = DecodeUtf16(data + 2, size - 2, false);
    else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
        mText = DecodeUtf16(data + 2, size - 2, true);
    else
        mText = DecodeUtf8(data, size);
    mPos = 0;
    mLine = 1;
    mFileName = fileName;
    mOpen.clear();
    mPendingEnd = false;
    mFailed = false;
    mErrorText.clear();
}

// Only the first error is kept, and returning false lets callers write return Fail(...).
bool XMLParser::Fail(const std::wstring& text) {
    if (!mFailed) {
        mFailed = true;
        mErrorText = text;
    }
    return false;
}

bool XMLParser::LookingAt(const wchar_t* s) const {
    for (size_t i = 0; s[i]; ++i)
        if (mPos + i >= mText.size() || mText[mPos + i] != s[i]) return false;
    return true;
}

// Stops at the end of the text, and counts each newline passed so that mLine follows the position.
void XMLParser::Advance(size_t count) {
    for (size_t i = 0; i < count && mPos < mText.size(); ++i, ++mPos)
        if (mText[mPos] == L'\n') ++mLine;
}

void XMLParser::SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
}

// When the terminator never comes, the position moves to the end of the text, so mLine ends up on
// the last line.
bool XMLParser::SkipPast(const wchar_t* terminator) {
    size_t found = mText.find(terminator, mPos);
    if (found == std::wstring::npos) {
        Advance(mText.size() - mPos);
        return false;
    }
    Advance(found - mPos + std::wcslen(terminator));
    return true;
}

std::wstring XMLParser::ReadName() {
    size_t start = mPos;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    return mText.substr(start, mPos - start);
}

std::wstring XMLParser::DecodeEntities(const std::wstring& text) {
    static const struct {
        const wchar_t* mName;
        wchar_t mChar;
    } kEntities[] = {{L"lt", L'<'},   {L"amp", L'&'},  {L"gt", L'>'},
                     {L"quot", L'"'}, {L"apos", L'\''}, {L"nbsp", wchar_t(0xA0)}};
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t semi;
        // Only an '&' with a ';' at most ten characters further on is examined, so entity names of
        // up to nine characters are considered.
        if (text[i] != L'&' || (semi = text.find(L';', i + 1)) == std::wstring::npos ||
            semi - i > 10) {
            out.push_back(text[i]);
            continue;
        }
        std::wstring name = text.substr(i + 1, semi - i - 1);
        bool done = false;
        for (const auto& e : kEntities) {
            if (name == e.mName) {
                out.push_back(e.mChar);
                done = true;
                break;
            }
        }
        // Numeric references: &#65; and &#x41; both give 'A'. Zero, a surrogate, a bad digit or a
        // value past 0x10FFFF leaves the reference as written.
        if (!done && name.size() >= 2 && name[0] == L'#') {
            bool hex = name[1] == L'x' || name[1] == L'X';
            std::wstring digits = name.substr(hex ? 2 : 1);
            uint32_t value = 0;
            bool ok = !digits.empty();
            for (wchar_t d : digits) {
                int v = d >= L'0' && d <= L'9' ? d - L'0'
                        : hex && d >= L'a' && d <= L'f' ? d - L'a' + 10
                        : hex && d >= L'A' && d <= L'F' ? d - L'A' + 10 : -1;
                if (v < 0) ok = false;
                else value = value * (hex ? 16 : 10) + uint32_t(v);
                if (value > 0x10FFFF) ok = false;
                if (!ok) break;
            }
            if (ok && value != 0 && !(value >= 0xD800 && value <= 0xDFFF)) {
                out.push_back(wchar_t(value));
                done = true;
            }
        }
        // On a miss only the '&' is copied here, and the rest of the name follows as ordinary
        // characters.
        if (done) i = semi;
        else out.push_back(text[i]);
    }
    return out;
}

bool XMLParser::ReadAttributeValue(std::wstring& value) {
    if (AtEnd()) return Fail(L"Unexpected End of File");
    wchar_t quote = Peek();
    std::wstring raw;
    // A quoted value may hold '>' and the other quote but not '<' or control characters. An
    // unquoted value runs to white space, '>' or "/>" and must not be empty.
    if (quote == L'"' || quote == L'\'') {
        Advance();
        for (;;) {
            if (AtEnd()) return Fail(L"Unexpected End of File");
            wchar_t c = Peek();
            if (c == quote) break;
            if (c == L'<') return Fail(L"Unexpected '<'");
            if (IsIllegal(c)) return Fail(L"Illegal Character");
            raw.push_back(c);
            Advance();
        }
        Advance();
    } else {
        if (quote == L'>') return Fail(L"Unexpected '>'");
        if (quote == L'<') return Fail(L"Unexpected '<'");
        while (!AtEnd() && !IsSpace(Peek()) && Peek() != L'>' && !LookingAt(L"/>")) {
            if (Peek() == L'<') return Fail(L"Unexpected '<'");
            if (IsIllegal(Peek())) return Fail(L"Illegal Character");
            raw.push_back(Peek());
            Advance();
        }
        if (raw.empty()) return Fail(AtEnd() ? L"Unexpected End of File" : L"Illegal Character");
    }
    // Entities are decoded after the value is gathered, so an encoded &lt; is accepted where a
    // literal '<' fails.
    value = DecodeEntities(raw);
    return true;
}

// At '<' of a start tag.
bool XMLParser::ReadStartTag(XMLElement& out) {
    Advance();
    std::wstring name = ReadName();
    if (name.empty()) {
        if (AtEnd()) return Fail(L"Unexpected End of File");
        if (Peek() == L'>') return Fail(L"Unexpected '>'");
        if (Peek() == L'<') return Fail(L"Unexpected '<'");
        return Fail(L"Illegal Character");
    }
    out.mType = XMLElement::TYPE_START;
    out.mName = name;
    bool empty = false;
    for (;;) {
        SkipSpace();
        if (AtEnd()) return Fail(L"Unexpected End of File");
        wchar_t c = Peek();
        if (c == L'>') {
            Advance();
            break;
        }
        if (LookingAt(L"/>")) {
            Advance(2);
            empty = true;
            break;
        }
        if (c == L'<') return Fail(L"Unexpected '<'");
        std::wstring attr = ReadName();
        if (attr.empty()) return Fail(L"Illegal Character");
        SkipSpace();
        std::wstring value;
        // An attribute without "=" is a flag: present, with an empty value.
        if (Peek() == L'=') {
            Advance();
            SkipSpace();
            if (!ReadAttributeValue(value)) return false;
        }
        // A repeated attribute keeps the last value given.
        out.mAttributes[attr] = value;
    }
    // An empty element puts nothing on mOpen. Its end item is queued, with the line where the tag
    // ends, for the next NextElement call.
    if (empty) {
        mPendingEnd = true;
        mPendingEndItem = XMLElement();
        mPendingEndItem.mType = XMLElement::TYPE_END;
        mPendingEndItem.mName = name;
        mPendingEndItem.mLine = mLine;
    } else {
        mOpen.push_back(name);
    }
    return true;
}

// At "</".
bool XMLParser::ReadEndTag(XMLElement& out) {
    Advance(2);
    std::wstring name = ReadName();
    if (name.empty()) {
        if (AtEnd()) return Fail(L"Unexpected End of File");
        if (Peek() == L'>') return Fail(L"Unexpected '>'");
        if (Peek() == L'<') return Fail(L"Unexpected '<'");
        return Fail(L"Illegal Character");
    }
    SkipSpace();
    if (AtEnd()) return Fail(L"Unexpected End of File");
    if (Peek() == L'<') return Fail(L"Unexpected '<'");
    if (Peek() != L'>') return Fail(L"Illegal Character");
    // An end tag with nothing open, or naming an element other than the innermost open one, fails
    // before its '>' is consumed.
    if (mOpen.empty()) return Fail(L"Unexpected End");
    if (mOpen.back() != name)
        return Fail(L"Doesn't Match Start '" + mOpen.back() + L"' End '" + name + L"'");
    Advance();
    mOpen.pop_back();
    out.mType = XMLElement::TYPE_END;
    out.mName = name;
    return true;
}

bool XMLParser::ReadText(XMLElement& out, bool& produced) {
    produced = false;
    std::wstring raw;
    // Text runs up to the next '<', and a bare '>' inside text is an error.
    while (!AtEnd() && Peek() != L'<') {
        wchar_t c = Peek();
        if (c == L'>') return Fail(L"Unexpected '>'");
        if (IsIllegal(c)) return Fail(L"Illegal Character");
        raw.push_back(c);
        Advance();
    }
    std::wstring text = Trim(DecodeEntities(raw));
    // Text that is only white space after decoding and trimming produces no item, and the caller
    // reads on.
    if (text.empty()) return true;
    out.mType = XMLElement::TYPE_TEXT;
    out.mText = text;
    produced = true;
    return true;
}

bool XMLParser::NextElement(XMLElement& out) {
    out = XMLElement();
    // Once failed, the parser stays failed until SetBytes starts over.
    if (mFailed) return false;
    // A queued end item of an empty element is returned before any more input is read.
    if (mPendingEnd) {
        mPendingEnd = false;
        out = mPendingEndItem;
        return true;
    }
    for (;;) {
        SkipSpace();
        // Taken after the white space is skipped, so an item's line is the line where it begins.
        out.mLine = mLine;
        if (AtEnd()) {
            // Reaching the end with no open elements is the normal end: false, with no error.
            if (!mOpen.empty()) return Fail(L"Unexpected End of File");
            return false;
        }
        if (Peek() != L'<') {
            bool produced = false;
            if (!ReadText(out, produced)) return false;
            if (produced) return true;
            continue;
        }
        if (LookingAt(L"<!--")) {
            if (!SkipPast(L"-->")) return Fail(L"Unexpected End of File");
            continue;
        }
        // CDATA content is returned as written, with no entity decoding or trimming, and it can be
        // empty; mPos - 3 leaves out the "]]>".
        if (LookingAt(L"<![CDATA[")) {
            Advance(9);
            size_t start = mPos;
            if (!SkipPast(L"]]>")) return Fail(L"Unexpected End of File");
            out.mType = XMLElement::TYPE_TEXT;
            out.mText = mText.substr(start, mPos - 3 - start);
            return true;
        }
        if (LookingAt(L"<?")) {
            if (!SkipPast(L"?>")) return Fail(L"Unexpected End of File");
            continue;
        }
        // Checked after "<!--" and "<![CDATA[", which also start with "<!"; any other <!...> is
        // skipped up to its first '>'.
        if (LookingAt(L"<!")) {
            if (!SkipPast(L">")) return Fail(L"Unexpected End of File");
            continue;
        }
        if (LookingAt(L"</")) return ReadEndTag(out);
        return ReadStartTag(out);
    }
}

} // namespace Fen
