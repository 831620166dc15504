#pragma once
// The archive steps of the game's start-up, called by the application in this order:
// MountMainArchive after the working folder is set, ConfigureGameFiles in the settings
// hook, RemountGameArchive at the start of resource loading (so that an archive built by
// ConfigureGameFiles is used in the same run and game.dat wins over main.pak).
namespace Fen {

// Mounts "main.pak"; false when it is missing or refused (loose files serve then).
bool MountMainArchive();
// Mounts "game.dat", loads the game.ini and levels.ini tables and, when [Game]
// AutoCreatePak is nonzero and game.dat did not mount, builds game.dat from "Data".
// Returns whether game.dat mounted.
bool ConfigureGameFiles();
// Mounts "game.dat" once more.
bool RemountGameArchive();

} // namespace Fen
