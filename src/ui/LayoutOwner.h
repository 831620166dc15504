#pragma once
// A board or dialog drawn from a layered layout. Layer positions are relative to the
// owner's own corner.
namespace Fen {

class LayerLayout;

class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    // The layout, or null before it is loaded.
    virtual LayerLayout* GetLayout() { return nullptr; }
};

} // namespace Fen
