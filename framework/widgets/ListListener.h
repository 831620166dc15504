#pragma once
// What the owner of a list hears: clicks on lines and the hilited line following the mouse.
namespace Fen {

class ListListener {
public:
    virtual ~ListListener() = default;

    // clickCount as the mouse gave it: 1 left, 2 left double, -1 right, -2, 3 middle.
    virtual void OnListClicked(int id, int index, int clickCount) { (void)id; (void)index; (void)clickCount; }
    // -1 stands for no line.
    virtual void OnListHiliteChanged(int id, int oldIndex, int newIndex) { (void)id; (void)oldIndex; (void)newIndex; }
};

} // namespace Fen
