// Writes seed inputs for the fuzz targets into DIR/<target>/ from our own writers: the
// formats the game's data does not hold (archives, demos, binary levels, JPEG, GIF, TGA,
// WAV, AU, tracker modules) and small texts; with ARCHIVE also every file of the game's archive
// up to 300 kB, unpacked into DIR/unpacked/. Usage: fen_fuzz_seeds DIR [ARCHIVE]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/Demo.h"
#include "framework/files/IniDocument.h"
#include "framework/files/PakBuilder.h"
#include "framework/files/PakFile.h"
#include "framework/files/PakFormat.h"
#include "fuzz/WorldSupport.h"
#include "src/game/BinaryRecord.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/progress/ProfileChecksum.h"
#include "tests/graphics/CodecFixtures.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The absolute output folder set by main. Every Put writes under it, and Unpack writes under its
// "unpacked" folder.
std::string gOut;

// Writes one seed to gOut/target/name, creating the folder first. A file that cannot be opened
// ends the program with exit code 1 after perror reports it.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(gOut + "/" + target);
    std::FILE* f = std::fopen((gOut + "/" + target + "/" + name).c_str(), "wb");
    if (!f) {
        std::perror(name.c_str());
        std::exit(1);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The text goes in byte for byte, with no terminator.
void Put(const std::string& target, const std::string& name, const std::string& text) {
    Put(target, name, Bytes(text.begin(), text.end()));
}

// Reads a whole file in 4096-byte blocks. A file that cannot be opened gives an empty vector, not
// an error.
Bytes ReadAll(const std::string& path) {
    Bytes out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

// Each image seed goes to its codec's folder and also to image_any, under one running name: seed0,
// seed1 and so on.
void Images() {
    using namespace Fen::CodecFixtures;
    std::vector<std::pair<std::string, Bytes>> all;
    all.push_back({"png", MakePng(6, 5, Pattern(6, 5, true))});
    {
        // A 9x9 8-bit palette PNG with 16 reds from 0 to 240 in steps of 16. Its transparency list
        // covers only the first two entries, so under the PNG rules the rest stay opaque.
        RawPng p = NewRawPng(9, 9, PNG_COLOR_TYPE_PALETTE, 8, true);
        for (int i = 0; i < 16; ++i) p.mPalette.push_back({uint8_t(i * 16), 0, 0});
        p.mTrnsAlpha = {0, 128};
        for (int y = 0; y < 9; ++y) {
            Bytes row;
            // Index (x + y) % 16 walks the whole palette diagonally.
            for (int x = 0; x < 9; ++x) row.push_back(uint8_t((x + y) % 16));
            p.mRows.push_back(row);
        }
        all.push_back({"png", WriteRawPng(p)});
    }
    Bytes rgb, grey;
    for (uint32_t c : Pattern(16, 16, false)) {
        // Each pattern colour is split into its bits 23..16, 15..8 and 7..0; grey keeps only the
        // middle byte.
        rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        grey.push_back(uint8_t(c >> 8));
    }
    // Three JPEGs: three-component colour, the same with the extra flag set, and one-component
    // grey.
    all.push_back({"jpeg", MakeJpeg(16, 16, rgb, 3)});
    all.push_back({"jpeg", MakeJpeg(16, 16, rgb, 3, true)});
    all.push_back({"jpeg", MakeJpeg(16, 16, grey, 1)});
    {
        GifSpec s;
        s.mGlobalPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
        // Sixteen indices into four colours, with index 3 transparent. The second GIF is the same
        // picture, interlaced and without the GIF89 form.
        s.mIndices = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1, 2, 2, 3, 3};
        s.mTransparent = 3;
        all.push_back({"gif", MakeGif(s)});
        s.mInterlace = true;
        s.mGif89 = false;
        all.push_back({"gif", MakeGif(s)});
    }
    // TGAs at 32, 24 and 16 bits per pixel, each with a different pair of flags.
    all.push_back({"tga", MakeTga(7, 3, Pattern(7, 3, true), 32, false, false)});
    all.push_back({"tga", MakeTga(7, 3, Pattern(7, 3, false), 24, true, true)});
    all.push_back({"tga", MakeTga(5, 4, Pattern(5, 4, false), 16, true, false)});
    int n = 0;
    for (const auto& [target, bytes] : all) {
        // n counts across all formats, so names never clash inside image_any, where every seed
        // lands.
        const std::string name = "seed" + std::to_string(n++);
        Put(target, name, bytes);
        Put("image_any", name, bytes);
    }
}

void Sounds() {
    using namespace Fen::SoundTest;
    // A 400-sample mono tone at 8000 Hz; the float WAV is a separate 800-sample stereo tone.
    const auto tone = Sine(400, 8000, 440, 0.5f);
    Put("wav", "pcm16", MakeWav(8000, 1, tone));
    Put("wav", "float", MakeWav(8000, 2, Sine(800, 8000, 220, 0.3f), true));
    Bytes mulaw, pcm;
    // 256 bytes each: mulaw holds every byte value 0..255, and pcm holds i * 7 cut to a byte (i =
    // 40 gives 280 - 256 = 24).
    for (int i = 0; i < 256; ++i) mulaw.push_back(uint8_t(i)), pcm.push_back(uint8_t(i * 7));
    // The three AU seeds differ in their first argument, sample rate and channel count.
    Put("au", "mulaw", MakeAu(1, 8000, 1, mulaw));
    Put("au", "pcm8", MakeAu(2, 8000, 2, pcm));
    Put("au", "pcm16", MakeAu(3, 11025, 1, pcm, false));
    Put("module", "mod", MakeMod(4));
}

// Builds a small archive from a two-file tree, one file in a subfolder. It runs in the working
// folder that main's Init call sets up, and a failed build ends with exit code 1.
void Archive() {
    fs::create_directories("pakdata/Data/sub");
    FenFuzz::WriteFile("pakdata/Data/a.ini", "[x]\nkey=value\n");
    FenFuzz::WriteFile("pakdata/Data/sub/B.txt", "line one\nline two\n");
    if (!Fen::BuildPakFromFolder("pakdata/Data", "seed.pak")) std::exit(1);
    // If seed.pak cannot be read, ReadAll gives an empty seed instead of stopping.
    Put("pak", "seed", ReadAll("seed.pak"));
}

// Markers 10 and 300 fall within lastUpdate 400, while the last two events, at 70000 and 70001,
// lie far past it.
void Demo() {
    Fen::DemoHeader h;
    h.product = "Fenwater";
    h.seed = 77;
    h.windowed = true;
    h.lastUpdate = 400;
    h.markers = {10, 300};
    std::vector<Fen::DemoEvent> events;
    // Appends an event and returns a pointer to its InputEvent so the caller can set the field for
    // that kind. Each pointer is used at once, before the next push_back can move the vector.
    auto add = [&](int update, Fen::InputType type, int x, int y) {
        Fen::DemoEvent e;
        e.update = update;
        e.event.type = type;
        e.event.x = x, e.event.y = y;
        return events.push_back(e), &events.back().event;
    };
    add(0, Fen::InputType::MouseMove, 10, 10);
    add(0, Fen::InputType::MouseMove, 30, 12);
    add(1, Fen::InputType::MouseDown, 30, 12)->clickCount = 1;
    add(2, Fen::InputType::MouseUp, 30, 12)->clickCount = 1;
    add(200, Fen::InputType::MouseWheel, 0, 0)->wheel = -2;
    add(201, Fen::InputType::KeyDown, 0, 0)->key = 27;
    // Two Char events share update 300: one outside the 16-bit range, one a plain letter.
    add(300, Fen::InputType::Char, 0, 0)->ch = 0x1F600;
    add(300, Fen::InputType::Char, 0, 0)->ch = 'e';
    add(70000, Fen::InputType::MouseMove, 1000, 700);
    add(70001, Fen::InputType::FocusLost, 0, 0);
    Put("demo", "seed", Fen::EncodeDemo(h, events));
}

// Needs InitWorld first, so that the "perch" item kind from the shared data blocks can be found.
void BinaryLevel() {
    FenFuzz::InitWorld();
    Fen::MultiTypeHolder scratch;
    Fen::BackgroundBaseLayer layer(&scratch);
    layer.mImage = "data\\images\\sky";
    Fen::Dragable item(&scratch);
    item.mImage = "x";
    item.mBlock = Fen::FindDragableDataBlockByName("perch");
    Fen::PFILE* f = Fen::pak_fopen("good.lvl", "wb");
    {
        // The writer's scope ends before pak_fclose closes f.
        Fen::BinaryWriter out(f);
        // A float and two ints head the file; each object after them is preceded by an int tag,
        // here 0, 2 and 1, and then written by its own Save.
        out.WriteFloat(1024), out.WriteI32(230), out.WriteI32(3);
        out.WriteI32(0), layer.Save(f);
        out.WriteI32(2), item.Save(f);
        out.WriteI32(1), layer.Save(f);
    }
    Fen::pak_fclose(f);
    Put("level_bin", "seed", ReadAll("good.lvl"));
}

void Texts() {
    // CRLF text in two sections, the first under the key that settings_fuzz opens.
    Put("settings", "seed",
        "[SOFTWARE\\Fenwater\\Streams]\r\nMusicVolume=80\r\nSfxVolume=70\r\nScreenMode=1\r\nMuted=0\r\n"
        "WaitForVSync=1\r\n[SOFTWARE\\Other]\r\nX=1\r\n");
    Put("inputscript", "seed",
        "# a run\n100 move 10 20\n200 click 10 20 right\n250 down 1 2 middle\n260 up 1 2\n300 key Escape\n"
        "400 char Hello world\n500 shot out.png\n900 quit\n");
    Fen::IniDocument doc;
    doc.LoadFromText(L"[Main]\r\nName=0041006e006e0061\r\nIsNewItemDiscovered=1\r\n[Levels]\r\nCleanBucks=1250\r\n"
                     L"TimePlayed=12.5\r\nLevel01=1,0.000,1250,1,2,A,B\r\nLevel02=0,3.5,10,0\r\n"
                     L"[TagsMoney]\r\ncan=3,150\r\n[Achievements]\r\nEarned=1,4,7\r\n");
    // The checksum is computed from the document as it stands, then stored in Main/CRC;
    // profile_fuzz does the same to its copy.
    doc.SetValue("Main", "CRC", std::to_string(Fen::ProfileChecksum(doc)));
    Put("profile", "seed", doc.SaveToBytes(false));
    // Name is set to non-ASCII text before the UTF-16 save; the narrow profile seed above keeps
    // the earlier value.
    doc.SetValue(L"Main", L"Name", L"\u00c9t\u00e9 \u2603");
    Put("ini_wide", "seed", doc.SaveToBytes(true));  // as settings.ini and the texts are kept
    // Each goal text gets its own file, named by std::hash of the text.
    for (const char* goal : {"count,10", "claw,15", "count,6*tag,bottle", "bucks,4500", "not_distrib_living",
                             "count,all*tag_ex,hidden", "time,30*count,3"})
        Put("goal", std::to_string(std::hash<std::string>()(goal)), goal);
    // Pictures p.png and q.png match the files movie_fuzz writes, and "wait go" pairs with "click
    // b set go 1".
    Put("movie", "seed",
        "movie 1\nsize 64 36\npicture p p.png 2 3\npicture q q.png 10 10\nscene one 2\nlayer a p\n"
        "layer b q parent=a\nkey a 0 x=0 alpha=0\nkey a 1 x=20 rot=45 scale=2 ease=inout\nat 0.5 command hi there\n"
        "at 1 wait go\nclick b set go 1\nscene two 1\nlayer c p loop=0.5\nkey c 0 sx=2 sy=0.5\n");
    // Two pages, three chars (A, b, ?) and one kerning pair, A then b, matching what bmfont_fuzz
    // measures and draws.
    Put("bmfont", "seed",
        "info face=\"Test\" size=12 bold=0\ncommon lineHeight=14 base=11 scaleW=32 scaleH=32 pages=2\n"
        "page id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\nchars count=3\n"
        "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=7 page=0\n"
        "char id=98 x=8 y=0 width=6 height=9 xoffset=1 yoffset=1 xadvance=7 page=1\n"
        "char id=63 x=16 y=0 width=5 height=8 xoffset=0 yoffset=2 xadvance=6 page=0\n"
        "kernings count=1\nkerning first=65 second=98 amount=-1\n");
    Put("anm", "seed",
        "[swim]\nhit_rect=1 2 3 4\nframe_start=1\nframe_step=1\nframe_count=3\nmask=f??\nvelocity=4\n"
        "loop=1\nping_pong=1\nframe_delay=0.1\nf02=0.5 splash\nf03ofs=9 8 7 6\n"
        "[turn]\nframe_count=2\nmask=f0?\nframe_delay=0.2\n");
}

// The game's data files live in its archive: each one a seed for the script to choose from.
void Unpack(const std::string& archive) {
    // The whole archive is held in memory, and each entry is cut from it by start and size.
    const Bytes whole = ReadAll(archive);
    std::vector<Fen::PakDirectoryEntry> entries;
    std::string error;
    if (!Fen::ParsePakDirectory(whole.data(), whole.size(), entries, error)) {
        std::fprintf(stderr, "%s: %s\n", archive.c_str(), error.c_str());
        std::exit(1);
    }
    for (const auto& e : entries) {
        // Entries over 300 kB (307200 bytes) are skipped.
        if (e.mSize > 300 * 1024) continue;
        std::string name = e.mName;
        // Archive names use backslashes; turning them into slashes lets them become subfolders.
        for (char& c : name)
            if (c == '\\') c = '/';
        const fs::path path = fs::path(gOut) / "unpacked" / name;
        fs::create_directories(path.parent_path());
        Bytes bytes(e.mSize);
        // Each entry's bytes are unscrambled from the archive into a buffer of exactly its size.
        Fen::UnscramblePakBytes(whole.data() + e.mStart, bytes.data(), e.mSize);
        // An entry whose file cannot be opened is skipped without a message.
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 for a wrong argument count.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DIR [ARCHIVE]\n", argv[0]);
        return 2;
    }
    // Made absolute so it still points at DIR after Init changes the working folder.
    gOut = fs::absolute(argv[1]).string();
    fs::create_directories(gOut);
    // Unpacking runs before Init, so a relative archive path is read from the starting folder.
    if (argc == 3) Unpack(argv[2]);
    Images();
    Sounds();
    Texts();
    Demo();
    FenFuzz::Init();  // a private working folder for the files our writers make
    Archive();
    BinaryLevel();
    return 0;
}
