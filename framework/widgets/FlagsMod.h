#pragma once
// Widget flags and the modifiers that containers, modal widgets and the manager apply to
// them on their way down the tree.
namespace Fen {

enum WidgetFlags {
    WIDGETFLAGS_UPDATE = 1,        // receives the per-update call
    WIDGETFLAGS_MARK_DIRTY = 2,    // is marked dirty at every update
    WIDGETFLAGS_DRAW = 4,          // is drawn
    WIDGETFLAGS_CLIP = 8,          // drawing is clipped to its rectangle
    WIDGETFLAGS_ALLOW_MOUSE = 16,  // may be found under the mouse
    WIDGETFLAGS_ALLOW_FOCUS = 32,  // may take keyboard focus
};

// (add mask, remove mask): f becomes (f | add) & ~remove.
struct FlagsMod {
    int mAddFlags = 0;
    int mRemoveFlags = 0;

    FlagsMod() = default;
    FlagsMod(int add, int remove) : mAddFlags(add), mRemoveFlags(remove) {}
    int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }
    bool operator==(const FlagsMod&) const = default;
};

// The flags in force during one walk over the tree: widgets in front of the base modal
// widget (and the modal widget itself) use the over flags, those behind it the under
// flags. Once a walk passes the base modal widget it stays "over" for the rest.
struct ModalFlags {
    int mOverFlags = 0;
    int mUnderFlags = 0;
    bool mIsOver = true;

    int GetFlags() const { return mIsOver ? mOverFlags : mUnderFlags; }
    void Apply(const FlagsMod& mod) {
        mOverFlags = mod.Apply(mOverFlags);
        mUnderFlags = mod.Apply(mUnderFlags);
    }
};

} // namespace Fen
