// Frame animation files (.anm): loaded as a resource, every animation played.
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "fuzz/FuzzSupport.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    // The frame files are written only on the first input, since the static initialiser runs once
    // per process. f04.png stays empty, so a mask that reaches it meets the unreadable picture.
    static bool frames = [] {
        // Frames that a mask such as "f??" finds, and one unreadable picture.
        FenFuzz::WriteFile("data/a/f04.png", "");
        for (const char* name : {"data/a/f01.png", "data/a/f02.png", "data/a/f03.png"}) {
            // The empty file is written first, then WritePng writes a 5x3 picture to the same
            // path.
            FenFuzz::WriteFile(name, "");
            Fen::MemoryImage image(5, 3);
            image.Clear(0x80FF0000u);
            if (!Fen::WritePng(image, name)) std::abort();
        }
        return true;
    }();
    (void)frames;
    FenFuzz::WriteFile("data/a.anm", data, size);
    {
        // The file is written as data/a.anm with a slash but requested here with a backslash.
        Fen::AnimInstance anim(Fen::GetAnimRes("data\\a.anm", true));
        anim.mPlaying = true;
        anim.mEventsEnabled = true;
        std::vector<std::string> names;
        // Names are copied out before any SetAnimation call, so the loop below never iterates the
        // resource's map while the instance is being changed.
        for (const auto& [name, animation] : anim.Resource()->Animations()) names.push_back(name);
        for (const auto& name : names) {
            anim.SetAnimation(name);
            // Four 0.3 s updates (1.2 s in all) for each animation, reading the frame and image
            // after each one.
            for (int i = 0; i < 4; ++i) anim.Update(0.3f), anim.CurrentFrame(), anim.CurrentImage();
            anim.mReverse = !anim.mReverse;
            // After the direction flips, one longer step follows.
            anim.Update(0.7f);
        }
    }
    // The instance is gone once its scope closes, so every animation resource can be released and
    // the next input starts with none loaded.
    Fen::ReleaseAllAnimRes();
    return 0;
}
