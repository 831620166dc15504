// Movie files: read, played through with the waits answered, drawn, clicked.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/movie/MoviePlayer.h"

namespace {

// A listener that ignores every command and invalidation, so the player always has one to call.
struct Quiet : Fen::MovieListener {
    void OnMovieCommand(const std::string&, const std::string&) override {}
    void OnMovieInvalidate(const Fen::MovieRect*) override {}
};

// Every picture file is a small opaque gradient, whatever its bytes.
bool AnyPicture(const std::vector<uint8_t>& bytes, const std::string&, Fen::MovieImage& out, std::string&) {
    // Each decode gives 6x4 = 24 opaque pixels, with the file size added to the colour; a one-byte
    // file gives 0xFF3080C1.
    out.mWidth = 6, out.mHeight = 4;
    out.mPixels.assign(24, 0xFF3080C0u + uint32_t(bytes.size()));
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    // Two one-byte picture files, written once per process, at the names the seed movie uses.
    static bool pictures = [] {
        FenFuzz::WriteFile("movie/p.png", "p");
        FenFuzz::WriteFile("movie/q.png", "q");
        return true;
    }();
    (void)pictures;
    Quiet listener;
    Fen::MoviePlayer player;
    player.SetListener(&listener);
    player.SetDecoder(AnyPicture);
    player.SetLogSink([](const std::string&) {});
    // Text that does not open ends the input.
    if (!player.OpenText(std::string(reinterpret_cast<const char*>(data), size), "movie", "fuzz")) return 0;
    player.SetViewSize(64, 36);
    player.Play();
    std::vector<uint32_t> pixels(64 * 36, 0);
    // A canvas over the pixel vector: 64x36 with a stride of 64 pixels.
    const Fen::MovieCanvas canvas{pixels.data(), 64, 36, 64};
    // At most 40 steps of 0.25, ending early once playing stops; drawing happens on steps 0, 8,
    // 16, 24 and 32.
    for (int step = 0; step < 40 && player.IsPlaying(); ++step) {
        player.Advance(0.25);
        if (step % 8 == 0) player.Draw(canvas, canvas.Bounds());
        // Every wait's variable is set to "1" on each step, so any wait in any scene can be
        // released.
        for (const auto& scene : player.Document().mScenes)
            for (const auto& event : scene.mEvents)
                if (event.mAction.mKind == Fen::MovieAction::Wait) player.SetVariable(event.mAction.mName, "1");
        // Positions wrap inside the 64x36 view; step 10 gives (30, 70 % 36 = 34).
        player.MouseMove(step * 3 % 64, step * 7 % 36);
        // A click at (10, 10) on steps 0, 5, 10 and so on.
        if (step % 5 == 0) player.MouseDown(10, 10), player.MouseUp(10, 10);
    }
    // A last draw with a rectangle reaching past every edge of the canvas.
    player.Draw(canvas, Fen::MovieRect(-5, -5, 80, 50));
    return 0;
}
