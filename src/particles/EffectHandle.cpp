/*
 * Each call forwards to the effect the handle points at and does nothing once the overlay has
 * nulled that pointer.
 */
#include "src/particles/EffectHandle.h"

#include "src/particles/ParticlesCommon.h"

namespace Fen {

void EffectHandle::StartAt(float x, float y) {
    if (mEffect) mEffect->StartAt(x, y);
}

void EffectHandle::SetLoop(bool on) {
    if (mEffect) mEffect->SetLoop(on);
}

void EffectHandle::Advance(float seconds) {
    if (mEffect) mEffect->Advance(seconds);
}

void EffectHandle::Stop() {
    if (mEffect) mEffect->Stop();
}

void EffectHandle::MoveTo(float x, float y, bool follow) {
    if (mEffect) mEffect->MoveTo(x, y, follow);
}

void EffectHandle::Draw(Graphics& g) {
    // A finished effect is not drawn, even while the overlay has not yet deleted it.
    if (mEffect && !mEffect->IsDone()) mEffect->Draw(g);
}

} // namespace Fen
