#pragma once
// Plays a movie file without a window, as the game would: every "next" is answered by
// setting "myPlay" after a fixed hold, "end" stops. Writes a picture of the movie at a
// steady interval and lists the commands with their times, for authors to look at.
#include <string>

namespace Fen {

class MovieFrames {
public:
    // Pictures go to outDir/frame_NNNN.png every `every` seconds (none when every <= 0).
    // False when the movie does not open; `report` lists what happened.
    bool Run(const std::string& moviePath, const std::string& outDir, double every, double hold,
             std::string& report);
};

} // namespace Fen
