#pragma once
// Reads a layout drawing and prepares it for rendering layer by layer. The markup:
//   data-layer="NAME"     the element is one layer (a picture of its own) named NAME
//   data-button="NAME"    the element is a game button: two layers NAME_in and NAME_ac, the
//                         second a copy with the class "ac" added (the style sheet gives the
//                         hover look)
//   data-depth="N"        stacking depth of the layer (default 0; equal depths keep file order)
//   data-crop="bounds"    crop to the element's geometry instead of its visible pixels (text
//                         rectangles and other places that must keep their size)
//   data-folder="PREFIX"  on any ancestor group: PREFIX is put before the names inside it
//   data-wrap="WIDTH"     on a <text>: its words are broken into lines of WIDTH pixels, "|"
//                         starts a new paragraph; data-leading="PX" sets the line distance,
//                         data-gap="PX" adds space between paragraphs
//   data-crop="box"       crop to the geometry of the first descendant marked data-box (a
//                         picture of an exact size whose drawing may reach past its edges)
//   data-frames="N"       the element is a frame set (FrameSet.h): N layers, one per frame
//   <include href="FILE"/> replaced by the children of FILE's root (shared styles, symbols);
//                         FILE is found beside the file that names it and comes in only once
//   <include href="FILE" data-pictures=""/> FILE's layers as symbols to <use>, nothing sliced:
//                         "images/items/soda_can" becomes the id "pic.images.items.soda_can",
//                         with its box's top-left corner at 0,0
// Layers cannot nest. Errors name the file and what is wrong.
#include <string>
#include <vector>

#include "tools/layoutslicer/FrameSet.h"

namespace Fen {

class TextWrapper;
class Translation;

struct LayerSpec {
    std::string mName;
    std::string mElementId;  // the id the renderer finds the element by
    int mDepth = 0;
    bool mBoundsCrop = false;
    std::string mBoxId;      // crop to this element's geometry when set
    int mFrameSet = -1;      // index into FrameSets() for frames of a set
    bool mTranslated = false; // a text in it reads differently in the translation
};

// The frames of one set must all be cut to one size.
struct FrameSetSpec {
    std::vector<size_t> mLayers;
    int mAnim = -1;          // index into Animations() for animations
};

class SvgLayerSource {
public:
    // Reads, expands and checks the drawing; false with the reasons in Errors().
    // With `translation`, every <text> with words is replaced by its entry (and drawn at the
    // entry's font size) before texts are wrapped; texts without an entry stay as drawn and
    // are listed in Untranslated().
    bool Load(const std::string& path, TextWrapper& wrapper, const Translation* translation = nullptr);

    const std::vector<LayerSpec>& Layers() const { return mLayers; }
    const std::vector<FrameSetSpec>& FrameSets() const { return mFrameSets; }
    const std::vector<AnimSection>& Animations() const { return mAnimations; }
    // The expanded drawing, ready for the renderer.
    const std::string& Document() const { return mDocument; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<std::string>& Errors() const { return mErrors; }
    const std::vector<std::string>& Untranslated() const { return mUntranslated; }

private:
    std::vector<LayerSpec> mLayers;
    std::vector<FrameSetSpec> mFrameSets;
    std::vector<AnimSection> mAnimations;
    std::string mDocument;
    int mWidth = 1024, mHeight = 768;
    std::vector<std::string> mErrors;
    std::vector<std::string> mUntranslated;
};

} // namespace Fen
