// Writing an ini document back: headers, key lines and comments as read, with escapes
// that make every name and value read back unchanged.
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"

namespace Fen {

namespace {

enum class Field { SectionName, Key, Value };

std::wstring Escape(const std::wstring& text, Field field) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        bool edge = i == 0 || i + 1 == text.size();
        bool escape = c == L'\\' || c == L';' || c == L'#' ||
                      (c == L'/' && i + 1 < text.size() && (text[i + 1] == L'/' || text[i + 1] == L'*')) ||
                      ((c == L' ' || c == L'\t') && edge) ||
                      (field == Field::Key && (c == L'=' || (i == 0 && c == L'['))) ||
                      (field == Field::SectionName && c == L']');
        if (c == L'\n') {
            out += L"\\n";
        } else if (c == L'\r') {
            out += L"\\r";
        } else {
            if (escape) out += L'\\';
            out += c;
        }
    }
    return out;
}

// A block comment left open at the end of the file it came from would swallow whatever is
// written after it (the sections that follow, or keys added later): it is closed.
std::wstring ClosedComment(const std::wstring& text) {
    const bool block = text.size() >= 2 && text[0] == L'/' && text[1] == L'*';
    const bool closed = text.size() >= 4 && text.compare(text.size() - 2, 2, L"*/") == 0;
    return block && !closed ? text + L"*/" : text;
}

} // namespace

std::string IniDocument::SaveToBytes(bool wide) const {
    std::vector<std::wstring> lines;
    for (size_t si = 0; si < mSections.size(); ++si) {
        const Section& s = *mSections[si];
        // Keys before the first header live in an unnamed first section, written bare; with
        // nothing in it, it came from a "[]" header, which it keeps.
        // Whatever follows a header's "]" on its line is not read: a comment that began in a
        // header left open goes on a line of its own.
        bool afterHeader = false;
        if (si > 0 || !s.mName.empty() || s.mEntries.empty()) {
            if (!lines.empty()) lines.emplace_back();  // an empty line between sections
            lines.push_back(L"[" + Escape(s.mName, Field::SectionName) + L"]");
            afterHeader = true;
        }
        for (const Entry& e : s.mEntries) {
            const bool sameLine = e.mSameLine && !afterHeader;
            afterHeader = false;
            if (e.mComment && sameLine && !lines.empty() && !lines.back().empty()) {
                lines.back() += L" " + ClosedComment(e.mKey);
            } else if (e.mComment) {
                lines.push_back(ClosedComment(e.mKey));
            } else {
                lines.push_back(Escape(e.mKey, Field::Key) + L"=" + Escape(e.mValue, Field::Value));
            }
        }
    }
    std::wstring text;
    for (const auto& line : lines) text += line + mLineEnding;
    if (!wide) return NarrowBytes(text);
    return std::string("\xFF\xFE", 2) + EncodeUtf16LE(text);
}

} // namespace Fen
