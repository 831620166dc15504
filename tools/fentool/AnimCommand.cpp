// fentool anim FILE: loads an animation resource (".anm" or a single image) with its frame
// images and prints its animations in name order and every frame record.
#include <cstdio>
#include <string>

#include "framework/files/FileData.h"
#include "src/resources/AnimResRegistry.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

using FenTool::G;
using FenTool::Text;

// Joins the rect's fields with commas and no spaces, so {mX 1, mY 2, mWidth 30, mHeight 40}
// becomes "1,2,30,40" and stays one token in a frame line.
std::string RectText(const Fen::Rect& r) {
    return std::to_string(r.mX) + "," + std::to_string(r.mY) + "," + std::to_string(r.mWidth) + "," +
           std::to_string(r.mHeight);
}

// Exits with 2 on a wrong argument count, 1 when a named ".anm" file does not exist or when a
// non-".anm" load has a frame without an image, and 0 otherwise.
int RunAnimCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: fentool anim FILE\n");
        return 2;
    }
    FenTool::MountProgramFolder();
    const std::string& file = args[0];
    // The suffix test is case-sensitive and needs at least one character before ".anm", so a file
    // named just ".anm" counts as not an animation file.
    const bool isAnm = file.size() > 4 && file.compare(file.size() - 4, 4, ".anm") == 0;
    // Only ".anm" names are checked for existence first; any other name goes straight to
    // GetAnimRes.
    if (isAnm && !Fen::DataFileExists(file)) {
        std::fprintf(stderr, "Can't load file: \"%s\"\n", file.c_str());
        return 1;
    }
    Fen::AnimRes* res = Fen::GetAnimRes(file, true);
    bool allImages = true;
    for (const auto& [name, anim] : res->Animations()) {
        std::printf("anim name=%s count=%d frames=%zu loop=%d ping_pong=%d velocity=%s\n", Text(name).c_str(),
                    anim.mFrameCount, anim.mFrames.size(), anim.mLoop ? 1 : 0, anim.mPingPong ? 1 : 0,
                    G(anim.mVelocity).c_str());
        for (size_t i = 0; i < anim.mFrames.size(); ++i) {
            const Fen::AnimFrame& f = anim.mFrames[i];
            // Events are keyed by frame index, and a frame with no entry prints an empty event.
            auto ev = anim.mEvents.find(int(i));
            // A negative index, or one past the end of mImagePaths, prints an empty path instead
            // of indexing the vector.
            const std::string path = f.mImageIndex >= 0 && size_t(f.mImageIndex) < anim.mImagePaths.size()
                                         ? anim.mImagePaths[f.mImageIndex]
                                         : "";
            if (!anim.ImageOf(f)) allImages = false;
            std::printf("frame %zu image=%d duration=%s hit=%s src=%s event=%s path=%s\n", i, f.mImageIndex,
                        G(f.mDuration).c_str(), RectText(f.mHitRect).c_str(), RectText(f.mSrcRect).c_str(),
                        Text(ev == anim.mEvents.end() ? "" : ev->second).c_str(), Text(path).c_str());
        }
    }
    // allImages decides the result only for non-".anm" input: "x.png" with an imageless frame
    // gives 1, while the same frame in a ".anm" file gives 0.
    return isAnm || allImages ? 0 : 1;
}

} // namespace

// Registers the command as "anim" with its usage text.
FEN_TOOL_COMMAND(anim, "anim FILE", RunAnimCommand);
