/*
 * Drives the movie player without a window in fixed 0.01 s steps, with Host standing in for the
 * game. Host logs each command with the current time and scene, schedules the answer to "next" and
 * notes "end". Run owns the clock in host.time, answers "next" when it is due and takes pictures
 * on a schedule. It stops at "end", when the player stops, or at 600 s.
 */
#include "tools/moviemaker/MovieFrames.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "platform/movie/MoviePlayer.h"

namespace Fen {

namespace {

constexpr double kStep = 0.01;
constexpr double kLongest = 600;  // a movie that never ends is cut here

bool Decode(const std::vector<uint8_t>& bytes, const std::string& fileName, MovieImage& out,
            std::string& error) {
    size_t dot = fileName.find_last_of('.');
    // DecodeImage gets the extension with its dot, or "" when the name has none.
    std::unique_ptr<MemoryImage> img(DecodeImage(bytes.data(), bytes.size(),
                                                 dot == std::string::npos ? "" : fileName.substr(dot),
                                                 &error));
    if (!img) return false;
    out.mWidth = img->GetWidth();
    out.mHeight = img->GetHeight();
    // Width times height pixels are copied into the MovieImage before the decoded image is freed
    // on return.
    out.mPixels.assign(img->GetBits(), img->GetBits() + size_t(out.mWidth) * size_t(out.mHeight));
    return true;
}

struct Host : MovieListener {
    void OnMovieCommand(const std::string& command, const std::string& argument) override {
        char line[256];
        std::snprintf(line, sizeof line, "%7.2f s  scene %d  %s %s\n", time, scene, command.c_str(),
                      argument.c_str());
        report += line;
        // The answer is only scheduled here; Run sets myPlay once the clock reaches answerAt.
        if (command == "next") answerAt = time + hold;
        if (command == "end") ended = true;
    }
    void OnMovieInvalidate(const MovieRect*) override {}
    double time = 0, hold = 0, answerAt = -1;
    int scene = 0;
    bool ended = false;
    std::string report;
};

} // namespace

bool MovieFrames::Run(const std::string& moviePath, const std::string& outDir, double every,
                      double hold, std::string& report) {
    MoviePlayer player;
    Host host;
    host.hold = hold;
    player.SetListener(&host);
    player.SetDecoder(Decode);
    // Player log lines go into the same report, so they sit among the commands in the order they
    // happen.
    player.SetLogSink([&](const std::string& line) { host.report += line + "\n"; });
    bool opened = player.Open(moviePath);
    if (!opened || !player.Play()) {
        report = host.report;
        return false;
    }
    const MovieDocument& doc = player.Document();
    MemoryImage frame(doc.mWidth, doc.mHeight);
    if (every > 0) std::filesystem::create_directories(outDir);
    int shots = 0;
    double nextShot = 0;
    while (!host.ended && player.IsPlaying() && host.time < kLongest) {
        // The answer lands on the first step whose start time is at or past time + hold.
        if (host.answerAt >= 0 && host.time >= host.answerAt) {
            player.SetVariable("myPlay", "1");
            host.answerAt = -1;
        }
        // Read before Advance, so commands raised during this step carry the scene and the time
        // the step started from; the clock moves only afterwards.
        host.scene = player.SceneIndex();
        player.Advance(kStep);
        host.time += kStep;
        // The 1e-9 slack absorbs rounding from adding 0.01 again and again. nextShot starts at 0,
        // so the first picture follows the first step; with every = 0.5 the next waits until time
        // reaches 0.5.
        if (every > 0 && host.time + 1e-9 >= nextShot) {
            // Each picture starts from opaque black, so areas the movie leaves undrawn show black
            // rather than the previous picture.
            frame.Clear(0xFF000000);
            player.Draw(MovieCanvas{frame.GetBits(), frame.GetWidth(), frame.GetHeight(), frame.GetWidth()},
                        MovieRect(0, 0, frame.GetWidth(), frame.GetHeight()));
            frame.BitsChanged();
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%04d.png", shots++);
            WritePng(frame, outDir + name);
            nextShot += every;
        }
    }
    char line[128];
    std::snprintf(line, sizeof line, "%7.2f s  %s (each subtitle held %.1f s)\n", host.time,
                  host.ended ? "end" : "stopped without \"end\"", hold);
    report = host.report + line;
    // Returns true even when the 600 s limit cut the movie; the last report line tells whether
    // "end" came.
    return true;
}

} // namespace Fen
