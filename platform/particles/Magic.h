#pragma once
// Our particle-effect library: effect files hold folders of emitters; an emitter has
// particle types that the library simulates, while the game supplies the textures and
// draws every particle itself from what the iteration and texture calls hand out.
//
// All calls run on one thread. Handles are plain ints (0 is never a handle); results that
// report success use MAGIC_SUCCESS (-1) and MAGIC_ERROR (-2). Every call accepts an unknown
// handle and then answers as for an empty emitter (false, 0, nothing).
//
// ---------------------------------------------------------------------------------------
// The effect file (".ptc", text, UTF-8 or ASCII)
// ---------------------------------------------------------------------------------------
// One statement per line: a keyword and its values separated by blanks; "#" starts a
// comment. The first statement must be "ptc 1". Blocks ("image", "folder", "emitter",
// "type") close with "end". Times are milliseconds, distances pixels, angles degrees.
//
//   ptc 1
//   image NAME WIDTH HEIGHT [FRAMES]   a frame set: FRAMES frames of WIDTH x HEIGHT (default 1)
//     pivot X Y                         drawing pivot, pixels from the frame's centre (0 0)
//     data BASE64...                    pixel bytes; every "data" line appends. The frames
//   end                                 lie side by side in one sheet (FRAMES x WIDTH wide,
//                                       HEIGHT high), rows from the top, each pixel a 32-bit
//                                       little-endian 0xAARRGGBB (bytes B G R A)
//   folder NAME                         a folder of emitters and further folders
//     ...
//   end
//   emitter NAME
//     duration MS                       one pass of the emitter's timeline (1000)
//     loop 0|1|2                        0 plays the timeline once; 1 repeats it; 2 plays it
//                                       once and then goes on emitting for ever at the rate
//                                       of its end (0). Only 0 lets an emitter end by itself
//     position X Y                      the emitter's own place in the effect (0 0)
//     interpolation 0|1                 whether the caller's elapsed time is used (1) or a
//     update_time MS                    fixed step of update_time ms per update (10)
//     type NAME                         a particle type; types are drawn last to first
//       image NAME                      its frame set (every frame of it, in order)
//       intensive 0|1                   additive drawing (0)
//       rate MS:PER_SECOND ...          emission over the timeline, linear between keys (0)
//       burst COUNT [MS]                COUNT particles when the timeline passes MS (0);
//                                       several bursts allowed, each pass fires them again
//       area W H | radius R             births spread over a centred rectangle or a disc
//       offset X Y                      the centre of births, from the emitter (0 0)
//       life MIN MAX                    particle life (1000 1000)
//       speed MIN MAX                   start speed (0 0)
//       direction DEG                   0 = up the screen, 90 = right (0)
//       spread DEG                      the full width of the cone around it (0)
//       gravity X Y                     acceleration, pixels per second squared (0 0)
//       drag K                          velocity loses K x elapsed seconds of itself (0)
//       size T:PX ...                   size over life (T 0..1) (0:16)
//       size_var F                      each particle's sizes times 1 - F x random (0)
//       colour T:RRGGBB ...             colour over life (0:FFFFFF)
//       alpha T:A ...                   alpha 0..255 over life (0:255)
//       angle MIN MAX                   angle at birth (0 0)
//       spin MIN MAX                    turn per second (0 0)
//       frames random | first | anim FPS | life
//                                       which frame a particle shows: one picked at birth,
//                                       always the first, cycling at FPS, or spread over
//                                       its life (random)
//     end
//   end
//
// A broken statement is reported on stderr with the file and line and skipped; the rest
// of the file still loads. Outsized numbers are reported and capped: a burst at 10000
// particles, a rate at 100000 per second; a duration under 1 ms leaves the default. An
// emitter keeps at most 10000 particles alive; emission waits while it has that many. Pixel data of the wrong size leaves its frames without image
// data (their texture records carry a null data pointer).
#include <cstddef>
#include <cstdint>

namespace Fen {

using HM_FILE = int;
using HM_EMITTER = int;

constexpr int MAGIC_SUCCESS = -1;
constexpr int MAGIC_ERROR = -2;

// Kind bits of folder entries, and the search mode of Magic_FindFirst.
constexpr int MAGIC_FOLDER = 1;
constexpr int MAGIC_EMITTER = 2;

// Loop modes.
constexpr int MAGIC_NOLOOP = 0;
constexpr int MAGIC_LOOP = 1;
constexpr int MAGIC_FOREVER = 2;

// Bytes before the pixels of a texture record's image data.
constexpr int MAGIC_TEXTURE_HEADER = 128;

// A search over the entries of a file's current folder. The walk's place lives here, so
// nested searches (one per folder being walked) do not disturb each other.
struct MagicFindData {
    int mType = 0;                  // MAGIC_FOLDER or MAGIC_EMITTER of the entry found
    const char* mName = nullptr;    // the entry found
    int mMode = 0;                  // kinds looked for
    const void* mFolder = nullptr;  // the folder being searched
    int mNext = 0;                  // index of the next entry to look at
};

// One live particle as the game reads it. x, y are relative to the emitter's position.
struct MagicParticle {
    float mX = 0, mY = 0;
    float mSize = 0;      // pixels: the width the frame is drawn at
    float mAngle = 0;     // degrees
    uint32_t mColour = 0; // 0xAARRGGBB
    uint32_t mFrame = 0;  // index into the texture records of the particle's type
};

// One frame of a particle type's frame set.
struct MagicTexture {
    int mLength = 0;                 // bytes at mData (header and pixels)
    const uint8_t* mData = nullptr;  // MAGIC_TEXTURE_HEADER bytes, then the frame's pixels
                                     // (0xAARRGGBB, rows from the top); null without pixels
    int mCrc = 0;                    // identifies the frame's pixels
    float mLeft = 0, mTop = 0, mRight = 1, mBottom = 1;  // place in the sheet, as fractions
    int mFrameWidth = 0, mFrameHeight = 0;
    int mTextureWidth = 0, mTextureHeight = 0;           // the whole sheet
    float mPivotX = 0, mPivotY = 0;  // from the frame's centre, pixels
};

// --- files ---------------------------------------------------------------------------------
// The path may use backslashes; letter case is forgiven as for every data path.
int Magic_OpenFile(const char* path, HM_FILE* file);
// The same from text in memory (an effect file kept inside an archive).
int Magic_OpenFileInMemory(const char* text, size_t size, HM_FILE* file);
int Magic_CloseFile(HM_FILE file);
// The first entry of the current folder whose kind is in `mode`; null when there is none.
const char* Magic_FindFirst(HM_FILE file, MagicFindData* data, int mode);
const char* Magic_FindNext(HM_FILE file, MagicFindData* data);
// "name" (or "a/b") goes down, ".." up, "/" to the root.
int Magic_SetCurrentFolder(HM_FILE file, const char* path);
// Looks in the current folder (a path with "/" allowed), then anywhere in the file.
int Magic_LoadEmitter(HM_FILE file, const char* name, HM_EMITTER* emitter);

// --- emitters ------------------------------------------------------------------------------
// A copy with its own state and particles (and the same texture ids).
int Magic_DuplicateEmitter(HM_EMITTER source, HM_EMITTER* copy);
int Magic_UnloadEmitter(HM_EMITTER emitter);
// Moves the emitter along its timeline by `ms`; false once it has ended: its timeline ran
// out (no loop) or it was interrupted, and no particle is left.
bool Magic_Update(HM_EMITTER emitter, double ms);
// Puts the timeline at `ms` and removes every particle (a restart; nothing is simulated).
void Magic_SetPosition(HM_EMITTER emitter, double ms);
double Magic_GetPosition(HM_EMITTER emitter);
double Magic_GetDuration(HM_EMITTER emitter);
void Magic_SetLoopMode(HM_EMITTER emitter, int mode);
int Magic_GetLoopMode(HM_EMITTER emitter);
// An interrupted emitter emits no more and ends when its particles are gone.
void Magic_SetInterrupt(HM_EMITTER emitter, bool on);
bool Magic_IsInterrupt(HM_EMITTER emitter);
bool Magic_IsInterpolationMode(HM_EMITTER emitter);
void Magic_SetInterpolationMode(HM_EMITTER emitter, bool on);
double Magic_GetUpdateTime(HM_EMITTER emitter);
void Magic_GetEmitterPosition(HM_EMITTER emitter, float* x, float* y);
void Magic_SetEmitterPosition(HM_EMITTER emitter, float x, float y);
int Magic_GetParticlesTypeCount(HM_EMITTER emitter);
int Magic_GetParticlesCount(HM_EMITTER emitter);
// Seeds the generator that gives each emitter loaded or duplicated afterwards its own seed.
void Magic_SetSeed(uint32_t seed);

// --- one particle type at a time -----------------------------------------------------------
// The calls below work on the type locked last; without one they answer nothing.
int Magic_LockParticlesType(HM_EMITTER emitter, int type);
void Magic_UnlockParticlesType();
// The next live particle of the locked type, oldest first; null after the last.
MagicParticle* Magic_GetNextParticle();
// Moves the particle returned last.
void Magic_MoveParticle(float dx, float dy);
int Magic_GetTextureCount();
const MagicTexture* Magic_GetTexture(int index);
// The texture id the caller stored for the type (0 until one is stored).
int Magic_GetTextureID();
void Magic_SetTextureID(int id);
bool Magic_IsIntensive();

} // namespace Fen
