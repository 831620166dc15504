#pragma once
// Frame sets: one drawn element becomes N pictures (an animation or a numbered sequence).
// Marks on the element, besides its name:
//   data-frames="N"        the number of frames
//   data-anim="PATH"       an animation: frames go to PATH/SECTION/<mask prefix><number> and
//                          PATH.anm gets a section for them (several elements may add
//                          sections to one file); data-section, data-mask (default the last
//                          name of PATH + "_??"), data-start (0), data-step (1), data-delay
//                          (0.1 s), data-loop (1), data-pingpong (0), data-velocity (1) and
//                          data-hit-rect ("x y w h") give the section's keys
//   data-layer="PATH_??"   a numbered sequence: the "?" run becomes the zero-padded number
// Inside, any attribute "data-f-NAME" sets NAME anew for every frame: "a|b|c" picks the
// frame's entry (cycling), otherwise each "{...}" in the text is worked out per frame i of N:
//   {a:b}   a to b, both ends included (sweeps)      {a~b}   a towards b, b left out (loops)
//   {s:A:P} A sin(360 i / N + P degrees)              {c:A:P} the same with cos
// Every frame is cut to its box (data-box child, else its geometry), and all frames of one
// set must come out the same size.
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace Fen {

// Sets the frame's attributes from its "data-f-" marks (and removes the marks).
void ApplyFrameMarks(tinyxml2::XMLElement* element, int frame, int frames);

// The text of one "data-f-" mark for frame i of n ("" and false when it does not read).
bool FrameValue(const std::string& mark, int frame, int frames, std::string& out);

// The number written into a frame name: the mask's "?" run padded with zeros.
std::string FrameName(const std::string& mask, int number);

struct AnimSection {
    std::string mFile;     // below the output folder, with ".anm"
    std::string mSection;
    std::vector<std::pair<std::string, std::string>> mKeys;  // in file order
    std::vector<size_t> mLayers;                              // indexes of its frame layers
};

// The text of one .anm file: its sections in order.
std::string AnmText(const std::vector<const AnimSection*>& sections);

} // namespace Fen
