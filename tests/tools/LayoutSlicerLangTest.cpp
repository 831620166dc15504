// layoutslicer --lang: a layout drawn a second time with the words of a table; only the
// layers whose pictures then differ land in the language's folder, with their own places.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using FenTest::ReadFile;
using FenTest::WriteFile;

struct SliceRun {
    int status = -1;
    std::string err;
};

SliceRun Slice(const std::string& args) {
    // The scratch folder is per process, so a fixed file name does not clash with tests running
    // side by side.
    const std::string errFile = ::testing::TempDir() + "fen_slicer_stderr";
    int status = std::system((std::string(FEN_LAYOUTSLICER) + " " + args + " 2>'" + errFile + "'").c_str());
    SliceRun r;
    // The exit code, or -1 when the slicer did not end normally.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadFile(errFile);
    std::remove(errFile.c_str());
    return r;
}

// Five layers and one button. Only title and the button hold words the table translates: plain has
// no text, "OK" stays "OK", "42" is a figure, and "Stays   here" has an entry only for another
// drawing.
const char* const kDrawing =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\">\n"
    "<g data-layer=\"title\"><rect x=\"0\" y=\"0\" width=\"120\" height=\"30\" fill=\"#123456\"/>"
    "<text x=\"60\" y=\"21\" text-anchor=\"middle\" style=\"font-size:14px\" fill=\"#ffffff\">Back</text></g>\n"
    "<g data-layer=\"plain\"><rect x=\"0\" y=\"40\" width=\"50\" height=\"20\" fill=\"#ff0000\"/></g>\n"
    "<g data-layer=\"same\"><text x=\"10\" y=\"100\" style=\"font-size:14px\">OK</text></g>\n"
    "<g data-layer=\"figure\"><text x=\"60\" y=\"100\" style=\"font-size:14px\">42</text></g>\n"
    "<g data-layer=\"note\"><text x=\"120\" y=\"100\" style=\"font-size:14px\">Stays   here</text></g>\n"
    "<g data-button=\"go\"><text x=\"150\" y=\"20\" style=\"font-size:14px\">Go</text></g>\n"
    "</svg>\n";

class LayoutSlicerLangTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / "layoutslicer_lang_test";
        // Clears anything left by an earlier test in this process before the drawing is written.
        fs::remove_all(mDir);
        WriteFile((mDir / "screen.svg").string(), kDrawing);
    }
    void TearDown() override { fs::remove_all(mDir); }
    fs::path mDir;
};

TEST_F(LayoutSlicerLangTest, OnlyLayersWithOtherWordsGetPicturesOfTheirOwn) {
    // "Stays here" has an entry for another drawing only; "Go" one of this drawing's own.
    WriteFile((mDir / "table.txt").string(),
              "# words\nBack = Zurück\nOK = OK\nGo = Gehen\n"
              "[other]\nStays here = Bleibt\n[screen]\nGo = Los [20px]\n");
    fs::path out = mDir / "out";
    SliceRun r = Slice("--lang de '" + (mDir / "table.txt").string() + "' '" + (mDir / "screen.svg").string() +
                       "' '" + out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The spaces in "Stays   here" are matched as one, and an entry under another drawing's
    // section does not count, so a warning is given.
    EXPECT_NE(r.err.find("no de text for \"Stays here\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("42"), std::string::npos) << "a figure needs no translation: " << r.err;

    // The English layout is whole; the German folder holds what differs, in drawing order.
    EXPECT_NE(ReadFile((out / "layers.ini").string()).find("note = "), std::string::npos);
    std::string german = ReadFile((out / "de" / "layers.ini").string());
    // The German layers.ini starts with the title line and then go_in, in drawing order. The
    // button gives the two layers go_in and go_ac.
    EXPECT_EQ(german.find("title = 0 0 0 0 0 0 0\r\ngo_in = "), 0u) << german;
    EXPECT_NE(german.find("\r\ngo_ac = "), std::string::npos) << german;
    // No layer whose picture stays the same may appear in the German layout, not even by name.
    for (const char* absent : {"plain", "same", "figure", "note"})
        EXPECT_EQ(german.find(absent), std::string::npos) << absent << " has no other words: " << german;
    for (const char* name : {"title", "go_in", "go_ac"})
        EXPECT_TRUE(fs::exists(out / "de" / (std::string(name) + ".png"))) << name;
    EXPECT_FALSE(fs::exists(out / "de" / "plain.png"));

    // The layout's own entry wins, at its font size: taller letters than the English "Go".
    std::unique_ptr<Fen::MemoryImage> en(Fen::LoadImageFile((out / "go_in").string(), false));
    std::unique_ptr<Fen::MemoryImage> de(Fen::LoadImageFile((out / "de" / "go_in").string(), false));
    ASSERT_TRUE(en && de);
    EXPECT_GT(de->GetHeight(), en->GetHeight());

    // Slicing again empties the layout folder first: nothing of an older German run stays.
    WriteFile((mDir / "table.txt").string(), "Back = Back\nOK = OK\nGo = Go\nStays here = Stays here\n");
    r = Slice("--lang de '" + (mDir / "table.txt").string() + "' '" + (mDir / "screen.svg").string() + "' '" +
              out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The de folder from the first run is gone, which shows the output folder is emptied before
    // slicing.
    EXPECT_FALSE(fs::exists(out / "de"));
}

TEST_F(LayoutSlicerLangTest, ABrokenTableStopsTheSlicing) {
    struct Case {
        const char* table;
        const char* said;
    };
    const Case cases[] = {
        {"Back Zurück\n", "not \"English = German\""},
        {"Back = Zurück [0px]\n", "bad font size"},
    };
    for (const Case& c : cases) {
        WriteFile((mDir / "table.txt").string(), c.table);
        SliceRun r = Slice("--lang de '" + (mDir / "table.txt").string() + "' '" + (mDir / "screen.svg").string() +
                           "' '" + (mDir / "out").string() + "'");
        EXPECT_EQ(r.status, 1) << c.table;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    SliceRun missing = Slice("--lang de '" + (mDir / "none.txt").string() + "' '" + (mDir / "screen.svg").string() +
                             "' '" + (mDir / "out").string() + "'");
    EXPECT_EQ(missing.status, 1);
    // A table that cannot be read also stops the slicing with status 1.
    EXPECT_NE(missing.err.find("can't read the translation table"), std::string::npos) << missing.err;
}

} // namespace
