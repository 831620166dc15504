#pragma once
// The framework's own small XML reader, used for the resource manifest: it hands out start,
// end and text items one at a time, with attributes as wide strings, and stops at the first
// error with a fixed error text and the line it was found on.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Fen {

struct XMLElement {
    enum Type { TYPE_NONE, TYPE_START, TYPE_END, TYPE_TEXT };

    Type mType = TYPE_NONE;
    std::wstring mName;  // element name of a start or end item
    std::wstring mText;  // a text item, entities decoded, surrounding white space removed
    std::map<std::wstring, std::wstring> mAttributes;
    int mLine = 0;  // line where the item begins

    bool HasAttribute(const std::wstring& name) const { return mAttributes.count(name) != 0; }
    // The value, or `fallback` when the attribute is absent.
    std::wstring Attribute(const std::wstring& name, const std::wstring& fallback = L"") const;
};

class XMLParser {
public:
    XMLParser() = default;

    // Reads a file through the data file layer; false (with an error text) when it cannot.
    bool OpenFile(const std::string& path);
    // Starts over on these bytes: UTF-8 (a byte that is not valid UTF-8 counts as Latin-1),
    // or UTF-16 with a byte-order mark.
    void SetBytes(const uint8_t* data, size_t size, const std::string& fileName = "");

    // The next item; false at the end of the input or on an error (see HasFailed). An empty
    // element (<a/>) gives a start and an end item. White space between elements, comments,
    // <?...?> declarations and <!...> declarations are skipped.
    bool NextElement(XMLElement& out);

    bool HasFailed() const { return mFailed; }
    const std::wstring& GetErrorText() const { return mErrorText; }
    // The line of the current position (1 = first line); on failure, the line of the error.
    int GetCurrentLineNum() const { return mLine; }
    const std::string& GetFileName() const { return mFileName; }

    // Replaces the entities &lt; &amp; &gt; &quot; &apos; &nbsp; and &#N; / &#xN;; anything
    // else after '&' is kept as written.
    static std::wstring DecodeEntities(const std::wstring& text);

private:
    bool Fail(const std::wstring& text);
    bool AtEnd() const { return mPos >= mText.size(); }
    wchar_t Peek(size_t ahead = 0) const {
        return mPos + ahead < mText.size() ? mText[mPos + ahead] : L'\0';
    }
    bool LookingAt(const wchar_t* s) const;
    void Advance(size_t count = 1);
    void SkipSpace();
    // Moves past `terminator`; false (and at the end) when it never comes.
    bool SkipPast(const wchar_t* terminator);
    std::wstring ReadName();
    bool ReadStartTag(XMLElement& out);
    bool ReadEndTag(XMLElement& out);
    bool ReadAttributeValue(std::wstring& value);
    bool ReadText(XMLElement& out, bool& produced);

    std::wstring mText;
    size_t mPos = 0;
    int mLine = 1;
    std::string mFileName;
    std::vector<std::wstring> mOpen;  // names of the elements started and not yet ended
    bool mPendingEnd = false;         // an empty element still owes its end item
    XMLElement mPendingEndItem;
    bool mFailed = false;
    std::wstring mErrorText;
};

} // namespace Fen
