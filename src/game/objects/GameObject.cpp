/*
 * Holds the base behaviour of level objects. The constructor files the object in its holder's
 * GameObject list and keeps one unregister record per list. The destructor drops those records.
 * Update advances the animation and recomputes the screen rect from x, scroll and parallax, and
 * Draw and the pixel tests then read that rect. Drawing goes through the level's wave warp when
 * mModDraw is set and a level exists, and is a tinted blit otherwise.
 */
#include "src/game/objects/GameObject.h"

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/game/Level.h"
#include "src/game/WaveDistortion.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"

namespace Fen {

const Guid& GameObject::TypeId() {
    static const Guid id = GuidFromString("13421A7D-6992-4DE0-A58B-8CF9FA547C43");
    return id;
}

// Only the GameObject list is entered here; each GameObjectDer step of the class chain adds its
// own entry in its constructor.
GameObject::GameObject(MultiTypeHolder* holder) : mHolder(holder) { EnterList(this); }

GameObject::~GameObject() {
    mAnim.reset();
    // The animation goes first, then the list records, whose destruction takes the object out of
    // each holder list.
    DropListEntries();
}

void GameObject::DropListEntries() {
    // Destroying a record takes the object out of that list.
    while (!mListEntries.empty()) mListEntries.pop_back();
}

void GameObject::ApplyDataBlock(const std::string&) {}
void GameObject::CreateProperties(PropertyContainer*) {}
void GameObject::OnLevelStart() {}
void GameObject::UpdateSize() {}
bool GameObject::IsStatic() { return false; }
const Guid& GameObject::GetTypeId() const { return TypeId(); }

void GameObject::ResortByZOrder() {
    // All records are dropped before re-inserting, so the object is never filed twice in one list;
    // derived steps re-insert into their own lists after this.
    DropListEntries();
    InsertSorted(this);
}

bool GameObject::IsRegisteredAs(const std::string& className) const {
    for (const auto& e : mListEntries)
        if (e->IsRegisteredAs(this, className)) return true;
    return false;
}

Level* GameObject::GetLevel() const {
    auto& levels = GetList<Level>(mHolder);
    // The first Level in the holder counts; with none this is null, which Draw treats as not in a
    // level.
    return levels.empty() ? nullptr : levels.front();
}

void GameObject::CreateAnimation() {
    mAnim.reset();
    if (mImage.empty()) return;
    // An empty image name leaves mAnim empty, so CurrentImage returns null and Draw draws nothing.
    mAnim = std::make_unique<AnimInstance>(GetAnimRes(mImage, false));
    mAnim->mPlaying = true;
}

MemoryImage* GameObject::CurrentImage() const { return mAnim ? mAnim->CurrentImage() : nullptr; }

void GameObject::RecomputeScreenRect() {
    const float scroll = mScroll ? *mScroll : 0.0f;
    // Example: x 500, scroll 200 and parallax 0.5 give screen x 400; without a scroll pointer,
    // scroll counts as 0.
    mScreenRect[0] = mX - scroll * mParallax;
    mScreenRect[1] = mY;
    mScreenRect[2] = mWidth;
    mScreenRect[3] = mHeight;
}

void GameObject::Update(float dt) {
    if (mAnim) mAnim->Update(dt);
    RecomputeScreenRect();
}

void GameObject::Draw(Graphics& g) {
    MemoryImage* image = CurrentImage();
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
    const Colour colour(mColour[0], mColour[1], mColour[2], mColour[3]);
    const float x = mScreenRect[0], y = mScreenRect[1];
    // Warped drawing needs a level for its waves; outside a level the plain blit below is used
    // even when mModDraw is set.
    Level* level = mModDraw ? GetLevel() : nullptr;
    if (level) {
        DrawWarped(colour.ToInt(), level->Waves(), g, image, mFlipped != 0, mScale, 0, x, y,
                   image->GetWidth() * mScale, image->GetHeight() * mScale);
        return;
    }
    // The colour and tint flag are put back after the blit, so the caller's graphics state is
    // unchanged.
    const Colour before = g.GetColour();
    const bool tint = g.mColourizeImages;
    g.UseColour(colour);
    g.UseTint(true);
    if (mScale != 1.0f) {
        // Scaled about the frame's centre, the top-left corner kept at the screen position.
        const double cx = x + image->GetWidth() * mScale / 2.0, cy = y + image->GetHeight() * mScale / 2.0;
        // A negative x scale mirrors a flipped object within the same matrix.
        Matrix3 m = Matrix3::Translation(cx, cy) * Matrix3::Scale(mFlipped ? -mScale : mScale, mScale);
        g.BlitMatrix(image, m);
    } else if (mFlipped) {
        g.BlitMirrored(image, int(std::floor(x)), int(std::floor(y)));
    } else {
        g.Blit(image, int(std::floor(x)), int(std::floor(y)));
    }
    g.UseTint(tint);
    g.UseColour(before);
}

uint32_t GameObject::GetPixelAt(int x, int y) {
    const float left = mScreenRect[0], top = mScreenRect[1];
    // The test uses the screen rect, so x and y are screen coordinates; a point outside it gives
    // 0.
    if (x < left || y < top || x >= left + mScreenRect[2] || y >= top + mScreenRect[3]) return 0;
    MemoryImage* image = CurrentImage();
    if (!image || !image->GetBits() || mScale <= 0) return 0;
    // Example: with scale 2, a point 10 pixels right of the left edge reads image column 5;
    // flipped, it reads column width - 1 - 5.
    int ix = int((x - left) / mScale), iy = int((y - top) / mScale);
    if (mFlipped) ix = image->GetWidth() - 1 - ix;
    if (ix < 0 || iy < 0 || ix >= image->GetWidth() || iy >= image->GetHeight()) return 0;
    return image->GetPixel(ix, iy);
}

// The alpha is the top eight bits of the pixel, so it is 0 wherever GetPixelAt misses.
int GameObject::GetAlphaAt(int x, int y) { return int(GetPixelAt(x, y) >> 24); }

} // namespace Fen
