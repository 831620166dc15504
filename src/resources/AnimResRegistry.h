#pragma once
// The shared animation resources by file name: requested while a level is built, loaded in
// one batch by the board's loading step (with a progress count), released when the board
// goes away unless something asked for them again.
#include <string>

#include "src/resources/AnimRes.h"

namespace Fen {

// The resource of that name (made and registered when missing), marked; loaded at once
// when `loadNow` is set. Level objects pass false and leave loading to the batch.
AnimRes* GetAnimRes(const std::string& fileName, bool loadNow);

// Loads the next marked, not yet loaded resource after the cursor (in name order); false
// when none is left.
bool LoadNextMarked();
void ResetCursor();
int CountPending();
// Deletes every resource that is neither marked nor shown by an object (a level kept for
// the next visit keeps its pictures). A loaded resource that stays has its mark used up:
// the next release takes it unless it is asked for again.
void ReleaseUnmarked();
// Deletes every resource (tests and tools that start over).
void ReleaseAllAnimRes();

} // namespace Fen
