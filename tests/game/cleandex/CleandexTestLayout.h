#pragma once
// A small Cleandex layout for the tests: the list's first row, the scroll parts, the
// fields, the back button and tooltip box, the fact dialog, and the pictures of the
// kinds "soda_can", "food_tin" (tag can) and "doll" (tag toy) with their silhouettes.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {

// Row pictures: name plates 120 x 20 at (20, 100), lit 124 x 24 at (18, 98); number
// plates 30 x 20 at (150, 100). Together 24 high: rows are 25 apart.
constexpr int kRowTop = 98;
constexpr int kRowStep = 25;

inline void WriteCleandexLayout(const std::filesystem::path& folder) {
    std::vector<TestLayer> layers = {
        {"background", 0, 0, 40, 40},
        {"line/item_in", 20, 100, 120, 20},
        {"line/item_ac", 18, 98, 124, 24},
        {"line/number_in", 150, 100, 30, 20},
        {"line/number_ac", 150, 100, 30, 20},
        {"scroll/scrollline", 200, 100, 6, 200},
        {"scroll/scroll", 196, 100, 14, 20},
        {"buttons/tooltip/tooltip", 600, 700, 100, 30},
        {"placeholders/name", 300, 100, 200, 30},
        {"placeholders/discovered", 300, 140, 80, 20},
        {"placeholders/discovered_money", 400, 140, 80, 20},
        {"placeholders/collected", 300, 170, 80, 20},
        {"placeholders/collected_money", 400, 170, 80, 20},
        {"placeholders/cleanbucks", 300, 200, 80, 20},
        {"placeholders/facts_unlocked", 300, 230, 120, 20},
        {"placeholders/facts", 300, 300, 300, 100},
        {"placeholders/items_progress_full", 300, 420, 100, 10},
        {"placeholders/more_info", 500, 410, 80, 20},
        {"total", 800, 20, 80, 20},
        {"greenbucks", 900, 20, 80, 20},
        {"items/can/soda_can", 600, 100, 30, 30},
        {"items/can/soda_can_copy", 600, 100, 30, 30},
        {"items/can/food_tin", 640, 100, 30, 30},
        {"items/can/food_tin_copy", 640, 100, 30, 30},
        {"items/toy/doll", 600, 100, 30, 30},
        {"items/toy/Doll_copy", 600, 100, 30, 30},  // drawn with a capital: names match in lower case
        {"facts/_black", 181, 138, 100, 100},
        {"facts/_back", 210, 162, 80, 80},
        {"facts/text", 232, 240, 60, 40},
    };
    for (int k = 1; k <= 8; ++k) {
        std::string base = "facts/buttons/" + std::to_string(k) + "/" + std::to_string(k) + "_";
        for (const char* state : {"in", "ac", "un"}) layers.push_back({base + state, 300 + 40 * k, 555, 20, 20});
    }
    for (auto [name, x, y] : {std::tuple<const char*, int, int>{"buttons/back/back", 10, 700},
                              {"scroll/arrow_up", 190, 70},
                              {"scroll/arrow_down", 190, 310},
                              {"facts/buttons/close/close", 776, 152}}) {
        auto pair = ButtonLayers(name, x, y);
        layers.insert(layers.end(), pair.begin(), pair.end());
    }
    WriteTestLayout(folder, layers);
}

} // namespace FenTest
