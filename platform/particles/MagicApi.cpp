// The library's calls over its handle tables. The tables live for the whole process (never
// destroyed) so that effects deleted by static destructors can still unload their emitters.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_map>

#include "platform/Folders.h"
#include "platform/particles/EmitterState.h"
#include "platform/particles/Magic.h"

namespace Fen {

namespace {

// Files and emitters take their handles from one counter that starts at 1, so 0 is never issued, a
// file and an emitter never share a handle, and a closed handle is not handed out again.
struct Library {
    std::unordered_map<int, std::unique_ptr<EffectFile>> mFiles;
    std::unordered_map<int, std::unique_ptr<EmitterState>> mEmitters;
    int mNextHandle = 1;
    // Each emitter loaded or duplicated draws its own seed from this generator; Magic_SetSeed
    // reseeds it, so the same seed followed by the same loads gives the same emitter seeds.
    ParticleRandom mSeeds{0x2545F491u};

    // The locked particle type.
    EmitterState* mLockedEmitter = nullptr;
    // -1 means nothing is locked. mNext and mLast point into the locked emitter's particle list,
    // so Magic_UnloadEmitter and Magic_SetPosition drop the lock before they free or clear that
    // emitter.
    int mLockedType = -1;
    size_t mNext = 0;
    SimParticle* mLast = nullptr;

    int NewHandle() { return mNextHandle++; }
    EffectFile* File(HM_FILE h) {
        auto it = mFiles.find(h);
        return it == mFiles.end() ? nullptr : it->second.get();
    }
    EmitterState* Emitter(HM_EMITTER h) {
        auto it = mEmitters.find(h);
        return it == mEmitters.end() ? nullptr : it->second.get();
    }
    // The index was range-checked by Magic_LockParticlesType, and the lock is dropped before its
    // emitter goes away.
    EmitterState::TypeState* Locked() {
        if (!mLockedEmitter || mLockedType < 0) return nullptr;
        return &mLockedEmitter->mTypes[size_t(mLockedType)];
    }
    // The same index into the emitter's definition, which holds what the file says about the type:
    // frames and blending.
    const ParticleTypeDef* LockedDef() {
        if (!mLockedEmitter || mLockedType < 0) return nullptr;
        return &mLockedEmitter->Def().mTypes[size_t(mLockedType)];
    }
    void Unlock() {
        mLockedEmitter = nullptr;
        mLockedType = -1;
        mNext = 0;
        mLast = nullptr;
    }
    HM_EMITTER Add(std::unique_ptr<EmitterState> e) {
        int h = NewHandle();
        mEmitters[h] = std::move(e);
        return h;
    }
};

Library& Lib() {
    // A function-local static is built on first use, whatever order the program's static objects
    // start in.
    static Library* lib = new Library();
    return *lib;
}

int Open(std::unique_ptr<EffectFile> file, HM_FILE* out) {
    // The handle is cleared before anything can fail, so every failure leaves the caller holding
    // 0.
    if (out) *out = 0;
    if (!file || !out) return MAGIC_ERROR;
    int h = Lib().NewHandle();
    Lib().mFiles[h] = std::move(file);
    *out = h;
    return MAGIC_SUCCESS;
}

// Splits "a/b/c" into its parts.
std::vector<std::string> PathParts(const std::string& path) {
    // Both slash kinds split the path and empty parts are dropped: "a//b/" gives {"a", "b"}, and
    // "/" gives nothing.
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

} // namespace

// --- files -------------------------------------------------------------------------------------

int Magic_OpenFile(const char* path, HM_FILE* file) {
    if (file) *file = 0;
    if (!path || !file) return MAGIC_ERROR;
    std::ifstream in(ResolvePath(path), std::ios::binary);
    if (!in) return MAGIC_ERROR;
    // The whole file is read as raw bytes; binary mode keeps its line ends as they are for the
    // parser.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Open(ParseEffectFile(text.data(), text.size(), path), file);
}

int Magic_OpenFileInMemory(const char* text, size_t size, HM_FILE* file) {
    return Open(ParseEffectFile(text, size, "(memory)"), file);
}

int Magic_CloseFile(HM_FILE file) {
    // Only the file's entry is erased. Emitters already loaded keep their handles and the shared
    // pointer to their definition that they received when loaded.
    return Lib().mFiles.erase(file) ? MAGIC_SUCCESS : MAGIC_ERROR;
}

// The search is cleared even when the file is unknown. It binds to the folder that is current now,
// so a later Magic_SetCurrentFolder does not move it.
const char* Magic_FindFirst(HM_FILE file, MagicFindData* data, int mode) {
    EffectFile* f = Lib().File(file);
    if (!data) return nullptr;
    *data = MagicFindData();
    if (!f) return nullptr;
    data->mMode = mode;
    data->mFolder = f->mCurrent;
    return Magic_FindNext(file, data);
}

const char* Magic_FindNext(HM_FILE file, MagicFindData* data) {
    // mFolder points into the file's folder tree, so the file must still be open before it is
    // read.
    if (!data || !Lib().File(file) || !data->mFolder) return nullptr;
    // The folder belongs to the file while it is open: the search saw it there.
    const EffectFolder* folder = static_cast<const EffectFolder*>(data->mFolder);
    while (size_t(data->mNext) < folder->mEntries.size()) {
        const EffectFolder::Entry& e = folder->mEntries[size_t(data->mNext++)];
        // mMode is a bit mask: MAGIC_FOLDER | MAGIC_EMITTER (3) finds both kinds, and 0 finds
        // nothing.
        if (!(e.mKind & data->mMode)) continue;
        data->mType = e.mKind;
        // The name belongs to the folder and stays valid only while the file is open.
        data->mName = folder->NameOf(e).c_str();
        return data->mName;
    }
    data->mName = nullptr;
    return nullptr;
}

int Magic_SetCurrentFolder(HM_FILE file, const char* path) {
    EffectFile* f = Lib().File(file);
    if (!f || !path) return MAGIC_ERROR;
    std::string p = path;
    // A leading slash starts the walk at the root; anything else starts at the current folder.
    EffectFolder* at = (!p.empty() && (p[0] == '/' || p[0] == '\\')) ? &f->mRoot : f->mCurrent;
    for (const std::string& part : PathParts(p)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!at->mParent) return MAGIC_ERROR;
            at = at->mParent;
        } else if (!(at = at->Folder(part))) {
            return MAGIC_ERROR;
        }
    }
    f->mCurrent = at;
    return MAGIC_SUCCESS;
}

int Magic_LoadEmitter(HM_FILE file, const char* name, HM_EMITTER* emitter) {
    if (emitter) *emitter = 0;
    EffectFile* f = Lib().File(file);
    if (!f || !name || !emitter) return MAGIC_ERROR;
    // "fx/spark" walks into fx from the current folder and then looks for spark there. Only a
    // one-part name falls back to a search of the whole file, so an unknown "a/b" is an error.
    std::vector<std::string> parts = PathParts(name);
    if (parts.empty()) return MAGIC_ERROR;
    std::shared_ptr<EmitterDef> def;
    const EffectFolder* at = f->mCurrent;
    for (size_t i = 0; at && i + 1 < parts.size(); ++i) at = at->Folder(parts[i]);
    if (at) def = at->Emitter(parts.back());
    if (!def && parts.size() == 1) def = f->mRoot.FindAnywhere(parts.back());
    if (!def) return MAGIC_ERROR;
    *emitter = Lib().Add(std::make_unique<EmitterState>(def, Lib().mSeeds.Next()));
    return MAGIC_SUCCESS;
}

// --- emitters ----------------------------------------------------------------------------------

int Magic_DuplicateEmitter(HM_EMITTER source, HM_EMITTER* copy) {
    if (copy) *copy = 0;
    EmitterState* src = Lib().Emitter(source);
    if (!src || !copy) return MAGIC_ERROR;
    // The copy takes the source's whole state: timeline position, loop mode, flags and live
    // particles.
    auto dup = std::make_unique<EmitterState>(*src);
    dup->Reseed(Lib().mSeeds.Next());  // copies of one prototype must not move in step
    *copy = Lib().Add(std::move(dup));
    return MAGIC_SUCCESS;
}

int Magic_UnloadEmitter(HM_EMITTER emitter) {
    Library& lib = Lib();
    auto it = lib.mEmitters.find(emitter);
    if (it == lib.mEmitters.end()) return MAGIC_ERROR;
    // The lock is dropped first, so a later Magic_GetNextParticle cannot reach the freed emitter.
    if (lib.mLockedEmitter == it->second.get()) lib.Unlock();
    lib.mEmitters.erase(it);
    return MAGIC_SUCCESS;
}

bool Magic_Update(HM_EMITTER emitter, double ms) {
    EmitterState* e = Lib().Emitter(emitter);
    // An unknown handle answers false, just as an emitter that has ended does.
    return e && e->Update(ms);
}

void Magic_SetPosition(HM_EMITTER emitter, double ms) {
    if (EmitterState* e = Lib().Emitter(emitter)) {
        // Restart removes every particle, which would leave the lock's index and last pointer
        // aimed at nothing.
        if (Lib().mLockedEmitter == e) Lib().Unlock();
        e->Restart(ms);
    }
}

double Magic_GetPosition(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? e->mTime : 0.0;
}

double Magic_GetDuration(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? e->Def().mDuration : 0.0;
}

void Magic_SetLoopMode(HM_EMITTER emitter, int mode) {
    EmitterState* e = Lib().Emitter(emitter);
    // A mode outside 0..2 is ignored and the current mode stays.
    if (e && mode >= MAGIC_NOLOOP && mode <= MAGIC_FOREVER) e->mLoop = mode;
}

int Magic_GetLoopMode(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? e->mLoop : MAGIC_NOLOOP;
}

void Magic_SetInterrupt(HM_EMITTER emitter, bool on) {
    if (EmitterState* e = Lib().Emitter(emitter)) e->mInterrupted = on;
}

bool Magic_IsInterrupt(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e && e->mInterrupted;
}

bool Magic_IsInterpolationMode(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e && e->mInterpolation;
}

void Magic_SetInterpolationMode(HM_EMITTER emitter, bool on) {
    if (EmitterState* e = Lib().Emitter(emitter)) e->mInterpolation = on;
}

double Magic_GetUpdateTime(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? e->Def().mUpdateTime : 0.0;
}

void Magic_GetEmitterPosition(HM_EMITTER emitter, float* x, float* y) {
    EmitterState* e = Lib().Emitter(emitter);
    if (x) *x = e ? e->mX : 0.0f;
    if (y) *y = e ? e->mY : 0.0f;
}

void Magic_SetEmitterPosition(HM_EMITTER emitter, float x, float y) {
    if (EmitterState* e = Lib().Emitter(emitter)) e->mX = x, e->mY = y;
}

int Magic_GetParticlesTypeCount(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? int(e->mTypes.size()) : 0;
}

int Magic_GetParticlesCount(HM_EMITTER emitter) {
    EmitterState* e = Lib().Emitter(emitter);
    return e ? e->ParticleCount() : 0;
}

void Magic_SetSeed(uint32_t seed) { Lib().mSeeds.Seed(seed); }

// --- the locked particle type ------------------------------------------------------------------

int Magic_LockParticlesType(HM_EMITTER emitter, int type) {
    Library& lib = Lib();
    // The old lock is dropped before the checks, so a failed lock leaves nothing locked.
    lib.Unlock();
    EmitterState* e = lib.Emitter(emitter);
    if (!e || type < 0 || size_t(type) >= e->mTypes.size()) return MAGIC_ERROR;
    lib.mLockedEmitter = e;
    lib.mLockedType = type;
    return MAGIC_SUCCESS;
}

void Magic_UnlockParticlesType() { Lib().Unlock(); }

MagicParticle* Magic_GetNextParticle() {
    Library& lib = Lib();
    EmitterState::TypeState* t = lib.Locked();
    // Once the walk runs past the end, mLast is cleared, so Magic_MoveParticle then does nothing.
    // Locking again is the only way to start the walk over.
    if (!t || lib.mNext >= t->mParticles.size()) {
        lib.mLast = nullptr;
        return nullptr;
    }
    lib.mLast = &t->mParticles[lib.mNext++];
    // The caller receives the particle's output record, the same one Magic_MoveParticle later
    // changes.
    return &lib.mLast->mOut;
}

void Magic_MoveParticle(float dx, float dy) {
    if (SimParticle* p = Lib().mLast) {
        p->mOut.mX += dx;
        p->mOut.mY += dy;
    }
}

int Magic_GetTextureCount() {
    const ParticleTypeDef* d = Lib().LockedDef();
    return d ? d->FrameCount() : 0;
}

const MagicTexture* Magic_GetTexture(int index) {
    const ParticleTypeDef* d = Lib().LockedDef();
    // A type with no frame set answers null for every index.
    if (!d || !d->mFrameSet || index < 0 || index >= d->FrameCount()) return nullptr;
    return &d->mFrameSet->mRecords[size_t(index)];
}

int Magic_GetTextureID() {
    EmitterState::TypeState* t = Lib().Locked();
    return t ? t->mTextureId : 0;
}

void Magic_SetTextureID(int id) {
    // The id lives in the emitter's own type state, so a duplicate starts with the same id and can
    // then change it alone.
    if (EmitterState::TypeState* t = Lib().Locked()) t->mTextureId = id;
}

bool Magic_IsIntensive() {
    const ParticleTypeDef* d = Lib().LockedDef();
    return d && d->mIntensive;
}

} // namespace Fen
