#pragma once
// A short image animation over the level: a picture centred on a point that grows a
// little and fades out (the badge of a hidden kind just found, for instance).
namespace Fen {

class Graphics;
class Image;

class ImageFade {
public:
    // `image` is not owned and must outlive the fade.
    ImageFade(Image* image, float x, float y, float seconds = 1.0f);

    // False once the fade has run out.
    bool Advance(float dt);
    bool Done() const { return mTime >= mSeconds; }
    void Draw(Graphics& g) const;

private:
    Image* mImage;
    float mX, mY, mSeconds;
    float mTime = 0;
};

} // namespace Fen
