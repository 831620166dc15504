#pragma once
// A small moving mark of a burst (where a number reaches a goal's bar): a position, a
// velocity, a speed factor and the life it has left.
namespace Fen {

struct Spark {
    float mX = 0, mY = 0;
    float mVelX = 0, mVelY = 0;
    float mSpeed = 1;  // the velocity's factor
    float mLife = 0;   // seconds left

    // False once the spark's life is used up.
    bool Advance(float dt) {
        mLife -= dt;
        mX += mVelX * (mSpeed * dt);
        mY += mVelY * (mSpeed * dt);
        return mLife > 0;
    }
};

} // namespace Fen
