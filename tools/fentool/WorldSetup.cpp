/*
 * Helpers shared by fentool's world commands: mounting main.pak from the current folder once,
 * loading item materials and then data blocks, and printing numbers with "%g" and empty text as
 * "-".
 */
#include "tools/fentool/WorldSetup.h"

#include <cstdio>
#include <filesystem>

#include "framework/files/PakInterface.h"
#include "framework/files/ProcessLog.h"
#include "src/game/DataBlocks.h"

namespace FenTool {

void MountProgramFolder() {
    // Log lines reach standard error as their bare text.
    Fen::Singletone<Fen::ProcessLog>::Instance().SetPlainDebugOutput(true);
    // The static flag makes later calls skip the mount, but plain log output is still switched on
    // at every call.
    static bool mounted = false;
    if (mounted) return;
    mounted = true;
    if (std::filesystem::exists("main.pak")) Fen::GamePakInterface().MountArchive("main.pak");
}

void LoadItemKinds() {
    Fen::LoadItemMaterials(Fen::ItemMaterials());
    Fen::LoadDataBlocks(Fen::DataBlocks::Instance());
}

std::string G(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

std::string Text(const std::string& text) { return text.empty() ? "-" : text; }

} // namespace FenTool
