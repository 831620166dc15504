// The built movies played through as the game plays them: every picture loads, the
// subtitles come in order and have their texts, every sound tag exists, the movie ends
// by itself, and with the game's subtitle timing it lasts 40 to 90 seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"
#include "framework/files/IniTable.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/movie/MoviePlayer.h"

namespace {

namespace fs = std::filesystem;

// The built program folder, where data/ and the built movies in res/ are read.
const std::string kBin = FEN_BIN_DIR;

// Returns the whole file; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The decoder the player calls for each picture. It picks the format by the extension of the
// picture's file name and copies width × height elements from the image's bits into the movie
// image.
bool Decode(const std::vector<uint8_t>& bytes, const std::string& fileName, Fen::MovieImage& out,
            std::string& error) {
    std::unique_ptr<Fen::MemoryImage> img(
        Fen::DecodeImage(bytes.data(), bytes.size(), fs::path(fileName).extension().string(), &error));
    if (!img) return false;
    out.mWidth = img->GetWidth();
    out.mHeight = img->GetHeight();
    out.mPixels.assign(img->GetBits(), img->GetBits() + size_t(out.mWidth) * size_t(out.mHeight));
    return true;
}

// Plays the movie the way the movie board does: a subtitle stays for its time, then
// "myPlay" is set.
struct Board : Fen::MovieListener {
    // For "next N" it records N and needs the text "[Movie] NAME.textN", e.g. start.text3. The
    // subtitle then stays perString + perChar × length seconds; with 1 and 0.1, a 20-character
    // text stays 3 seconds.
    void OnMovieCommand(const std::string& command, const std::string& argument) override {
        if (command == "next") {
            int n = std::atoi(argument.c_str());
            numbers.push_back(n);
            std::wstring text;
            std::string key = name + ".text" + std::to_string(n);
            if (!lang.TryGetValue(L"Movie", std::wstring(key.begin(), key.end()), text) || text.empty() ||
                text == L"???")
                problems.push_back("no text for [Movie] " + key);
            subtitle = perString + perChar * double(text.size());
        } else if (command == "sound") {
            // A sound tag must have a non-empty value in game.ini's [sounds].
            if (gameIni.GetString("sounds", argument).empty())
                problems.push_back("sound tag \"" + argument + "\" is not in game.ini [sounds]");
        } else if (command == "end") {
            ended = true;
        } else {
            // Any command other than next, sound and end is a problem.
            problems.push_back("unknown command \"" + command + "\"");
        }
    }
    // Nothing is drawn, so invalidations are ignored.
    void OnMovieInvalidate(const Fen::MovieRect*) override {}

    std::string name;
    Fen::IniDocument lang;
    Fen::IniTable gameIni;
    // Defaults only; the test replaces both from game.ini.
    double perString = 1, perChar = 0.1;
    double subtitle = 0;  // time left of the subtitle shown, 0 when none
    std::vector<int> numbers;
    std::vector<std::string> problems;
    bool ended = false;
};

// The parameter is the movie's name, used for its file and its text keys.
class MovieDataTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MovieDataTest, PlaysThroughWithItsSubtitlesAndSounds) {
    Board board;
    board.name = GetParam();
    std::string lang = ReadBytes(kBin + "/data/lang.ini");
    board.lang.LoadFromBytes(reinterpret_cast<const uint8_t*>(lang.data()), lang.size(), true);
    std::string ini = ReadBytes(kBin + "/data/game.ini");
    board.gameIni.LoadFromBytes(ini.data(), ini.size());
    // The same timing settings the game reads, with the same fallbacks as the fields.
    board.perString = board.gameIni.GetFloat("Game", "TimePerStringAdd", 1.0f);
    board.perChar = board.gameIni.GetFloat("Game", "TimePerChar", 0.1f);

    Fen::MoviePlayer player;
    std::vector<std::string> log;
    player.SetListener(&board);
    // The decoder must be set before Open, since opening the file needs it.
    player.SetDecoder(Decode);
    player.SetLogSink([&](const std::string& line) { log.push_back(line); });
    const std::string path = kBin + "/res/" + board.name + ".dat";
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing: build the target fen_movies";
    ASSERT_TRUE(player.Open(path));
    EXPECT_TRUE(log.empty()) << log[0];
    EXPECT_EQ(player.Document().mWidth, 1024);
    EXPECT_EQ(player.Document().mHeight, 576);
    ASSERT_TRUE(player.Play());

    double seconds = 0;
    // Steps in 10 ms ticks. The 300-second cap ends a movie that never sends "end" or stops
    // playing.
    while (!board.ended && player.IsPlaying() && seconds < 300) {
        // The subtitle counts down only while one is shown; when it reaches zero, myPlay is set to
        // 1 so the movie goes on past its wait.
        if (board.subtitle > 0 && (board.subtitle -= 0.01) <= 0) {
            board.subtitle = 0;
            player.SetVariable("myPlay", "1");
        }
        player.Advance(0.01);
        seconds += 0.01;
    }
    EXPECT_TRUE(board.ended) << "the movie must send \"end\"";
    // Exactly the subtitles 1 to 8, in that order and each once.
    EXPECT_EQ(board.numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (const std::string& p : board.problems) ADD_FAILURE() << p;
    // With the game's timing, the movie must end between 40 and 90 seconds.
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 90.0);
}

// Runs the same playthrough for the start and end movies.
INSTANTIATE_TEST_SUITE_P(Movies, MovieDataTest, ::testing::Values("start", "end"));

} // namespace
