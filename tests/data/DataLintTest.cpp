// The data lint: everything the game's code asks for by name (files, layout layers, resource
// ids, texts, sound tags, playlists) must be in the built data. The list lives in
// expected_data.txt beside this file; a failure names every missing piece.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/files/IniDocument.h"
#include "framework/files/IniTable.h"
#include "framework/files/PakInterface.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "tests/data/CampaignPlay.h"
#include "tests/data/LayoutFiles.h"
#include "tests/data/RewardData.h"
#include "tests/data/WorldData.h"

namespace fs = std::filesystem;

namespace {

// Every path the built-data checks use is joined onto this folder with "/"; the planted-fault
// tests pass a temporary root of their own instead.
const std::string kBin = FEN_BIN_DIR;

using FenTest::Lower;

// Reads the whole file in binary mode, so there is no newline translation and UTF-16 bytes come
// through as they are. It returns false only when the file cannot be opened, and then `out` keeps
// whatever it held before.
bool ReadBytes(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Widens byte by byte with no decoding, so one char becomes one wchar_t. A requirement word
// therefore matches an IniDocument key only as far as both use single-byte characters.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The built data, read once and asked by the requirement kinds of expected_data.txt.
class BuiltData {
public:
    // Reads game.ini, lang.ini and resources.xml once for all requirement lines. A file that does
    // not read leaves its member empty instead of failing here, so each later lookup in it reports
    // its own missing piece.
    BuiltData() {
        std::string bytes;
        if (ReadBytes(kBin + "/data/game.ini", bytes)) {
            // game.ini is loaded twice: the IniDocument answers the wide [sounds] lookups, and the
            // IniTable answers the [Music] lists. The last flag differs from the one lang.ini
            // gets, and lang.ini must be UTF-16 LE.
            mGameIni.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false);
            mGameTable.LoadFromBytes(bytes.data(), bytes.size());
        }
        if (ReadBytes(kBin + "/data/lang.ini", bytes)) {
            // The mark is checked on the raw bytes before parsing. Casting to uint8_t keeps a
            // signed char from comparing unequal to 0xFF. A file shorter than two bytes counts as
            // having no mark.
            mLangHasMark = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE;
            mLang.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
        }
        // Only success is recorded; when it is false, ResourceProblem answers every resource line
        // with "resources.xml does not read".
        mManifestRead = mManifest.LoadFile((kBin + "/data/properties/resources.xml").c_str()) ==
                        tinyxml2::XML_SUCCESS;
    }

    // Checked once by the main test, apart from the requirement lines.
    bool LangHasByteOrderMark() const { return mLangHasMark; }

    // The problems of one requirement line ("" when it holds).
    std::vector<std::string> Check(const std::string& kind, const std::vector<std::string>& args) {
        // Collects one message per missing piece. `need` adds a single "too few words" message and
        // returns false, and each branch that uses it then returns with only that message.
        std::vector<std::string> missing;
        auto need = [&](size_t n) {
            if (args.size() < n) missing.push_back(kind + ": too few words");
            return args.size() >= n;
        };
        // Each word is a path below kBin; only a regular file counts, so a folder of that name is
        // reported.
        if (kind == "file") {
            for (const std::string& f : args)
                if (!fs::is_regular_file(kBin + "/" + f)) missing.push_back("file \"" + f + "\"");
        } else if (kind == "image") {
            // Each word is a picture path below kBin that must decode to a non-empty image.
            for (const std::string& f : args)
                if (!ImageExists(f)) missing.push_back("image \"" + f + "\"");
        } else if (kind == "layer" || kind == "button") {
            // args[0] is the layout folder and the other words are layer names. A button word
            // stands for two layers, so "ok" must exist as both "ok_in" and "ok_ac".
            if (!need(2)) return missing;
            for (size_t i = 1; i < args.size(); ++i) {
                std::vector<std::string> names = {args[i]};
                if (kind == "button") names = {args[i] + "_in", args[i] + "_ac"};
                for (const std::string& n : names)
                    if (!HasLayer(args[0], n)) missing.push_back("layer \"" + n + "\" of \"" + args[0] + "\"");
            }
        } else if (kind == "resource") {
            // args[0] is the resources.xml group id and each further word is an id inside that
            // group.
            if (!need(2)) return missing;
            for (size_t i = 1; i < args.size(); ++i) {
                std::string why = ResourceProblem(args[0], args[i]);
                if (!why.empty()) missing.push_back("resource " + args[0] + "/" + args[i] + ": " + why);
            }
        } else if (kind == "lang") {
            if (!need(2)) return missing;
            for (size_t i = 1; i < args.size(); ++i) {
                std::wstring value;
                if (!mLang.TryGetValue(Wide(args[0]), Wide(args[i]), value) || value.empty() || value == L"???")
                    missing.push_back("lang.ini [" + args[0] + "] " + args[i]);
            }
        } else if (kind == "ini") {
            // The words are the file, the section and at least one key. A file that does not read
            // leaves the table empty, so every key is reported; a key whose value is empty is
            // reported as well.
            if (!need(3)) return missing;
            Fen::IniTable table;
            std::string bytes;
            if (ReadBytes(kBin + "/" + args[0], bytes)) table.LoadFromBytes(bytes.data(), bytes.size());
            for (size_t i = 2; i < args.size(); ++i)
                if (table.GetString(args[1], args[i]).empty())
                    missing.push_back(args[0] + " [" + args[1] + "] " + args[i]);
        } else if (kind == "sound") {
            // Each word is a tag in game.ini [sounds]. A tag that is absent or empty is reported
            // once, and `continue` skips its file checks.
            for (const std::string& tag : args) {
                std::wstring value;
                if (!mGameIni.TryGetValue(L"sounds", Wide(tag), value) || value.empty()) {
                    missing.push_back("sound tag \"" + tag + "\" in game.ini [sounds]");
                    continue;
                }
                // The value is narrowed back char by char and split on commas. For example
                // "a.ogg,b.ogg" checks data/sound/a.ogg and data/sound/b.ogg, while "a,,b" checks
                // the folder data/sound/ itself, which is not a regular file and is reported.
                std::stringstream files(std::string(value.begin(), value.end()));
                std::string file;
                while (std::getline(files, file, ','))
                    if (!fs::is_regular_file(kBin + "/data/sound/" + file))
                        missing.push_back("sound file \"data/sound/" + file + "\" of tag \"" + tag + "\"");
            }
        } else if (kind == "playlist") {
            // Every file of MusicList is checked on each playlist line, even one with no words. A
            // playlist entry must be "rand", "play_first_once" or an index into that list; with 3
            // tracks, "2" fits and "3" is reported.
            std::vector<std::string> tracks = mGameTable.GetList("Music", "MusicList");
            for (const std::string& t : tracks)
                if (!fs::is_regular_file(kBin + "/data/music/" + t)) missing.push_back("music file \"data/music/" + t + "\"");
            for (const std::string& name : args) {
                std::vector<std::string> ids = mGameTable.GetList("Music", name);
                if (ids.empty()) missing.push_back("playlist \"" + name + "\" in game.ini [Music]");
                for (const std::string& id : ids)
                    if (id != "rand" && id != "play_first_once" && (std::atoi(id.c_str()) < 0 || size_t(std::atoi(id.c_str())) >= tracks.size()))
                        missing.push_back("track " + id + " of playlist \"" + name + "\"");
            }
        } else if (kind == "campaign") {
            // args[0] is the levels ini path, and the words after it are passed on to
            // CampaignProblems unchanged.
            if (!need(1)) return missing;
            std::vector<std::string> found =
                FenTest::CampaignProblems(kBin, args[0], std::vector<std::string>(args.begin() + 1, args.end()));
            missing.insert(missing.end(), found.begin(), found.end());
        } else if (kind == "campaignplay") {
            // Takes no words; any words given on the line are ignored.
            std::vector<std::string> found = FenTest::CampaignPlayProblems(kBin);
            missing.insert(missing.end(), found.begin(), found.end());
        } else if (kind == "equipment") {
            // Each word is one equipment table file, checked on its own.
            for (const std::string& file : args) {
                std::vector<std::string> found = FenTest::EquipmentTableProblems(kBin, file);
                missing.insert(missing.end(), found.begin(), found.end());
            }
        } else if (kind == "anim" || kind == "blocks" || kind == "level" || kind == "lights") {
            // One of four per-name checks, chosen by kind; each name's problems are appended in
            // the order of the words.
            for (const std::string& name : args) {
                std::vector<std::string> found =
                    kind == "anim"     ? FenTest::AnimProblems(kBin, name)
                    : kind == "blocks" ? FenTest::BlockProblems(kBin, name)
                    : kind == "level"  ? FenTest::LevelProblems(kBin, name)
                                       : FenTest::LightProblems(kBin, name);
                missing.insert(missing.end(), found.begin(), found.end());
            }
        } else if (kind == "effects") {
            // The two words are the item table file and the levels folder, for example
            // data/properties/DataBlocks.xml and data/levels.
            if (!need(2)) return missing;
            std::vector<std::string> found = FenTest::EffectNameProblems(kBin, args[0], args[1]);
            missing.insert(missing.end(), found.begin(), found.end());
        } else if (kind == "cleandex" || kind == "tags" || kind == "specialfacts") {
            // cleandex needs the item table and the picture folder; tags and specialfacts need
            // only their first word.
            if (!need(kind == "cleandex" ? 2 : 1)) return missing;
            std::vector<std::string> found = kind == "cleandex" ? FenTest::CleandexPictureProblems(kBin, args[0], args[1])
                                             : kind == "tags"   ? FenTest::TagTextProblems(kBin, args[0])
                                                                : FenTest::SpecialFactProblems(kBin, args[0]);
            missing.insert(missing.end(), found.begin(), found.end());
        } else {
            // An unknown kind becomes a problem instead of being skipped, so a misspelt line in
            // expected_data.txt fails the test.
            missing.push_back("unknown requirement kind \"" + kind + "\"");
        }
        return missing;
    }

private:
    // The picture is decoded in full and freed by the unique_ptr. It counts only when the load
    // returns an image with non-zero width and height; the path is passed below kBin exactly as
    // given.
    static bool ImageExists(const std::string& path) {
        std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(kBin + "/" + path, false));
        return image && image->GetWidth() > 0 && image->GetHeight() > 0;
    }

    // Layer names compare without regard to case: the layout file is read through the table
    // reader, which lower-cases it.
    bool HasLayer(const std::string& folder, const std::string& name) {
        // Each layout folder's layers.ini is read once and cached in mLayouts. A folder whose file
        // does not read caches an empty set, so each of its layers is reported.
        auto it = mLayouts.find(folder);
        if (it == mLayouts.end()) {
            std::set<std::string> names;
            for (const FenTest::LayoutLine& layer : FenTest::ReadLayersIni(kBin + "/" + folder + "/layers.ini"))
                names.insert(Lower(layer.mName));
            it = mLayouts.emplace(folder, names).first;
        }
        // A layer holds only when its name is a line of layers.ini and the picture at
        // folder/lower-cased name loads.
        return it->second.count(Lower(name)) && ImageExists(folder + "/" + Lower(name));
    }

    std::string ResourceProblem(const std::string& group, const std::string& id) {
        // Returns the first problem as text, or "" when the resource holds. Only elements named
        // Resources directly under the root are searched.
        if (!mManifestRead) return "resources.xml does not read";
        const tinyxml2::XMLElement* root = mManifest.RootElement();
        for (const tinyxml2::XMLElement* g = root ? root->FirstChildElement("Resources") : nullptr; g;
             g = g->NextSiblingElement("Resources")) {
            // tinyxml2's Attribute(name, value) is non-null only when the attribute exists and
            // equals value, so this skips other groups.
            if (!g->Attribute("id", group.c_str())) continue;
            std::string prefix;
            for (const tinyxml2::XMLElement* e = g->FirstChildElement(); e; e = e->NextSiblingElement()) {
                std::string tag = e->Name();
                // SetDefaults sets the path prefix for the elements after it in this group, until
                // the next SetDefaults. For example path="images" with an element path "a.png"
                // gives "images/a.png"; a SetDefaults without a path resets the prefix to nothing.
                if (tag == "SetDefaults") {
                    prefix = e->Attribute("path") ? e->Attribute("path") : "";
                    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
                    continue;
                }
                // The first element whose id matches decides the answer; a later element with the
                // same id is never looked at.
                if (!e->Attribute("id", id.c_str())) continue;
                std::string path = prefix + (e->Attribute("path") ? e->Attribute("path") : "");
                if (tag == "Image") return ImageExists(path) ? "" : "no picture \"" + path + "\"";
                if (tag == "Font") return FontProblem(path);
                if (tag == "Sound") return fs::is_regular_file(kBin + "/" + path) ? "" : "no sound \"" + path + "\"";
                // An element with the matching id but another tag has no check, so it is reported
                // by its tag.
                return "unknown element " + tag;
            }
            // This return ends the search inside the first group with the matching id, so a second
            // group with the same id is never reached.
            return "not in the group";
        }
        return "no such group";
    }

    // Reads the font descriptor as text. Every file="..." names a page picture relative to the
    // font's own folder, so "fonts/big.fnt" with file="big_0.png" checks fonts/big_0.png. The
    // first missing page ends the check.
    static std::string FontProblem(const std::string& path) {
        std::string text;
        if (!ReadBytes(kBin + "/" + path, text)) return "no font file \"" + path + "\"";
        // The folder keeps its trailing slash. For a path without any slash, npos + 1 wraps to 0,
        // the folder is empty and pages resolve directly below kBin.
        std::string folder = path.substr(0, path.find_last_of('/') + 1);
        size_t at = 0;
        int pages = 0;
        while ((at = text.find("file=\"", at)) != std::string::npos) {
            at += 6;
            // Without a closing quote, find returns npos and substr takes the rest of the text as
            // the page name.
            std::string page = text.substr(at, text.find('"', at) - at);
            if (!ImageExists(folder + page)) return "no page picture \"" + folder + page + "\"";
            ++pages;
        }
        if (pages == 0) return "no page in \"" + path + "\"";
        // Character lines are found only after a newline, so at least one line beginning "char
        // id=" must follow some other line.
        if (text.find("\nchar id=") == std::string::npos) return "no characters in \"" + path + "\"";
        return "";
    }

    // Wide lookups of game.ini, used for [sounds].
    Fen::IniDocument mGameIni;
    // List lookups of game.ini, used for [Music] MusicList and the named playlists.
    Fen::IniTable mGameTable;
    // lang.ini, read by "lang" lines with wide section and key names.
    Fen::IniDocument mLang;
    bool mLangHasMark = false;
    // resources.xml, parsed once; it is meaningful only when mManifestRead is true.
    tinyxml2::XMLDocument mManifest;
    bool mManifestRead = false;
    // Cache of lower-cased layer names per layout folder, filled lazily by HasLayer.
    std::map<std::string, std::set<std::string>> mLayouts;
};

// The list sits in the data folder beside the fixtures folder. ASSERT stops the test when the list
// is unreadable, since nothing could be checked without it.
TEST(DataLintTest, EverythingTheCodeAsksForIsInTheBuiltData) {
    std::ifstream list(std::string(FEN_FIXTURES_DIR) + "/../data/expected_data.txt");
    ASSERT_TRUE(list) << "tests/data/expected_data.txt is missing";
    BuiltData data;
    // A separate EXPECT, so a missing mark is reported without stopping the requirement lines.
    EXPECT_TRUE(data.LangHasByteOrderMark()) << "data/lang.ini must start with the UTF-16 LE mark FF FE";
    std::vector<std::string> missing;
    std::string line;
    int lines = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string kind, word;
        // A blank line fails `>> kind` and is skipped. Only a first word starting with '#' makes a
        // comment line, so in "file a # b" the words "#" and "b" are still checked as files.
        if (!(words >> kind) || kind[0] == '#') continue;
        std::vector<std::string> args;
        while (words >> word) args.push_back(word);
        for (const std::string& m : data.Check(kind, args)) missing.push_back(m);
        // Counts requirement lines, so that a list holding only comments cannot pass with nothing
        // checked.
        ++lines;
    }
    EXPECT_GT(lines, 0);
    std::string report;
    for (const std::string& m : missing) report += "\n  missing: " + m;
    // A single failure lists every missing piece at once instead of stopping at the first.
    EXPECT_TRUE(missing.empty()) << missing.size() << " things the code asks for are not in " << kBin << ":" << report;
}

// The animation check follows the frame names of an .anm file (start, step, zero-padded
// mask) and reports a frame that is missing and one whose size differs from the first.
TEST(DataLintTest, AnimationCheckNamesMissingAndMismatchedFrames) {
    // The process id keeps parallel runs from sharing the folder; it is removed before use and
    // again at the end.
    fs::path root = fs::temp_directory_path() / ("fen_anim_lint_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data/images/fish/swim");
    Fen::MemoryImage small(4, 4), wide(5, 4);
    ASSERT_TRUE(Fen::WritePng(small, (root / "data/images/fish/swim/fish_01.png").string()));
    ASSERT_TRUE(Fen::WritePng(wide, (root / "data/images/fish/swim/fish_05.png").string()));
    std::ofstream(root / "data/images/fish.anm")
        << "[swim]\nframe_start=1\nframe_step=2\nframe_count=3\nmask=fish_??\nframe_delay=0.1\n";
    // The .anm path is given with backslashes and is still found under the forward-slash root.
    std::vector<std::string> problems = FenTest::AnimProblems(root.string(), "data\\images\\fish.anm");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("fish_03\" of"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("fish_05\" differs"), std::string::npos) << problems[1];
    // A path naming a frame picture rather than an .anm file is accepted when that picture loads;
    // a path to nothing gives exactly one problem.
    EXPECT_TRUE(FenTest::AnimProblems(root.string(), "data\\images\\fish\\swim\\fish_01").empty());
    EXPECT_EQ(FenTest::AnimProblems(root.string(), "data\\images\\nothing").size(), 1u);
    fs::remove_all(root);
}

// The campaign check reads goals the way the board parses them and follows a level's boat to
// its cranes, pictures and sounds: each planted fault below is named, and the sound data
// keeps the file whole otherwise.
TEST(DataLintTest, CampaignCheckNamesPlantedFaults) {
    // The only tags and materials GoalProblems may accept in the goal table.
    const std::vector<std::string> tags = {"bottle", "tyre"}, materials = {"iron", "plastic"};
    struct Case {
        const char* goal;
        size_t problems;
    } cases[] = {
        {"count,10", 0}, {"count,all", 0}, {"bucks,4500*eco_filter", 0}, {"count,6*tag,bottle", 0},
        {"weight,220*material,iron", 0}, {"not_distrib_living", 0}, {"not_distrib_living,3", 0},
        {"tag_ex,hidden", 0}, {"not_esqape_generated*tag,bottle", 0}, {"count,5**tag,tyre", 0},
        {"", 1}, {"count", 1}, {"count,0", 1}, {"count,many", 1}, {"bucks,-5", 1}, {"claw,15,2", 1},
        {"tag,fridge", 1}, {"material,wood*weight,5", 1}, {"material,iron", 1}, {"not_thief_trash,1", 1},
        {"counts,10", 1}, {"not_escape_generated", 1},
    };
    // Each goal string must give exactly the listed number of problems: 0 for a goal that parses,
    // 1 for one that does not.
    for (const Case& c : cases)
        EXPECT_EQ(FenTest::GoalProblems(c.goal, tags, materials).size(), c.problems) << "goal \"" << c.goal << "\"";

    fs::path root = fs::temp_directory_path() / ("fen_campaign_lint_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data/boat/arm/swing");
    fs::create_directories(root / "data/levels/Level01");
    fs::create_directories(root / "data/properties");
    Fen::MemoryImage picture(4, 4);
    ASSERT_TRUE(Fen::WritePng(picture, (root / "data/boat/hull.png").string()));
    ASSERT_TRUE(Fen::WritePng(picture, (root / "data/boat/arm/swing/arm_00.png").string()));
    std::ofstream(root / "data/boat/arm.anm") << "[swing]\nframe_start=0\nframe_step=1\nframe_count=1\nmask=arm_??\nframe_delay=0.1\n";
    // [sounds] holds motor, fire, back and amb_birds but neither haul nor amb_owls, which causes
    // the crane and sound.ini faults expected below.
    std::ofstream(root / "data/game.ini") << "[sounds]\nmotor=m.ogg\nfire=f.ogg\nback=b.ogg\namb_birds=a.ogg\n";
    // Declares mut_1 but not mut_9, the dirt effect named by Level02.
    std::ofstream(root / "data/effects.ptc") << "emitter mut_1\n";
    std::ofstream(root / "data/properties/DataBlocks.xml") << "<DataBlocks><Dragable tag=\"bottle\"/></DataBlocks>";
    // No flag.anm is written, Crane2 names a kind with no ini file, and Crane2Pos has one number.
    // These are three of the planted faults.
    std::ofstream(root / "data/boat/boat.ini")
        << "[boat]\nImage=hull.png\nFlag1=flag.anm\nFlag1Pos=1,1\nSoundMove=motor\nCraneCount=2\n"
           "Crane1=crane\nCrane1Pos=1,1\nCrane2=nocrane\nCrane2Pos=1\n";
    std::ofstream(root / "data/boat/crane.ini")
        << "[crane]\nSoundFire=fire\nSoundGoBackEmpty=back\nSoundGoBackTrash=haul\nImage=arm.anm\nBasePos=0,0\nRopePos=1,1\n"
           "[hook]\nImage=arm.anm\nBasePos=0,0\nCollisionPos=1,1\nCollisionCircSize=5\n";
    // Level01 is meant to pass. Level02 plants a boat angle, a non-numeric speed, the unknown
    // effect mut_9, the unknown tag "can" and the needed bonus "Magnet".
    std::ofstream(root / "data/properties/Levels.ini")
        << "[Level01]\nBoat=boat\nBoatSpeed=100\nHookSpeed=1\nTime=90\nDirty=mut_1\nPrimary=count,3\nSecondary=tag,bottle\n"
           "[Level02]\nBoat=boat,-45\nBoatSpeed=fast\nHookSpeed=1\nTime=90\nDirty=mut_9\nPrimary=count,3*tag,can\n"
           "Secondary=claw,2\nNeededBonuses=EcoFilter,Magnet\n";
    // amb_owls has no tag in game.ini, while amb_birds does.
    std::ofstream(root / "data/levels/Level01/sound.ini") << "[amb_birds]\nvolume=0.5\n[amb_owls]\nvolume=0.5\n";
    std::vector<std::string> problems = FenTest::CampaignProblems(root.string(), "data/properties/Levels.ini", {"Level01"});
    const char* expected[] = {
        "Flag1: animation \"data\\boat\\flag.anm\" is missing",  // a flag without its picture
        "SoundGoBackTrash: sound tag \"haul\"",                      // a crane sound game.ini lacks
        "Crane2Pos is not two numbers",
        "data/boat/nocrane.ini is missing",                            // a crane kind without its file
        "[Level02]: Boat is not a kind with two swing angles",
        "[Level02]: BoatSpeed is not a number",
        "dirt effect \"mut_9\"",
        "[Level02] Primary: part \"tag,can\" has wrong values",      // a tag no kind has
        "NeededBonuses names \"Magnet\"",
        "data/levels/Level01.xml is missing",
        "sound.ini: sound tag \"amb_owls\"",
    };
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "not named: " << e << all;
    // Matching each expected text and the total count means any extra, unplanned problem also
    // fails.
    EXPECT_EQ(problems.size(), std::size(expected)) << all;
    fs::remove_all(root);
}

// The whole-campaign check names each planted fault: a level that cannot be won with what it
// holds (too few catches, kilograms or Clean Bucks, an extra tag nobody carries, a hidden item a
// thief can take or without its badge, needed equipment locked), loads the boat cannot lift, a
// thief where no clock ends the level, special items that cannot all be recorded, a night level
// lit by day, and levels the screens do not know or that do not exist. A generator of the
// counted junk makes any count reachable.
TEST(DataLintTest, CampaignPlayCheckNamesPlantedFaults) {
    fs::path root = fs::temp_directory_path() / ("fen_play_lint_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* d : {"data/properties", "data/boat", "data/levels", "data/images/icons", "data/gui/interface", "data/gui/navigation_map"})
        fs::create_directories(root / d);
    // Writes one layers.ini line with seven zero numbers per name, plus a 2x2 PNG at the
    // lower-cased name, creating any subfolders the name implies.
    auto layers = [&](const std::string& layout, const std::vector<std::string>& names) {
        std::ofstream ini(root / "data/gui" / layout / "layers.ini");
        Fen::MemoryImage picture(2, 2);
        for (const std::string& n : names) {
            ini << n << " = 0 0 0 0 0 0 0\r\n";
            fs::create_directories((root / "data/gui" / layout / Lower(n)).parent_path());
            ASSERT_TRUE(Fen::WritePng(picture, (root / "data/gui" / layout / (Lower(n) + ".png")).string()));
        }
    };
    // Captions exist only for Level01 and Level02, so Level02b lacks both of its own.
    layers("interface", {"levels/Level01/primary", "levels/Level01/second", "levels/Level02/primary", "levels/Level02/second"});
    std::vector<std::string> map;
    // Each map folder gets dot, title, mission_T and level_T_email layers, except that 02b has no
    // title. Folder 03 belongs to no level, so it is reported as naming none.
    for (const std::string t : {"01", "02", "02b", "03"})
        for (const std::string& item : {std::string("dot"), std::string("title"), "mission_" + t, "level_" + t + "_email"})
            if (!(t == "02b" && item == "title")) map.push_back("map/big_map/hills/level_" + t + "/" + item);
    layers("navigation_map", map);
    // Four kinds: bottle (plastic, 1 kg), phone (glass), perch (a living creature) and gull (a
    // living creature marked as a trash thief).
    std::ofstream(root / "data/properties/DataBlocks.xml")
        << "<DataBlocks><Dragable guid=\"B\" name=\"bottle\" tag=\"bottle\" type=\"garbage\" score=\"20\"><Material name=\"plastic\" weight=\"1\"/></Dragable>"
           "<Dragable guid=\"P\" name=\"phone\" tag=\"electronics\" type=\"garbage\" score=\"100\"><Material name=\"glass\" weight=\"1\"/></Dragable>"
           "<Dragable guid=\"F\" name=\"perch\" tag=\"fish\" type=\"living\" score=\"10\"/>"
           "<Dragable guid=\"G\" name=\"gull\" tag=\"bird\" type=\"living\" score=\"10\" is_trash_thief=\"1\"/></DataBlocks>";
    // skiff has one crane and trawler two, which decides where a dragged_by_2 load may go.
    std::ofstream(root / "data/boat/skiff.ini") << "[boat]\nCraneCount=1\n";
    std::ofstream(root / "data/boat/trawler.ini") << "[boat]\nCraneCount=2\n";
    // Level01 asks for 6 catches but holds five things: two bottles, a perch, a phone and a gull.
    // Level02 asks for 3 kg of plastic but holds two 1 kg bottles.
    std::ofstream(root / "data/properties/Levels.ini")
        << "[Level01]\nBoat=skiff\nTime=90\nPrimary=count,6\nSecondary=tag_ex,hidden\n"
           "[Level02]\nBoat=skiff\nTime=0\nPrimary=bucks,1000\nSecondary=weight,3*material,plastic\n"
           "[Level02b]\nBoat=trawler,-45,45\nTime=60\nPrimary=count,9*tag,bottle\nSecondary=bucks,100*eco_filter\nNeededBonuses=SonarArm\n";
    // Locks both things Level02b needs: SonarArm from NeededBonuses and the EcoFilter of its
    // eco_filter goal.
    std::ofstream(root / "data/properties/DisabledBonuses.ini") << "[Level02b]\nSonarArm=1\nEcoFilter=1\n";
    // [default] makes the SafeNet available in every level, so creatures count as catches;
    // [Level09] names a level that does not exist.
    std::ofstream(root / "data/properties/price.ini") << "[default]\nSafeNet=1\n[Level09]\nSafeNet=1\n";
    // Only a default light setup exists, so the night level Level02b has no lights of its own.
    std::ofstream(root / "data/properties/LightFX.ini") << "[default]\ntypes=0\n";
    // Every item shares one fixed id; `kind` is the guid of a DataBlocks kind and `more` adds
    // attributes.
    auto item = [](const char* kind, const char* more = "") {
        return std::string("<Dragable id=\"03C9212C-CC98-4752-89C0-A406FB6DF8C0\" data_block=\"") + kind + "\" " + more + "/>";
    };
    // The hidden phone shares depth layer 1 with the gull, a thief, and no icon picture exists for
    // it.
    std::ofstream(root / "data/levels/Level01.xml")
        << "<Level is_night_vision=\"0\">" << item("B") << item("B") << item("F") << item("P", "tag_ex=\"hidden\" z_order=\"1\"")
        << item("G", "z_order=\"1\"") << "</Level>";
    // A two-crane bottle on the one-crane skiff, a gull in a level with Time=0, and two special
    // items of the same kind.
    std::ofstream(root / "data/levels/Level02.xml")
        << "<Level is_night_vision=\"0\">" << item("B", "dragged_by_2=\"1\" is_special=\"1\"") << item("B", "is_special=\"1\"")
        << item("G") << "</Level>";
    // The bottle generator makes Level02b's count of 9 reachable; the special phone plants the
    // bonus-level fault.
    std::ofstream(root / "data/levels/Level02b.xml")
        << "<Level is_night_vision=\"1\">" << item("B", "is_generator=\"1\"") << item("P", "is_special=\"1\"") << "</Level>";
    std::vector<std::string> problems = FenTest::CampaignPlayProblems(root.string());
    const char* expected[] = {
        "Level01 Primary: asks for 6 catches, the level holds 5",
        "Level01 Secondary: no badge data/images/icons/phone",
        "Level01 Secondary: a thief may steal the hidden phone",
        "Level02 Primary: asks for $1000, the level pays $500",
        "Level02 Secondary: asks for 3 kg, the level holds 2",
        "Level02: a two-crane bottle on a boat with one crane",
        "Level02: a thief in an untimed level",
        "Level02: two special items of the kind bottle",
        "Level02b: no goal caption levels/Level02b/primary",
        "Level02b: no goal caption levels/Level02b/second",
        "Level02b: no map/big_map/hills/level_02b/title on the map",
        "Level02b: special items in a bonus level",
        "Level02b: SonarArm is needed but locked",
        "Level02b: EcoFilter is needed but locked",
        "Level02b: a night level with the day's lights",
        "map folder map/big_map/hills/level_03/ names no level",
        "price.ini: section [Level09] names no level",
    };
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "not named: " << e << all;
    EXPECT_EQ(problems.size(), std::size(expected)) << all;

    // A goal that forbids an escape, a theft or a hit needs a level where it can happen:
    // Level01 holds a perch and a gull, Level02b a bottle generator and neither. Creatures
    // count as catches only where the SafeNet can be had.
    const struct {
        const char* level;
        const char* goal;
        const char* problem;  // "" when the goal fits
        // Text written into DisabledBonuses.ini for the level; "" locks nothing.
        const char* locked = "";
    } forbidding[] = {
        {"Level01", "count,1*tag,fish", ""},
        {"Level01", "count,1*tag,fish", "asks for 1 catches, the level holds 0", "SafeNet=1"},
        {"Level01", "not_thief_trash", ""},
        {"Level02b", "not_thief_trash", "nothing can be stolen: no thief"},
        {"Level01", "not_distrib_living,2", ""},
        {"Level02b", "not_distrib_living", "no creature to spare"},
        {"Level02b", "not_esqape_generated*tag,bottle", ""},
        {"Level02b", "not_esqape_generated*tag,electronics", "nothing can escape: no generator of electronics"},
        {"Level01", "not_esqape_generated", "nothing can escape: no generator"},
    };
    // Each case rewrites both files with only its own level, so other sections cannot add
    // problems. Only that level's Secondary problems are joined without their prefix and compared;
    // "" means the goal fits.
    for (const auto& c : forbidding) {
        std::ofstream(root / "data/properties/DisabledBonuses.ini") << "[" << c.level << "]\n" << c.locked << "\n";
        std::ofstream(root / "data/properties/Levels.ini")
            << "[" << c.level << "]\nBoat=trawler\nTime=60\nPrimary=claw,1\nSecondary=" << c.goal << "\n";
        const std::string prefix = std::string(c.level) + " Secondary: ";
        std::string said;
        for (const std::string& p : FenTest::CampaignPlayProblems(root.string()))
            if (p.rfind(prefix, 0) == 0) said += p.substr(prefix.size());
        EXPECT_EQ(said, c.problem) << c.level << " " << c.goal << " " << c.locked;
    }

    // Things that start on top of each other, by the sizes of their 40 x 40 pictures: two that
    // never move overlapping at all, two moving ones over 30 % of the smaller; a generator, a
    // light touch of moving ones and an item without a picture are no fault.
    Fen::MemoryImage box(40, 40);
    fs::create_directories(root / "data/images/items/crate/float");
    ASSERT_TRUE(Fen::WritePng(box, (root / "data/images/items/box.png").string()));
    ASSERT_TRUE(Fen::WritePng(box, (root / "data/images/items/crate/float/crate_00.png").string()));
    // Builds a bottle at x,y with a horizontal speed and a picture below data\images\items; a
    // speed of 0 means it never moves.
    auto at = [&](int x, int y, int vel, const char* image, const char* more = "") {
        return item("B", ("x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" vel_x=\"" + std::to_string(vel) +
                          "\" image=\"data\\images\\items\\" + image + "\" " + more).c_str());
    };
    std::ofstream(root / "data/properties/Levels.ini") << "[Level01]\nBoat=trawler\nTime=60\nPrimary=claw,1\nSecondary=claw,2\n";
    // All pictures are 40x40. At 100,600 and 135,630 the overlap is 5 by 10, reported because
    // neither moves. At 300,300 and 320,310 it is 20 by 30, 600 of 1600 or 37.5 %, reported. At
    // 500,300 and 530,320 it is 10 by 20, 12.5 %, not reported. The generator pair and the item
    // without a picture are not reported.
    std::ofstream(root / "data/levels/Level01.xml")
        << "<Level is_night_vision=\"0\">" << at(100, 600, 0, "box") << at(135, 630, 0, "crate.anm")
        << at(300, 300, 10, "box") << at(320, 310, -10, "box") << at(500, 300, 10, "box") << at(530, 320, 10, "box")
        << at(700, 300, 0, "box") << at(710, 300, 20, "box", "is_generator=\"1\"") << at(900, 300, 0, "box") << at(905, 305, 0, "nothing")
        << "</Level>";
    std::vector<std::string> onTop;
    for (const std::string& p : FenTest::CampaignPlayProblems(root.string()))
        if (p.find("starts on top") != std::string::npos) onTop.push_back(p);
    EXPECT_THAT(onTop, ::testing::ElementsAre("Level01: the bottle at 100,600 starts on top of the bottle at 135,630",
                                              "Level01: the bottle at 300,300 starts on top of the bottle at 320,310"));
    fs::remove_all(root);
}

// The effect check knows the emitters of every effect file and the parameter files, and names
// a kind's and a level item's effect that is in neither.
TEST(DataLintTest, EffectCheckNamesEffectsThatNoFileHolds) {
    // Effects come from emitter lines of effects.ptc, indented or not, and from files in
    // data/particles such as puff. relic_glint and glow are in neither; a Dragable without
    // parts_type is skipped.
    fs::path root = fs::temp_directory_path() / ("fen_effect_lint_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data/properties");
    fs::create_directories(root / "data/particles");
    fs::create_directories(root / "data/levels");
    std::ofstream(root / "data/effects.ptc") << "ptc 1\nemitter sparkle\nend\n  emitter mut_1\n  end\n";
    std::ofstream(root / "data/particles/puff") << "x";
    std::ofstream(root / "data/properties/DataBlocks.xml")
        << "<DataBlocks><Dragable parts_type=\"mut_1\"/><Dragable parts_type=\"relic_glint\"/><Dragable/></DataBlocks>";
    std::ofstream(root / "data/levels/L1.xml")
        << "<Level><Dragable parts_type=\"sparkle\"/><Dragable parts_type=\"puff\"/><Dragable parts_type=\"glow\"/></Level>";
    std::vector<std::string> problems =
        FenTest::EffectNameProblems(root.string(), "data/properties/DataBlocks.xml", "data/levels");
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    ASSERT_EQ(problems.size(), 2u) << all;
    EXPECT_NE(problems[0].find("DataBlocks.xml: particle effect \"relic_glint\""), std::string::npos) << all;
    EXPECT_NE(problems[1].find("L1.xml: particle effect \"glow\""), std::string::npos) << all;
    fs::remove_all(root);
}

// The reward checks name each planted fault: a kind without its silhouette, a picture of no
// listed kind, a tag without a name or facts, a fact run with a gap, a fact too long to show
// whole, a special-fact key without its text and a special item without a key. Unique kinds
// need no picture and creatures no facts.
TEST(DataLintTest, RewardChecksNamePlantedFaults) {
    fs::path root = fs::temp_directory_path() / ("fen_reward_lint_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data/properties");
    // Only water_bottle has its "_copy" layer, and old_tin is a picture of no listed kind.
    fs::create_directories(root / "data/gui/cdx/items/bottle");
    fs::create_directories(root / "data/gui/cdx/items/can");
    fs::create_directories(root / "data/levels");
    std::ofstream(root / "data/properties/DataBlocks.xml")
        << "<DataBlocks><Dragable name=\"water_bottle\" tag=\"bottle\" type=\"garbage\"/>"
           "<Dragable name=\"soda_can\" tag=\"can\" type=\"garbage\"/>"
           "<Dragable name=\"capsule\" tag=\"keepsake\" type=\"garbage\" is_type_unique=\"1\"/>"
           "<Dragable name=\"perch\" tag=\"fish\" type=\"living\"/></DataBlocks>";
    Fen::MemoryImage picture(4, 4);
    for (const char* n : {"items/bottle/water_bottle", "items/bottle/water_bottle_copy", "items/can/soda_can", "items/can/old_tin"})
        ASSERT_TRUE(Fen::WritePng(picture, (root / "data/gui/cdx" / (std::string(n) + ".png")).string()));
    std::ofstream(root / "data/gui/cdx/layers.ini")
        << "items/bottle/water_bottle = 0 0 0 0 0 0 0\r\nitems/bottle/water_bottle_copy = 0 0 0 0 0 0 0\r\n"
           "items/can/soda_can = 0 0 0 0 0 0 0\r\nitems/can/old_tin = 0 0 0 0 0 0 0\r\n";
    // The tag names cover bottle, can and keepsake but not fish. bottle2 and bottle4 leave a gap
    // at 3, can1 is 301 characters long, and only sf_a has a special-fact text.
    std::string text = "[Tags]\nbottle=Bottles\ncan=Cans\nkeepsake=Keepsakes\n[Factoids]\nbottle=One.\nbottle2=Two.\nbottle4=Four.\ncan1=" +
                       std::string(301, 'x') + "\n[SpecialFacts]\nprefix=Special find!\nsf_a=A fact.\n";
    // Builds UTF-16 LE by hand: the mark FF FE, then each ASCII byte followed by a zero byte. This
    // is enough for the ASCII text above.
    std::string wide = "\xFF\xFE";
    for (char c : text) wide += std::string{c, '\0'};
    std::ofstream(root / "data/lang.ini", std::ios::binary) << wide;
    // The item at x 1 passes, the one at x 2 names sf_b, which has no text, and the one at x 3
    // carries no key.
    std::ofstream(root / "data/levels/L1.xml")
        << "<Level><Dragable x=\"1\" special_fact=\"sf_a\" is_special=\"1\"/><Dragable x=\"2\" special_fact=\"sf_b\" is_special=\"1\"/>"
           "<Dragable x=\"3\" is_special=\"1\"/></Level>";
    auto joined = [](const std::vector<std::string>& problems) {
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        return all;
    };
    struct Case {
        std::vector<std::string> problems;
        std::vector<const char*> named;
    } cases[] = {
        {FenTest::CleandexPictureProblems(root.string(), "data/properties/DataBlocks.xml", "data/gui/cdx/"),
         {"no layer \"items/can/soda_can_copy\"", "\"items/can/old_tin\" of data/gui/cdx/ is no listed kind"}},
        {FenTest::TagTextProblems(root.string(), "data/properties/DataBlocks.xml"),
         {"no name for the tag \"fish\"", "no fact of the tag \"keepsake\"", "bottle4 follows a gap", "can1 is longer than 300"}},
        {FenTest::SpecialFactProblems(root.string(), "data/levels"),
         {"no text for \"sf_b\"", "special item at x 3 carries no special_fact"}},
    };
    for (const Case& c : cases) {
        std::string all = joined(c.problems);
        for (const char* n : c.named) EXPECT_NE(all.find(n), std::string::npos) << "not named: " << n << all;
        EXPECT_EQ(c.problems.size(), c.named.size()) << all;
    }
    fs::remove_all(root);
}

// Every layout line is complete and names a picture that loads; no two layers share a name
// once the table reader has lower-cased them.
TEST(DataLintTest, EveryLayoutLineHasItsPicture) {
    // Runs on the built data: every subfolder of data/gui is a layout and must hold a layers.ini.
    fs::path gui = kBin + "/data/gui";
    ASSERT_TRUE(fs::is_directory(gui));
    std::vector<std::string> problems;
    int layouts = 0;
    for (const auto& entry : fs::directory_iterator(gui)) {
        if (!entry.is_directory()) continue;
        ++layouts;
        std::string folder = entry.path().filename().string();
        bool opened = false;
        const std::vector<FenTest::LayoutLine> layers =
            FenTest::ReadLayersIni((entry.path() / "layers.ini").string(), &opened);
        if (!opened) {
            problems.push_back(folder + ": no layers.ini");
            continue;
        }
        std::set<std::string> seen;
        for (const FenTest::LayoutLine& layer : layers) {
            const std::string& key = layer.mName;
            const size_t n = layer.mNumbers.size();
            // Each layout line must hold exactly seven numbers after its name.
            if (n != 7) problems.push_back(folder + ": \"" + key + "\" has " + std::to_string(n) + " numbers, not 7");
            // Names are compared lower-cased, because that is how the table reader sees them, so
            // "Button" and "button" are reported as one name used twice.
            if (!seen.insert(Lower(key)).second) problems.push_back(folder + ": \"" + key + "\" named twice");
            std::unique_ptr<Fen::MemoryImage> image(
                Fen::LoadImageFile((entry.path() / Lower(key)).string(), false));
            if (!image) problems.push_back(folder + ": no picture for \"" + key + "\"");
        }
    }
    EXPECT_GT(layouts, 0);
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << report;
}

// The game run from main.pak alone reads exactly what it reads from the loose data/ folder:
// every file is in the archive with the same bytes, and the archive holds nothing else.
TEST(DataLintTest, ArchiveHoldsTheDataFolderByteForByte) {
    Fen::PakInterface pak;
    // Without the archive, no comparison can be made, so the test stops here.
    ASSERT_TRUE(pak.MountArchive(kBin + "/main.pak"));
    fs::path data = kBin + "/data";
    size_t files = 0;
    std::vector<std::string> problems;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // Archive entries are named with a "data\" prefix and backslashes, so data/sound/m.ogg is
        // looked up as data\sound\m.ogg.
        std::string name = "data\\" + fs::relative(entry.path(), data).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::string loose;
        ReadBytes(entry.path(), loose);
        // Only the archive counts here, never the disk fallback.
        Fen::PFILE* f = pak.FindEntry(name) ? pak.Open(name.c_str(), "rb") : nullptr;
        if (!f) {
            problems.push_back("not in main.pak: " + name);
            continue;
        }
        // The buffer is one byte longer than the loose file, so a longer packed entry reads more
        // bytes and then compares unequal. For example, a 10-byte loose file against a 12-byte
        // entry reads 11 bytes and is reported as different.
        std::string packed(loose.size() + 1, '\0');
        size_t n = pak.Read(packed.data(), 1, packed.size(), f);
        pak.Close(f);
        packed.resize(n);
        if (packed != loose) problems.push_back("different in main.pak: " + name);
    }
    EXPECT_GT(files, 0u);
    // Every loose file was found in the archive under its own name, so an equal count leaves no
    // room for extra entries.
    EXPECT_EQ(pak.EntryCount(), files) << "main.pak holds files that data/ does not";
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << report;
}

} // namespace
