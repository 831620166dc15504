#pragma once
// Something short-lived the board shows over the level (a payment, a number flying to a
// goal, a combo picture): it moves on with the level's time, says when it is done, and
// draws itself.
namespace Fen {

class Graphics;

class BoardPopup {
public:
    virtual ~BoardPopup() = default;
    virtual void Update(float dt) = 0;
    virtual bool Finished() const = 0;
    virtual void Draw(Graphics& g) = 0;
};

} // namespace Fen
