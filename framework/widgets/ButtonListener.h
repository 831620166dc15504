#pragma once
// What anything that owns buttons hears from them. Every operation does nothing by
// default; the two-argument forms pass on to the one-argument forms. A class overriding
// one form of an overloaded name should add `using ButtonListener::OnButtonPressed;` (and
// likewise) so the other form stays visible.
namespace Fen {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    // clickCount: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void OnButtonPressed(int id, int clickCount) { (void)clickCount; OnButtonPressed(id); }
    virtual void OnButtonPressed(int id) { (void)id; }
    // Released with the pointer still on the button.
    virtual void OnButtonReleased(int id, int clickCount) { (void)clickCount; OnButtonReleased(id); }
    virtual void OnButtonReleased(int id) { (void)id; }
    // Every update while the button is held down with the pointer on it.
    virtual void OnButtonHeld(int id) { (void)id; }
    virtual void OnButtonEnter(int id) { (void)id; }
    virtual void OnButtonLeave(int id) { (void)id; }
    virtual void OnButtonHover(int id, int x, int y) { (void)id; (void)x; (void)y; }
};

} // namespace Fen
