// fentool blocks FILE: loads a data-block file as the game loads DataBlocks.xml and prints
// every block that was registered, in the file's order, one line each.
#include <cstdio>
#include <string>

#include "src/game/DataBlocks.h"
#include "src/game/objects/DragableDataBlock.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

using FenTool::G;
using FenTool::Text;

// Exits with 2 for a wrong argument count, 1 when LoadDataBlocks fails, and 0 otherwise, even if
// no block line was printed.
int RunBlocksCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: fentool blocks FILE\n");
        return 2;
    }
    FenTool::MountProgramFolder();
    Fen::DataBlocks& blocks = Fen::DataBlocks::Instance();
    if (!Fen::LoadDataBlocks(blocks, args[0])) return 1;
    for (Fen::GameObjectDataBlock* base : blocks.Registered()) {
        // Registered blocks that are not DragableDataBlock are skipped without any output.
        auto* b = dynamic_cast<Fen::DragableDataBlock*>(base);
        if (!b) continue;
        std::string materials;
        // The ";" goes before every entry except the first, so two materials print as
        // "wood:0.5;iron:2", in mMaterials' own iteration order.
        for (const auto& [name, weight] : b->mMaterials)
            materials += (materials.empty() ? "" : ";") + Text(name) + ":" + G(weight);
        // Every field is printed as key=value on one line, and booleans are printed as 1 or 0, so
        // a script can split the line on spaces.
        std::printf(
            "block name=%s guid=%s image=%s tag=%s type=%s score=%d slow_down=%s base_x_vel=%s "
            "base_amplitude=%s parts=%s,%s,%s thief=%d thief_time=%s,%s thief_coll=%s,%s,%s "
            "unique=%d weight=%s materials=%s\n",
            Text(b->mName).c_str(), Fen::GuidToString(b->mId).c_str(), Text(b->mImage).c_str(),
            Text(b->mTag).c_str(), Fen::DragableDataBlock::TypeName(b->mType), b->mScore,
            G(b->mSlowDown).c_str(), G(b->mBaseXVel).c_str(), G(b->mBaseAmplitude).c_str(),
            Text(b->mPartsType).c_str(), G(b->mPartsX).c_str(), G(b->mPartsY).c_str(),
            b->mIsTrashThief ? 1 : 0, G(b->mThiefTimeMin).c_str(), G(b->mThiefTimeMax).c_str(),
            G(b->mThiefCollRadius).c_str(), G(b->mThiefCollOfsX).c_str(), G(b->mThiefCollOfsY).c_str(),
            b->mIsTypeUnique ? 1 : 0, G(b->Weight()).c_str(), Text(materials).c_str());
    }
    return 0;
}

} // namespace

// Registers the command as "blocks" with its usage text.
FEN_TOOL_COMMAND(blocks, "blocks FILE", RunBlocksCommand);
