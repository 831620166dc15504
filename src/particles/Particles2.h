#pragma once
// An effect played by an emitter of the effect library: the library simulates the
// particles; this class keeps the effect's place and draws every particle itself with the
// shared textures of Particles2_TextureManager.
#include <functional>
#include <memory>
#include <string>

#include "platform/particles/Magic.h"
#include "src/particles/ParticlesCommon.h"

namespace Fen {

class Particles2 : public ParticlesCommon {
public:
    // Loads the emitter `name` from the first effect file. Without an open file, or when
    // the file has no such emitter, the effect has no emitter: it draws nothing and is
    // done at its first update.
    explicit Particles2(const std::string& name);
    ~Particles2() override;

    // An effect with its own copy of this one's emitter, at 0, 0, not started.
    std::unique_ptr<Particles2> Clone() const;

    void StartAt(float x, float y) override;
    void Start() override;
    void Stop() override;
    void MoveTo(float x, float y, bool follow) override;
    void Advance(float seconds) override;
    void SetLoop(bool on) override;
    void Draw(Graphics& g) override;
    Rect Area() override;
    void Update(float dt) override;
    bool IsDone() const override { return mDone; }
    void Finish() override { mDone = true; }
    bool IsLegacy() const override { return false; }
    void SetTag(int tag) override { mTag = tag; }

    // Calls back for every live particle with the offset it is drawn at (the effect's
    // place plus the emitter's); the callback may move the particle it was given with
    // Magic_MoveParticle.
    using ParticleCallback = std::function<void(MagicParticle& particle, float ox, float oy)>;
    void ForEachParticle(const ParticleCallback& callback);

    HM_EMITTER GetEmitter() const { return mEmitter; }
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    bool IsStarted() const { return mStarted; }
    int GetTag() const { return mTag; }

private:
    Particles2() = default;
    // The place particles are drawn from: the effect's position plus the emitter's.
    void Offset(float& ox, float& oy) const;

    HM_EMITTER mEmitter = 0;
    float mX = 0, mY = 0;
    bool mDone = false;
    bool mStarted = false;
    int mTag = 0;
};

} // namespace Fen
