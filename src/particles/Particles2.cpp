/*
 * Wraps one emitter of the external particle library, loaded by name from the first effect file.
 * Start only sets flags. Update advances the library emitter and marks the effect done once a
 * library update returns false. Draw, Area and ForEachParticle share one walk: lock each particle
 * type, step through its particles with Magic_GetNextParticle, then unlock. Each particle is
 * placed relative to the effect position plus the emitter's own position from Offset.
 */
#include "src/particles/Particles2.h"

#include <algorithm>
#include <cmath>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/Particles2_TextureManager.h"

namespace Fen {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Scales a 0..255 colour component by a 0..255 channel: base 200 with channel 128 gives 100.
int Scaled(int base, uint32_t channel) { return std::clamp(int(base * int(channel) / 255), 0, 255); }
} // namespace

Particles2::Particles2(const std::string& name) {
    const EmitterFile* file = FirstEmitterFile();
    if (!file) {
        FEN_LOG_ERROR("Particles not loaded");
        return;
    }
    if (Magic_LoadEmitter(file->mHandle, name.c_str(), &mEmitter) != MAGIC_SUCCESS) {
        // On failure the handle is reset to 0, so the destructor unloads nothing.
        mEmitter = 0;
        FEN_LOG_ERROR("Particle effect not found: \"%s\"", name.c_str());
    }
}

Particles2::~Particles2() {
    if (mEmitter) Magic_UnloadEmitter(mEmitter);
}

std::unique_ptr<Particles2> Particles2::Clone() const {
    // The copy starts from the default constructor, which loads nothing, so its started and done
    // flags keep their defaults and only the emitter is duplicated.
    std::unique_ptr<Particles2> copy(new Particles2());
    if (mEmitter && Magic_DuplicateEmitter(mEmitter, &copy->mEmitter) != MAGIC_SUCCESS) copy->mEmitter = 0;
    return copy;
}

void Particles2::StartAt(float x, float y) {
    mX = x;
    mY = y;
    Start();
}

void Particles2::Start() {
    mStarted = true;
    mDone = false;
}

// Stop only interrupts the library emitter; the effect stays started and becomes done when a later
// Update returns false.
void Particles2::Stop() { Magic_SetInterrupt(mEmitter, true); }

void Particles2::MoveTo(float x, float y, bool follow) {
    const float oldX = mX, oldY = mY;
    mX = x;
    mY = y;
    // Particles are drawn relative to the effect's place, so they follow by themselves;
    // to leave them where they are on the screen they move back by as much.
    if (follow) return;
    // Moving from (100, 50) to (110, 50) shifts every particle by -10 in x, which cancels the new
    // offset.
    const int types = Magic_GetParticlesTypeCount(mEmitter);
    for (int i = 0; i < types; ++i) {
        Magic_LockParticlesType(mEmitter, i);
        while (Magic_GetNextParticle()) Magic_MoveParticle(oldX - x, oldY - y);
        Magic_UnlockParticlesType();
    }
}

void Particles2::Advance(float seconds) {
    // The emitter position is set to 0 first, then the emitter runs forward by the given time in
    // milliseconds: 0.5 s becomes 500 ms.
    Magic_SetPosition(mEmitter, 0.0);
    Magic_Update(mEmitter, double(seconds) * 1000.0);
}

void Particles2::SetLoop(bool on) { Magic_SetLoopMode(mEmitter, on ? MAGIC_FOREVER : MAGIC_NOLOOP); }

void Particles2::Update(float dt) {
    if (!mStarted || mDone) return;
    // In interpolation mode the frame's dt is used; otherwise the library's own update time is
    // used, whatever dt is.
    double ms = Magic_IsInterpolationMode(mEmitter) ? double(dt) * 1000.0 : Magic_GetUpdateTime(mEmitter);
    mDone = !Magic_Update(mEmitter, ms);
}

void Particles2::Offset(float& ox, float& oy) const {
    float ex = 0, ey = 0;
    Magic_GetEmitterPosition(mEmitter, &ex, &ey);
    ox = mX + ex;
    oy = mY + ey;
}

void Particles2::Draw(Graphics& g) {
    if (!mStarted || mDone) return;
    Particles2_TextureManager* textures = Particles2_TextureManager::Instance();
    g.SaveState();
    // Particle colours are multiplied into the current graphics colour when image colouring is on,
    // otherwise into white.
    const Colour base = g.mColourizeImages ? g.GetColour() : Colour::White;
    g.UseTint(true);
    float ox, oy;
    Offset(ox, oy);

    // Particle types are drawn from the last to the first.
    for (int i = Magic_GetParticlesTypeCount(mEmitter) - 1; i >= 0; --i) {
        Magic_LockParticlesType(mEmitter, i);
        MagicTexture* table = textures ? textures->Table() : nullptr;
        // The texture table is refilled for this type, capped at kTableSize; without a texture
        // manager n is 0 and the type is skipped below.
        const int n = table ? std::min(Magic_GetTextureCount(), Particles2_TextureManager::kTableSize) : 0;
        for (int k = 0; k < n; ++k)
            if (const MagicTexture* r = Magic_GetTexture(k)) table[k] = *r;
            else table[k] = MagicTexture();

        int id = Magic_GetTextureID();
        // A type with no texture id yet gets one that matches its frames, created when none
        // matches, and stores it so later draws skip the search.
        if (id == 0 && textures) {
            id = textures->FindTexture(n);
            if (id == 0) id = textures->CreateTexture(n);
            Magic_SetTextureID(id);
        }
        MemoryImage* image = id != 0 && textures ? textures->GetImage(id) : nullptr;
        if (!image) {
            Magic_UnlockParticlesType();
            continue;
        }
        // Particles ignore any narrower clip in force.
        g.ResetClip();
        g.UseBlend(Magic_IsIntensive() ? DRAWMODE_ADDITIVE : DRAWMODE_NORMAL);

        while (MagicParticle* p = Magic_GetNextParticle()) {
            // Frames beyond the copied table are skipped.
            if (p->mFrame >= uint32_t(n)) continue;
            const uint32_t c = p->mColour;
            Colour colour(Scaled(base.mRed, (c >> 16) & 255), Scaled(base.mGreen, (c >> 8) & 255),
                          Scaled(base.mBlue, c & 255), Scaled(base.mAlpha, c >> 24));
            if (colour.mAlpha == 0) continue;  // nothing would show
            g.UseColour(colour);
            const MagicTexture& f = table[p->mFrame];
            Rect src(int(float(f.mTextureWidth) * f.mLeft), int(float(f.mTextureHeight) * f.mTop),
                     int(float(f.mTextureWidth) * (f.mRight - f.mLeft)),
                     int(float(f.mTextureHeight) * (f.mBottom - f.mTop)));
            // A frame with no width is skipped, since the scale divides by it.
            if (f.mFrameWidth <= 0) continue;
            // Translate by minus the pivot, scale by size / frame width, rotate, translate to
            // the particle: composed here at once (this runs for every particle).
            const double scale = double(p->mSize) / double(f.mFrameWidth);
            const double a = double(p->mAngle) * kDegToRad;
            const double cs = std::cos(a) * scale, sn = std::sin(a) * scale;
            Matrix3 m;
            m.m[0][0] = cs, m.m[0][1] = sn;
            m.m[1][0] = -sn, m.m[1][1] = cs;
            // The translation is the particle position plus the effect offset, minus the pivot
            // after it has been rotated and scaled.
            m.m[0][2] = -cs * f.mPivotX - sn * f.mPivotY + double(p->mX) + ox;
            m.m[1][2] = sn * f.mPivotX - cs * f.mPivotY + double(p->mY) + oy;
            g.BlitMatrix(image, m, src);
        }
        Magic_UnlockParticlesType();
    }
    g.RestoreState();
}

// Each particle's picture is its frame scaled by size / frame width, turned about the
// pivot: it lies within the frame's diagonal plus the pivot's distance of the particle.
Rect Particles2::Area() {
    if (!mStarted || mDone) return Rect();
    float ox, oy;
    Offset(ox, oy);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = Magic_GetParticlesTypeCount(mEmitter) - 1; i >= 0; --i) {
        Magic_LockParticlesType(mEmitter, i);
        const int n = Magic_GetTextureCount();
        while (MagicParticle* p = Magic_GetNextParticle()) {
            const MagicTexture* f = p->mFrame < uint32_t(n) ? Magic_GetTexture(int(p->mFrame)) : nullptr;
            if (!f || f->mFrameWidth <= 0) continue;
            const float scale = std::fabs(p->mSize) / float(f->mFrameWidth);
            const float w = float(f->mTextureWidth) * std::fabs(f->mRight - f->mLeft);
            const float h = float(f->mTextureHeight) * std::fabs(f->mBottom - f->mTop);
            const float r = scale * (std::hypot(w, h) / 2 + std::hypot(f->mPivotX, f->mPivotY)) + 2;
            x0 = std::min(x0, p->mX + ox - r);
            y0 = std::min(y0, p->mY + oy - r);
            x1 = std::max(x1, p->mX + ox + r);
            y1 = std::max(y1, p->mY + oy + r);
        }
        Magic_UnlockParticlesType();
    }
    // When no particle had a usable frame the bounds stay inverted, and an empty rectangle is
    // returned.
    if (x0 > x1) return Rect();
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    return Rect(left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top);
}

void Particles2::ForEachParticle(const ParticleCallback& callback) {
    // An empty callback is ignored; otherwise it receives each particle and the offset to add to
    // its position.
    if (!callback) return;
    float ox, oy;
    Offset(ox, oy);
    for (int i = Magic_GetParticlesTypeCount(mEmitter) - 1; i >= 0; --i) {
        Magic_LockParticlesType(mEmitter, i);
        while (MagicParticle* p = Magic_GetNextParticle()) callback(*p, ox, oy);
        Magic_UnlockParticlesType();
    }
}

} // namespace Fen
