#pragma once
// GameObject: anything that lives inside a level (background layers, items, enemies, the
// boat, water, lights). It sits at level coordinates, is drawn at x - scroll x parallax with
// its animation, and is filed in its holder's list of every class of its class chain.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/Guid.h"
#include "src/util/MultiTypeHolder.h"

namespace Fen {

class AnimInstance;
class Graphics;
class Level;
class MemoryImage;

// Where the level editor's panels go; no editor is built into the game.
class PropertyContainer;

class GameObject {
public:
    static constexpr const char* kClassName = "GameObject";
    static const Guid& TypeId();

    explicit GameObject(MultiTypeHolder* holder);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    virtual void ApplyDataBlock(const std::string& name);
    virtual void CreateProperties(PropertyContainer* container);
    virtual void ResortByZOrder();
    virtual void OnLevelStart();
    virtual void UpdateSize();
    virtual void Draw(Graphics& g);
    virtual void Update(float dt);
    virtual int GetAlphaAt(int x, int y);
    virtual uint32_t GetPixelAt(int x, int y);
    virtual bool IsStatic();
    virtual const Guid& GetTypeId() const;

    // The level of the holder, when the holder belongs to one.
    Level* GetLevel() const;
    MultiTypeHolder* Holder() const { return mHolder; }
    // A new animation of the image name (the resource is marked, loaded later in a batch).
    void CreateAnimation();
    AnimInstance* Animation() const { return mAnim.get(); }
    // The frame shown now, or none.
    MemoryImage* CurrentImage() const;
    void RecomputeScreenRect();
    // Whether one of its list records is for class `className`.
    bool IsRegisteredAs(const std::string& className) const;

    const float* mScroll = nullptr;
    float mX = 0, mY = 0;
    float mWidth = 0, mHeight = 0;
    float mScreenRect[4] = {0, 0, 0, 0};  // x, y, width, height
    float mParallax = 1.0f;
    float mZOrder = 1.0f;
    std::string mImage;
    float mScale = 1.0f;
    int mColour[4] = {255, 255, 255, 255};  // red, green, blue, alpha
    uint8_t mFlipped = 0;
    uint8_t mModDraw = 1;

protected:
    // Appends to the holder's list of T and keeps the record.
    template <class T>
    void EnterList(T* self) {
        auto& list = GetList<T>(mHolder);
        list.push_back(self);
        mListEntries.push_back(std::make_unique<ConcreteListUnreger<T>>(mHolder, std::prev(list.end()), this));
    }
    // In front of the first element whose z order is at most this one's.
    template <class T>
    void InsertSorted(T* self) {
        auto& list = GetList<T>(mHolder);
        auto it = list.begin();
        while (it != list.end() && (*it)->mZOrder > mZOrder) ++it;
        it = list.insert(it, self);
        mListEntries.push_back(std::make_unique<ConcreteListUnreger<T>>(mHolder, it, this));
    }
    void DropListEntries();

    std::unique_ptr<AnimInstance> mAnim;
    std::vector<std::unique_ptr<GOUnreger>> mListEntries;
    MultiTypeHolder* mHolder;
};

// The step of the class chain through which Derived comes from Base: it files every new
// object in the holder's list of Derived and re-sorts it there.
template <class Base, class Derived>
class GameObjectDer : public Base {
public:
    explicit GameObjectDer(MultiTypeHolder* holder) : Base(holder) {
        // Derived is not made yet, so no checked downcast: this step is Derived's only base,
        // so both share one address, and the list is not read before Derived is complete.
        this->EnterList(static_cast<Derived*>(static_cast<void*>(this)));
    }
    void ResortByZOrder() override {
        Base::ResortByZOrder();
        this->InsertSorted(static_cast<Derived*>(this));
    }
};

} // namespace Fen
