// fentool level FILE: loads a level file (".xml" in the XML form, ".lvl" in the binary one)
// with the item kinds of the current program folder and prints the level and every stored
// object it made, in list order.
#include <cstdio>
#include <string>

#include "framework/files/ProcessLog.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/game/objects/ObjectFactory.h"
#include "src/game/objects/SimpleBackground.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

using FenTool::G;
using FenTool::Text;

// Case-sensitive suffix test, so "map.XML" fails the usage check.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Strips folders (either slash) and the last extension: "levels\\sea.xml" gives "sea", "a.b.xml"
// gives "a.b", and a name with no dot is kept whole.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

// Prints one line per object: the common fields first, then extra fields for each of the three
// classes it casts to, and each matching cast adds its own part.
void PrintObject(Fen::StoredObject* o) {
    const std::string cls = Fen::ObjectFactory::Instance().StoredObjectTypeName(o->GetTypeId());
    // Packs mColour with index 3 in the top byte, then indexes 0, 1 and 2, each masked to 8 bits:
    // {255,128,0,200} prints as C8FF8000.
    const unsigned argb = unsigned((o->mColour[3] & 0xFF) << 24 | (o->mColour[0] & 0xFF) << 16 |
                                   (o->mColour[1] & 0xFF) << 8 | (o->mColour[2] & 0xFF));
    std::printf("%s x=%s y=%s parallax=%s z=%s image=%s scale=%s color=%08X flip=%d", Text(cls).c_str(),
                G(o->mX).c_str(), G(o->mY).c_str(), G(o->mParallax).c_str(), G(o->mZOrder).c_str(),
                Text(o->mImage).c_str(), G(o->mScale).c_str(), argb, o->mFlipped ? 1 : 0);
    if (auto* s = dynamic_cast<Fen::SimpleBackground*>(o)) std::printf(" mod_draw=%d", s->mModDraw ? 1 : 0);
    if (auto* e = dynamic_cast<Fen::Enemy*>(o)) std::printf(" speed=%s", G(e->mSpeed).c_str());
    // A dragable object with no data block prints an empty block name.
    if (auto* d = dynamic_cast<Fen::Dragable*>(o)) {
        std::printf(" block=%s vel_x=%s amplitude=%s tag_ex=%s special_fact=%s parts=%s,%s,%s by2=%d "
                    "generator=%d gen=%s,%s,%s type_ex=%d special=%d",
                    Text(d->mBlock ? d->mBlock->mName : "").c_str(), G(d->mVelX).c_str(),
                    G(d->mAmplitude).c_str(), Text(d->mTagEx).c_str(), Text(d->mSpecialFact).c_str(),
                    Text(d->mPartsType).c_str(), G(d->mPartsX).c_str(), G(d->mPartsY).c_str(),
                    d->mDraggedBy2 ? 1 : 0, d->mIsGenerator ? 1 : 0, G(d->mGenTimeMin).c_str(),
                    G(d->mGenTimeMax).c_str(), G(d->mYGenRange).c_str(), d->mTypeEx, d->mIsSpecial ? 1 : 0);
    }
    std::printf("\n");
}

// Exits with 2 for bad usage, 1 when loading fails, and 0 only when the load reports success.
int RunLevelCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || !(EndsWith(args[0], ".xml") || EndsWith(args[0], ".lvl"))) {
        std::fprintf(stderr, "usage: fentool level FILE.xml|FILE.lvl\n");
        return 2;
    }
    FenTool::MountProgramFolder();
    // The folder is mounted and the item kinds are loaded before the level is read, so the level
    // is built against this program folder's kinds.
    FenTool::LoadItemKinds();
    Fen::GameLevel level;
    const std::string& path = args[0];
    // The file's stem is passed as the level's name, alongside the full path that is read.
    const bool ok = EndsWith(path, ".xml") ? level.XMLLoadFromPath(Stem(path), path)
                                           : level.LoadFromPath(Stem(path), path);
    // A failed load that still produced objects is not cut short: the partial level is printed,
    // and the exit code at the end is still 1.
    if (!ok && Fen::GetList<Fen::StoredObject>(level.Holder()).empty()) return 1;
    const auto& objects = Fen::GetList<Fen::StoredObject>(level.Holder());
    std::printf("level width=%s water_line=%d night_vision=%d objects=%zu\n", G(level.mWidth).c_str(),
                level.mWaterLine, level.IsNightVision() ? 1 : 0, objects.size());
    // Objects are printed in the holder's list order, one PrintObject line each.
    for (Fen::StoredObject* o : objects) PrintObject(o);
    return ok ? 0 : 1;
}

} // namespace

// Registers the command as "level" with its usage text.
FEN_TOOL_COMMAND(level, "level FILE.xml|FILE.lvl", RunLevelCommand);
