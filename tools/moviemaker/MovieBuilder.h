#pragma once
// Makes a movie file from a movie script (a movie file without its "image" statements)
// and the "layers.ini" the layout slicer wrote beside the pictures: every sliced picture
// becomes an image resting where it was drawn. The result is read back and checked.
#include <string>
#include <vector>

namespace Fen {

class MovieBuilder {
public:
    // `prefix` is put before each picture's file name ("start/"); `pictureFolder` is
    // where the pictures are on disk, for the check that each one is there.
    bool Build(const std::string& script, const std::string& layersIni, const std::string& prefix,
               const std::string& pictureFolder, std::string& movie);

    const std::vector<std::string>& Errors() const { return mErrors; }
    // One line about the movie made: scenes, seconds, pictures.
    const std::string& Summary() const { return mSummary; }

private:
    std::vector<std::string> mErrors;
    std::string mSummary;
};

} // namespace Fen
