// Includes follow the declared dependencies: platform -> framework -> game, and inside the
// game app -> screens -> services. The checker itself is tried on a small tree with one
// violation of each kind planted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layering/IncludeLayers.h"

namespace FenTest {
namespace {

// The root is taken two folders above FEN_FIXTURES_DIR, and the product folders are looked up
// below it.
const std::string kRoot = std::string(FEN_FIXTURES_DIR) + "/../..";
const std::vector<std::string> kProduct = {"platform", "framework", "src"};

// Keeps only the messages, so the planted test can compare the whole list, order included, in one
// EXPECT_EQ.
std::vector<std::string> Messages(const std::vector<LayerViolation>& violations) {
    std::vector<std::string> out;
    for (const LayerViolation& v : violations) out.push_back(v.message);
    return out;
}

TEST(IncludeLayers, TheProductFollowsItsDeclaredDependencies) {
    IncludeLayers layers(kRoot, kProduct);
    // Each violation is its own failure, so one run lists them all.
    for (const LayerViolation& v : layers.Check()) ADD_FAILURE() << v.message;
}

TEST(IncludeLayers, TheDeclaredDependenciesPointOneWay) {
    IncludeLayers layers(kRoot, kProduct);
    // at() throws when fen_game_app was never read, so this first confirms that fen_module lines
    // were parsed.
    ASSERT_EQ(layers.Folders().at("fen_game_app"), "src/app");
    struct Case {
        const char* from;
        const char* to;
        bool reachable;
    };
    // Most pairs are given both ways: a true edge with a false reverse shows the dependency points
    // one way only.
    const Case cases[] = {
        {"fen_game_app", "fen_game_menu", true},   {"fen_game_menu", "fen_game_app", false},
        {"fen_game_menu", "fen_game_ui", true},    {"fen_game_ui", "fen_game_menu", false},
        {"fen_game_world", "fen_game_play", false}, {"fen_game_util", "fen_game_world", false},
        {"fen_game_ui", "fen_platform", true},     {"fen_platform", "fen_files", false},
        {"fen_graphics", "fen_resources", false},  {"fen_resources", "fen_graphics", true},
    };
    // Reachable returns a set, so count is 0 or 1.
    for (const Case& c : cases)
        EXPECT_EQ(layers.Reachable(c.from).count(c.to) == 1, c.reachable) << c.from << " -> " << c.to;
}

TEST(IncludeLayers, APlantedViolationIsNamedWithItsFileAndInclude) {
    // A small tree with the same product folder names. The expected messages follow the folder
    // order platform, framework, src, then the sorted paths inside each folder.
    IncludeLayers layers(std::string(FEN_FIXTURES_DIR) + "/layering", kProduct);
    EXPECT_EQ(layers.OwnerOf("framework/high/High.h"), "fen_high");
    EXPECT_EQ(Messages(layers.Check()),
              (std::vector<std::string>{
                  "platform/Bad.h:2: includes \"framework/low/Low.h\" of fen_low, which fen_platform "
                  "does not depend on",
                  "framework/low/Low.h:3: includes \"framework/high/High.h\" of fen_high, which fen_low "
                  "does not depend on",
                  "src/app/App.cpp:3: includes \"tests/support/Anything.h\", which belongs to no library "
                  "fen_game_app may use",
                  "src/ui/Ui.h:2: includes \"src/app/App.h\" of fen_game_app, which fen_game_ui does not "
                  "depend on",
              }));
}

} // namespace
} // namespace FenTest
