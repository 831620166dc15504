// Reading the ini syntax, one entry (header, key line or comment) at a time.
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"

namespace Fen {

class IniDocumentParser {
public:
    IniDocumentParser(const std::wstring& text, IniDocument& doc) : mText(text), mDoc(doc) {}

    void Run() {
        DetectLineEnding();
        while (mPos < mText.size()) {
            wchar_t c = mText[mPos];
            if (IsBreak(c)) {
                ++mPos;
                mLineHasEntry = false;
            } else if (c == L' ' || c == L'\t') {
                ++mPos;
            } else if (CommentStartsHere()) {
                ReadComment();
            } else if (c == L'[') {
                ReadHeader();
            } else {
                ReadKeyLine();
            }
        }
    }

private:
    // One character of a name or value, and whether an escape produced it (escaped
    // characters are never separators, comment starts or trimmed).
    struct Char {
        wchar_t mC;
        bool mEscaped;
    };
    using Chars = std::vector<Char>;

    static bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }
    static bool IsBlank(const Char& c) { return !c.mEscaped && (c.mC == L' ' || c.mC == L'\t'); }

    wchar_t At(size_t i) const { return i < mText.size() ? mText[i] : 0; }

    bool CommentStartsHere() const {
        wchar_t c = At(mPos);
        if (c == L';' || c == L'#') return true;
        return c == L'/' && (At(mPos + 1) == L'/' || At(mPos + 1) == L'*');
    }

    void DetectLineEnding() {
        for (size_t i = 0; i < mText.size(); ++i) {
            if (!IsBreak(mText[i])) continue;
            wchar_t next = At(i + 1);
            mDoc.mLineEnding = mText[i];
            if (IsBreak(next) && next != mText[i]) mDoc.mLineEnding += next;
            return;
        }
    }

    // A backslash right before a line break joins the lines: the break is dropped, both
    // characters of a CR LF or LF CR pair even when the file's first break was a single one.
    void SkipJoinedBreak() {
        wchar_t first = mText[mPos++];
        if (IsBreak(At(mPos)) && At(mPos) != first) ++mPos;
    }

    // Characters up to a line break, the end, an unescaped comment start, or (for headers)
    // an unescaped "]". Returns true when stopped by "]" (consumed).
    bool ReadChars(Chars& out, bool header) {
        while (mPos < mText.size()) {
            wchar_t c = mText[mPos];
            if (IsBreak(c) || CommentStartsHere()) return false;
            if (header && c == L']') {
                ++mPos;
                return true;
            }
            if (c != L'\\') {
                out.push_back({c, false});
                ++mPos;
                continue;
            }
            ++mPos;
            if (mPos >= mText.size()) break;
            wchar_t e = mText[mPos];
            if (IsBreak(e)) {
                SkipJoinedBreak();
            } else {
                out.push_back({e == L'n' ? L'\n' : e == L'r' ? L'\r' : e, true});
                ++mPos;
            }
        }
        return false;
    }

    static std::wstring Trimmed(const Chars& chars, size_t begin, size_t end, bool front) {
        if (front)
            while (begin < end && IsBlank(chars[begin])) ++begin;
        while (end > begin && IsBlank(chars[end - 1])) --end;
        std::wstring s;
        for (size_t i = begin; i < end; ++i) s += chars[i].mC;
        return s;
    }

    void ReadHeader() {
        ++mPos;  // "["
        Chars name;
        if (ReadChars(name, true)) {
            while (mPos < mText.size() && !IsBreak(mText[mPos])) ++mPos;  // ignored
        }
        mCurrent = &mDoc.SectionFor(Trimmed(name, 0, name.size(), true));
        mLineHasEntry = true;
    }

    void ReadKeyLine() {
        Chars line;
        ReadChars(line, false);
        size_t eq = line.size();
        for (size_t i = 0; i < line.size(); ++i) {
            if (!line[i].mEscaped && line[i].mC == L'=') {
                eq = i;
                break;
            }
        }
        std::wstring key = Trimmed(line, 0, eq, false);
        std::wstring value = eq < line.size() ? Trimmed(line, eq + 1, line.size(), true) : L"";
        if (!mCurrent) mCurrent = &mDoc.SectionFor(L"");
        IniDocument::PutValue(*mCurrent, key, value);
        mLineHasEntry = true;
    }

    void ReadComment() {
        size_t start = mPos;
        if (mText[mPos] == L'/' && At(mPos + 1) == L'*') {
            size_t end = mText.find(L"*/", mPos + 2);
            mPos = end == std::wstring::npos ? mText.size() : end + 2;
        } else {
            while (mPos < mText.size() && !IsBreak(mText[mPos])) ++mPos;
        }
        if (!mCurrent) mCurrent = &mDoc.SectionFor(L"");
        IniDocument::Entry comment;
        comment.mComment = true;
        comment.mSameLine = mLineHasEntry;
        comment.mKey = mText.substr(start, mPos - start);
        mCurrent->mEntries.push_back(std::move(comment));
        mLineHasEntry = true;
    }

    const std::wstring& mText;
    IniDocument& mDoc;
    size_t mPos = 0;
    IniDocument::Section* mCurrent = nullptr;
    bool mLineHasEntry = false;
};

void IniDocument::LoadFromText(const std::wstring& text) {
    Clear();
    IniDocumentParser(text, *this).Run();
}

} // namespace Fen
