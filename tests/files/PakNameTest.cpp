/*
 * Checks NormalizePakName, which makes the lookup key for archive names. It upper-cases the name,
 * turns slashes into backslashes and merges runs of separators. A whole ".." component removes the
 * component before it. An absolute path inside the working folder loses that prefix, and the
 * result is cut to 255 characters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/files/PakName.h"

namespace {

TEST(PakNameTest, NormalisesSeparatorsCaseAndParentSteps) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"data/images/Water.ANM", "DATA\\IMAGES\\WATER.ANM"},
        {"DATA\\IMAGES\\water.anm", "DATA\\IMAGES\\WATER.ANM"},
        {"data\\\\images\\water.anm", "DATA\\IMAGES\\WATER.ANM"},
        {"data//images/\\water.anm", "DATA\\IMAGES\\WATER.ANM"},
        {"data\\images\\..\\game.ini", "DATA\\GAME.INI"},
        {"images\\..\\x", "X"},
        {"a\\b\\..\\..\\c", "C"},
        {"a\\b\\..\\\\c", "A\\C"},
        // A leading separator or dot component is kept, so such names miss stored entries.
        {"\\data\\x", "\\DATA\\X"},
        {".\\data\\x", ".\\DATA\\X"},
        {"data\\.\\x", "DATA\\.\\X"},
        // ".." only counts as a whole component.
        {"data\\..x", "DATA\\..X"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Fen::NormalizePakName(c.name), c.key) << c.name;
}

TEST(PakNameTest, AbsolutePathIntoWorkingFolderLosesThePrefix) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(Fen::NormalizePakName(std::string(cwd) + "/data/game.ini"), "DATA\\GAME.INI");
    // A path outside the working folder keeps its prefix and becomes a key with a leading
    // backslash.
    EXPECT_EQ(Fen::NormalizePakName("/elsewhere/data/game.ini"), "\\ELSEWHERE\\DATA\\GAME.INI");
}

TEST(PakNameTest, ResultIsCutTo255Characters) {
    // A 300-character name is cut to 255.
    EXPECT_EQ(Fen::NormalizePakName(std::string(300, 'a')).size(), 255u);
}

} // namespace
