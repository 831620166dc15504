#pragma once
// What the owner of a scrollbar hears when the user scrolls it (value in the owner's range).
namespace Fen {

class ScrollListener {
public:
    virtual ~ScrollListener() = default;

    virtual void OnScrolled(int id, double value) { (void)id; (void)value; }
};

} // namespace Fen
