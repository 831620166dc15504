#pragma once
// The effect files of the library ("data\\*.ptc"), opened once at start-up and kept open
// until shut-down. Effects are loaded by name from the first file only.
#include <memory>
#include <vector>

#include "platform/particles/Magic.h"

namespace Fen {

// The emitters loaded from one top-level entry of a file: an emitter by itself, or a
// folder with every emitter below it.
struct EmitterGroup {
    std::vector<HM_EMITTER> mEmitters;
};

struct EmitterFile {
    HM_FILE mHandle = 0;
    std::vector<EmitterGroup> mGroups;

    EmitterFile() = default;
    EmitterFile(const EmitterFile&) = delete;
    EmitterFile& operator=(const EmitterFile&) = delete;
    // Unloads the groups' emitters and closes the file.
    ~EmitterFile();
};

// Creates the texture manager and opens every effect file: loose files in the data folder
// in name order, or, when there is none, those inside the mounted archives.
void LoadParticleFiles();
// Deletes the texture manager and closes every file.
void FreeParticleFiles();

const std::vector<std::unique_ptr<EmitterFile>>& EmitterFiles();
// The file effects are loaded from by name; null when none is open.
const EmitterFile* FirstEmitterFile();

} // namespace Fen
