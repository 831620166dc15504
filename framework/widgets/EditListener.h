#pragma once
// What the owner of a text field hears, and the filters through which it may refuse input.
#include <string>

namespace Fen {

class EditListener {
public:
    virtual ~EditListener() = default;

    // The user changed the text.
    virtual void OnEditTextChanged(int id, const std::wstring& text) { (void)id; (void)text; }
    // Enter was pressed.
    virtual void OnEditEnter(int id, const std::wstring& text) { (void)id; (void)text; }
    // Filters: return false to refuse a key press, a typed character, or a change that
    // would turn the text into newText.
    virtual bool AllowKey(int id, int key) { (void)id; (void)key; return true; }
    virtual bool AllowChar(int id, wchar_t ch) { (void)id; (void)ch; return true; }
    virtual bool AllowText(int id, const std::wstring& newText) { (void)id; (void)newText; return true; }
};

} // namespace Fen
