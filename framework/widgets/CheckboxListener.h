#pragma once
// What the owner of a checkbox hears when the user changes its state.
namespace Fen {

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;

    virtual void OnCheckboxChanged(int id, bool checked) { (void)id; (void)checked; }
};

} // namespace Fen
