// The German pictures of the layouts: every word drawn into a layout has a German form in
// the slicer's table (and no entry is stale), and each German picture folder matches its
// layout's layers.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/data/LayoutFiles.h"
#include "tools/layoutslicer/Translation.h"

namespace fs = std::filesystem;

namespace {

// The built program folder, given by the build as FEN_BIN_DIR; the picture-folder test reads the
// sliced layouts below its data/gui.
const std::string kBin = FEN_BIN_DIR;

using FenTest::Lower;

// The source drawings (.svg) and the German table lang_de.txt are read from assets/gui, two
// folders above the fixtures folder.
const std::string kGuiSources = std::string(FEN_FIXTURES_DIR) + "/../../assets/gui";

// Joins the text nodes of the element and of all its descendants in document order, so a text
// split over nested elements reads as one string: <text>Start <tspan>game</tspan></text> gives
// "Start game".
std::string AllText(const tinyxml2::XMLElement* e) {
    std::string text;
    for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (n->ToText()) text += n->Value();
        else if (n->ToElement()) text += AllText(n->ToElement());
    }
    return text;
}

// Walks the tree depth first and collects the whole text of each "text" element. It normalizes
// each text with the same Normalize that TableKeys applies to the table lines, so both sides
// compare as equal strings.
void CollectTexts(const tinyxml2::XMLElement* e, std::vector<std::string>& out) {
    if (std::string(e->Name()) == "text") out.push_back(Fen::Translation::Normalize(AllText(e)));
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        CollectTexts(c, out);
}

// Each drawing's texts with words, by drawing name.
std::map<std::string, std::vector<std::string>> LayoutWords() {
    // Keyed by file stem, so "menu.svg" is listed as "menu": the name passed to Translation::Load
    // as the layout and compared with the data/gui folder names.
    std::map<std::string, std::vector<std::string>> words;
    for (const auto& entry : fs::directory_iterator(kGuiSources)) {
        if (entry.path().extension() != ".svg") continue;
        tinyxml2::XMLDocument doc;
        // An unreadable drawing is recorded as a failure, but the other drawings are still
        // checked.
        if (doc.LoadFile(entry.path().string().c_str()) != tinyxml2::XML_SUCCESS) {
            ADD_FAILURE() << "can't read " << entry.path();
            continue;
        }
        std::vector<std::string> texts;
        CollectTexts(doc.RootElement(), texts);
        // The entry is made even when no text has words, so every readable drawing appears, with a
        // possibly empty list.
        auto& list = words[entry.path().stem().string()];
        // Texts for which HasWords is false are dropped and need no German form.
        for (const std::string& t : texts)
            if (Fen::Translation::HasWords(t)) list.push_back(t);
    }
    return words;
}

// The English sides of the table's lines, general ("") or by section.
std::set<std::pair<std::string, std::string>> TableKeys(const std::string& path) {
    // Pairs of (section, English side). A table that cannot be opened gives an empty set.
    std::set<std::pair<std::string, std::string>> keys;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        // Each line is normalized before it is tested, so the keys match the normalized drawing
        // texts.
        line = Fen::Translation::Normalize(line);
        if (line.empty() || line[0] == '#') continue;
        // "[menu]" switches the section to "menu"; lines before any header belong to the general
        // section "". For "Start game = Spiel starten" the key is "Start game", the text before
        // the first " = ". Lines with neither form are ignored.
        if (line.front() == '[' && line.back() == ']') section = line.substr(1, line.size() - 2);
        else if (line.find(" = ") != std::string::npos) keys.insert({section, line.substr(0, line.find(" = "))});
    }
    return keys;
}

// Loads the table once per drawing with that drawing's section; each word must be found, and
// afterwards each table key must have served some word.
TEST(DataLintTest, EveryWordOfTheLayoutsHasAGermanForm) {
    const std::string table = kGuiSources + "/lang_de.txt";
    auto keys = TableKeys(table);
    std::vector<std::string> problems;
    std::set<std::pair<std::string, std::string>> used;
    size_t texts = 0;
    for (const auto& [layout, words] : LayoutWords()) {
        Fen::Translation translation;
        std::vector<std::string> errors;
        // If the table does not load for a layout, its errors are reported and that layout's words
        // are skipped.
        if (!translation.Load(table, layout, errors)) {
            for (const std::string& e : errors) problems.push_back(e);
            continue;
        }
        for (const std::string& w : words) {
            ++texts;
            if (!translation.Find(w)) problems.push_back(layout + ".svg: no German for \"" + w + "\"");
            // Marks the line that serves the word: the section's own line if the layout's section
            // has the key, else the general one. A general line that every drawing overrides with
            // a section line therefore stays unused and is reported.
            used.insert(keys.count({layout, w}) ? std::make_pair(layout, w) : std::make_pair(std::string(), w));
        }
    }
    // Any key no word marked is reported as stale, with its section named unless it is general.
    for (const auto& key : keys)
        if (!used.count(key))
            problems.push_back("lang_de.txt: no drawing says \"" + key.second + "\"" +
                               (key.first.empty() ? "" : " in [" + key.first + "]"));
    // Over 400 texts overall, so a wrong or empty source folder cannot pass with no words checked.
    EXPECT_GT(texts, 400u);
    std::string report;
    // All problems go into one message, so a single failure lists every one.
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << report;
}

// Every German picture folder (data/gui/LAYOUT/de/) lists layers of its English layout only,
// at the same depth, each with a picture that loads, and holds no other files; every layout
// whose drawing has words that read differently in German has one.
TEST(DataLintTest, EveryGermanPictureFolderMatchesItsLayout) {
    // The folders of the built layouts, one per layout.
    fs::path gui = kBin + "/data/gui";
    ASSERT_TRUE(fs::is_directory(gui));
    // Maps each layer name to its numbers. A missing file gives an empty map, and a name written
    // twice keeps its last line's numbers.
    auto readLayers = [](const fs::path& file) {
        std::map<std::string, std::vector<int>> layers;
        for (const FenTest::LayoutLine& layer : FenTest::ReadLayersIni(file.string()))
            layers[layer.mName] = layer.mNumbers;
        return layers;
    };
    std::vector<std::string> problems;
    std::set<std::string> withGerman;
    for (const auto& entry : fs::directory_iterator(gui)) {
        fs::path de = entry.path() / "de";
        // Only layout folders that have a de subfolder are checked.
        if (!entry.is_directory() || !fs::is_directory(de)) continue;
        std::string layout = entry.path().filename().string();
        // Remembered for the check below that every layout with differing German words has such a
        // folder.
        withGerman.insert(layout);
        auto english = readLayers(entry.path() / "layers.ini");
        auto german = readLayers(de / "layers.ini");
        // An empty German list is reported. No layer is then compared, and every file in de/
        // except layers.ini is reported as belonging to no layer.
        if (german.empty()) problems.push_back(layout + "/de: no layers.ini or no layer in it");
        // The files a de/ folder may hold: layers.ini and, for each listed layer, its lower-cased
        // name with ".png".
        std::set<std::string> files = {"layers.ini"};
        for (const auto& [name, numbers] : german) {
            files.insert(Lower(name) + ".png");
            auto it = english.find(name);
            if (it == english.end()) {
                problems.push_back(layout + "/de: \"" + name + "\" is no layer of the layout");
                continue;
            }
            // Both lines need exactly seven numbers, and the seventh (index 6), taken here as the
            // depth, must be equal.
            if (numbers.size() != 7 || it->second.size() != 7 || numbers[6] != it->second[6])
                problems.push_back(layout + "/de: \"" + name + "\" is not at the English layer's depth");
            // The picture is looked up under the lower-cased layer name without an extension.
            std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile((de / Lower(name)).string(), false));
            if (!image) problems.push_back(layout + "/de: no picture for \"" + name + "\"");
        }
        // Walks subfolders too. Any regular file whose path relative to de/, with forward slashes,
        // is not allowed is reported, e.g. "Title.png" when only "title.png" is listed, or
        // anything inside a subfolder.
        for (const auto& file : fs::recursive_directory_iterator(de))
            if (file.is_regular_file() && !files.count(fs::relative(file.path(), de).generic_string()))
                problems.push_back(layout + "/de: " + fs::relative(file.path(), de).generic_string() +
                                   " belongs to no layer");
    }
    // One Translation is reused, loaded again for each layout's section.
    Fen::Translation translation;
    for (const auto& [layout, words] : LayoutWords()) {
        // Drawings whose name starts with '_' need no German pictures.
        if (layout[0] == '_') continue;
        std::vector<std::string> errors;
        // The result of Load is not checked here; the first test reports tables that fail to load.
        translation.Load(kGuiSources + "/lang_de.txt", layout, errors);
        bool differs = false;
        for (const std::string& w : words) {
            const Fen::TranslatedText* t = translation.Find(w);
            // A word counts only if it has a German form whose text differs from the English;
            // words with no form do not count.
            differs = differs || (t && t->mText != w);
        }
        if (differs && !withGerman.count(layout)) problems.push_back(layout + ": German words but no de/ pictures");
    }
    EXPECT_FALSE(withGerman.empty());
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << report;
}

// The game run from main.pak alone reads exactly what it reads from the loose data/ folder:
// every file is in the archive with the same bytes, and the archive holds nothing else.

} // namespace
