#pragma once
// The one FreeType library handle of the process and the lock that guards it. Fonts are
// made on the loading thread and drawn on the main thread, and neither FreeType nor
// fontconfig may be entered by two threads at once: every call into them holds this lock.
#include <mutex>

struct FT_LibraryRec_;

namespace Fen {

std::mutex& FreeTypeMutex();
// The library, started on first use; nullptr when FreeType could not start.
// Call with FreeTypeMutex() held.
FT_LibraryRec_* FreeTypeLibrary();

} // namespace Fen
