/*
 * Mounts the game's archives through the process-wide interface. ConfigureGameFiles reads
 * AutoCreatePak only after the ini tables load, and it does not itself mount a game.dat it builds.
 */
#include "framework/files/PakStartup.h"

#include "framework/files/GameIni.h"
#include "framework/files/PakBuilder.h"
#include "framework/files/PakInterface.h"

namespace Fen {

bool MountMainArchive() { return GamePakInterface().MountArchive("main.pak"); }

bool ConfigureGameFiles() {
    bool mounted = GamePakInterface().MountArchive("game.dat");
    LoadGameIniTables();
    if (GameIniTable().GetInt("Game", "AutoCreatePak", 0) != 0 && !mounted) BuildPakFromFolder();
    return mounted;
}

bool RemountGameArchive() { return GamePakInterface().MountArchive("game.dat"); }

} // namespace Fen
