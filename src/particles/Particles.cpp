/*
 * Simulates and draws the legacy emitter. Update ages the emitter, moves and ages each particle,
 * unlinks the dead ones and emits new ones at the parameter rate. Draw blits each particle as a
 * tinted cel of the image, turned by its spin and scaled by its size. Particles are pool records
 * in a doubly linked list from mFirst to mLast: Emit appends, Unlink removes and frees, and the
 * destructor returns every one left.
 */
#include "src/particles/Particles.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/AnimInfo.h"
#include "src/ui/GameResources.h"
#include "framework/util/Random.h"

namespace Fen {

namespace {
constexpr float kHalfPi = 1.57079632679f;

// Maps a 0..1 colour value to 0..255: 1.2 gives 306, clamped to 255, and negative values give 0.
int Channel(float v) { return std::clamp(int(v * 255.0f), 0, 255); }
} // namespace

Particles::Particles() { SetImage(IMAGE_PARTS); }

Particles::~Particles() {
    ParticlePool& pool = ParticlePool::Instance();
    for (LegacyParticle* p = mFirst; p;) {
        LegacyParticle* next = p->mNext;
        pool.Free(p);
        p = next;
    }
}

void Particles::SetImage(Image* image) {
    mImage = image;
    mAnimated = image && image->mAnimInfo && image->mAnimInfo->mType != ANIM_NONE;
}

void Particles::LoadParams(const uint8_t* bytes, size_t size) {
    mParams.Read(bytes, size);
    mLoaded = true;
}

std::unique_ptr<Particles> Particles::Clone() const {
    auto copy = std::make_unique<Particles>();
    copy->mParams = mParams;
    copy->SetImage(mImage);
    copy->mLoaded = mLoaded;
    return copy;
}

void Particles::StartAt(float x, float y) {
    MoveTo(x, y, false);
    Start();
}

void Particles::Start() {
    // A lifetime equal to kForever keeps mAge at -1, so Update never ages the emitter and it never
    // stops emitting by itself.
    mAge = mParams.mLifetime == kForever ? kForever : 0.0f;
    mStopped = false;
}

void Particles::Stop() {
    mStopped = true;
    mAge = kNotEmitting;
}

void Particles::MoveTo(float x, float y, bool follow) {
    // Following shifts the live particles and the previous point by the same step, so the whole
    // trail moves rigidly with the emitter.
    if (follow) {
        float dx = x - mCurX, dy = y - mCurY;
        for (LegacyParticle* p = mFirst; p; p = p->mNext) p->mX += dx, p->mY += dy;
        mPrevX += dx;
        mPrevY += dy;
    } else if (mAge != kNotEmitting) {
        mPrevX = mCurX, mPrevY = mCurY;  // births spread along the way just travelled
    } else {
        // While not emitting, the previous point jumps with the emitter, so the births after the
        // next Start do not streak from the old place.
        mPrevX = x, mPrevY = y;
    }
    mCurX = x;
    mCurY = y;
}

// Detaches p from the list, moving mFirst or mLast when p is an end, and returns the record to the
// pool; p must not be used afterwards.
void Particles::Unlink(LegacyParticle* p) {
    (p->mPrev ? p->mPrev->mNext : mFirst) = p->mNext;
    (p->mNext ? p->mNext->mPrev : mLast) = p->mPrev;
    --mCount;
    ParticlePool::Instance().Free(p);
}

void Particles::Update(float dt) {
    if (mAge >= 0) {
        mAge += dt;
        // With lifetime 2 and dt 0.01, emission stops after about 200 updates; existing particles
        // still live out their own lives.
        if (mAge >= mParams.mLifetime) {
            mStopped = true;
            mAge = kNotEmitting;
        }
    }

    for (LegacyParticle* p = mFirst; p;) {
        LegacyParticle* next = p->mNext;
        p->mAge += dt;
        if (p->mAge >= p->mLife) {
            Unlink(p);
            p = next;
            continue;
        }
        float dx = p->mX - mCurX, dy = p->mY - mCurY;
        float len = std::sqrt(dx * dx + dy * dy);
        float nx = dx, ny = dy;
        // A particle exactly at the emitter keeps a zero direction, so it gets no radial or
        // tangential push.
        if (len != 0) nx /= len, ny /= len;
        float ax = nx * p->mRadial - ny * p->mTangential;
        float ay = ny * p->mRadial + nx * p->mTangential;
        p->mVx += ax * dt;
        p->mVy += ay * dt;
        p->mVy += p->mGravity * dt;
        // Half the velocity per update whatever dt is: the parameter files are tuned to
        // the fixed 100 updates per second.
        p->mX += p->mVx * 0.5f;
        p->mY += p->mVy * 0.5f;
        p->mSpin += p->mSpinDelta * dt;
        p->mSize += p->mSizeDelta * dt;
        p->mRed += p->mRedDelta * dt;
        p->mGreen += p->mGreenDelta * dt;
        p->mBlue += p->mBlueDelta * dt;
        p->mAlpha += p->mAlphaDelta * dt;
        p = next;
    }

    if (mAge != kNotEmitting) {
        // Fractional births carry over: emission 30 at dt 0.01 gives 0.3 per update, so one
        // particle every third or fourth update.
        float acc = float(mParams.mEmission) * dt + mRemainder;
        int k = int(acc);
        mRemainder = acc - float(k);
        if (k > 0) Emit(k);
    }
    // The previous point catches up, so the next update spreads its births only over movement made
    // after this one.
    mPrevX = mCurX;
    mPrevY = mCurY;
}

void Particles::Emit(int count) {
    const ParticleParams& q = mParams;
    ParticlePool& pool = ParticlePool::Instance();
    for (int i = 0; i < count; ++i) {
        LegacyParticle* p = pool.Alloc();
        p->mLife = RandomFloat(q.mLifeMin, q.mLifeMax);
        p->mAge = 0;
        float f = RandomFloat(0, 1);
        p->mX = mPrevX + (mCurX - mPrevX) * f;
        p->mY = mPrevY + (mCurY - mPrevY) * f;
        p->mX += RandomFloat(-2, 2);
        p->mY += RandomFloat(-2, 2);
        // The direction is turned back by a quarter turn, and the spread is centred on it: spread
        // 1 gives angles within half a radian either way.
        float angle = q.mDirection - kHalfPi + RandomFloat(0, q.mSpread) - q.mSpread / 2;
        if (q.mRelative) angle += std::atan2(mPrevX - mCurX, mPrevY - mCurY) + kHalfPi;
        float speed = RandomFloat(q.mSpeedMin, q.mSpeedMax);
        p->mVx = std::cos(angle) * speed;
        p->mVy = std::sin(angle) * speed;
        p->mGravity = RandomFloat(q.mGravityMin, q.mGravityMax);
        p->mRadial = RandomFloat(q.mRadialMin, q.mRadialMax);
        p->mTangential = RandomFloat(q.mTangentialMin, q.mTangentialMax);
        p->mSize = RandomFloat(q.mSizeStart, q.mSizeStart + (q.mSizeEnd - q.mSizeStart) * q.mSizeVar);
        // Each delta takes the value to its end setting as the age reaches the life: size 1 to 3
        // over a life of 2 seconds grows by 1 per second.
        p->mSizeDelta = (q.mSizeEnd - p->mSize) / p->mLife;
        p->mSpin = RandomFloat(q.mSpinStart, q.mSpinStart + (q.mSpinEnd - q.mSpinStart) * q.mSpinVar);
        p->mSpinDelta = (q.mSpinEnd - p->mSpin) / p->mLife;
        float* colour[3] = {&p->mRed, &p->mGreen, &p->mBlue};
        float* delta[3] = {&p->mRedDelta, &p->mGreenDelta, &p->mBlueDelta};
        for (int c = 0; c < 3; ++c) {
            float s = q.mColourStart[c], e = q.mColourEnd[c];
            *colour[c] = RandomFloat(s, s + (e - s) * q.mColourVar);
        }
        p->mAlpha = RandomFloat(q.mColourStart[3], q.mColourStart[3] + (q.mColourEnd[3] - q.mColourStart[3]) * q.mAlphaVar);
        for (int c = 0; c < 3; ++c) *delta[c] = (q.mColourEnd[c] - *colour[c]) / p->mLife;
        p->mAlphaDelta = (q.mColourEnd[3] - p->mAlpha) / p->mLife;

        p->mPrev = mLast;
        p->mNext = nullptr;
        (mLast ? mLast->mNext : mFirst) = p;
        mLast = p;
        ++mCount;
    }
}

// Each particle is its cel, centred on the particle, turned and scaled by its size.
Rect Particles::Area() {
    if (!mImage || !mFirst) return Rect();
    const int cols = std::max(1, mImage->mNumCols), rows = std::max(1, mImage->mNumRows);
    // Half the cel diagonal bounds a cel turned by any angle; scaled by the size plus 2 pixels, it
    // gives each particle's reach.
    const float half = std::hypot(float(mImage->GetWidth()) / float(cols),
                                  float(mImage->GetHeight()) / float(rows)) / 2;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const LegacyParticle* p = mFirst; p; p = p->mNext) {
        const float r = half * std::fabs(p->mSize) + 2;
        x0 = std::min(x0, p->mX - r);
        y0 = std::min(y0, p->mY - r);
        x1 = std::max(x1, p->mX + r);
        y1 = std::max(y1, p->mY + r);
    }
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    return Rect(left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top);
}

void Particles::Draw(Graphics& g) {
    if (!mImage || !mFirst) return;
    const int oldMode = g.GetDrawMode();
    g.UseBlend(mParams.mBlend == ParticleParams::kBlendNormal ? DRAWMODE_NORMAL : DRAWMODE_ADDITIVE);
    g.UseTint(true);
    const int cols = std::max(1, mImage->mNumCols), rows = std::max(1, mImage->mNumRows);
    const int cells = cols * rows;
    const AnimInfo* anim = mAnimated ? mImage->mAnimInfo.get() : nullptr;
    for (LegacyParticle* p = mFirst; p; p = p->mNext) {
        int cell = mParams.mFrame;
        if (anim && anim->mType == ANIM_ONCE) {
            // Play-once animations spread all cels over the particle's life: 8 cels at age 0.5 of
            // a life of 2 give cel 2.
            cell = int(float(cells) * p->mAge / p->mLife);
        } else if (anim) {
            // The frame delay is in milliseconds; the particle's age in seconds.
            int delay = std::max(1, anim->mFrameDelay);
            // With a 50 ms delay, an age of 0.37 s gives frame 7, wrapped by the cell count.
            cell = int(p->mAge * 1000.0f / float(delay)) % cells;
        }
        // A cel outside the sheet, such as a parameter frame past its end, is not drawn.
        if (cell < 0 || cell >= cells) continue;
        g.UseColour(Colour(Channel(p->mRed), Channel(p->mGreen), Channel(p->mBlue), Channel(p->mAlpha)));
        // Rotate by the spin, scale by the size, translate to the particle: composed at once.
        const double cs = std::cos(double(p->mSpin)) * p->mSize, sn = std::sin(double(p->mSpin)) * p->mSize;
        Matrix3 m;
        m.m[0][0] = cs, m.m[0][1] = sn, m.m[0][2] = p->mX;
        m.m[1][0] = -sn, m.m[1][1] = cs, m.m[1][2] = p->mY;
        g.BlitMatrix(mImage, m, mImage->GetCelRect(cell % cols, cell / cols));
    }
    g.UseBlend(oldMode);
    g.UseTint(false);
}

} // namespace Fen
