/*
 * LoadLightFX reads the light types into director.mTypes and then fills each type's mLights with
 * mLayers lights, each starting at a random point of its blink. After that, every Update checks
 * each slot and replaces a spent light with a fresh one from CreateLight, so each type keeps its
 * count. The LightFX objects are held through the raw pointers in the slots until they are queued
 * on the level or deleted.
 */
#include "src/game/objects/LightFXDirector.h"

#include <algorithm>

#include "framework/files/IniDocument.h"
#include "framework/util/Random.h"
#include "src/game/Level.h"
#include "src/game/objects/LightFX.h"

namespace Fen {

namespace {
// Fewer than this many lights of a type at once: a broken number cannot flood the level.
constexpr int kMaxLayers = 256;
}

const Guid& LightFXDirector::TypeId() {
    static const Guid id = GuidFromString("D02CF5BF-52BB-4A06-9CDB-14B6D40241DB");
    return id;
}

LightFXDirector::LightFXDirector(MultiTypeHolder* holder, uint32_t seed)
    : GameObjectDer<GameObject, LightFXDirector>(holder), mRandom(seed) {}

const Guid& LightFXDirector::GetTypeId() const { return TypeId(); }

void LightFXDirector::Draw(Graphics&) {}

// Each range is sampled on its own, so a light's place, depth and period are independent of one
// another.
LightFX* LightFXDirector::CreateLight(const LightType& type) {
    auto* light = new LightFX(mHolder);
    light->mParallax = 0;
    light->mScroll = mScroll;
    light->mY = RandomFloat(type.mY.first, type.mY.second);
    light->mX = RandomFloat(type.mX.first, type.mX.second);
    light->mZOrder = RandomFloat(type.mZ.first, type.mZ.second);
    // This is called after mZOrder is set, so the sort sees the new depth.
    light->ResortByZOrder();
    light->mImage = type.mImage;
    // The animation is made only once mImage has been assigned.
    light->CreateAnimation();
    light->mPeriod = RandomFloat(type.mBlinkTime.first, type.mBlinkTime.second);
    light->mAdditive = type.mAdditive ? 1 : 0;
    light->mTimer = 0;
    // The screen rect is computed once position and scroll are in place, before the first Update.
    light->RecomputeScreenRect();
    return light;
}

void LightFXDirector::Update(float dt) {
    GameObject::Update(dt);
    Level* level = GetLevel();
    for (LightType& type : mTypes)
        for (LightFX*& light : type.mLights) {
            // Empty slots are skipped. A light counts as spent only once its timer has moved and
            // reached its period.
            if (!light || !light->IsSpent()) continue;
            // Inside a level's update the old light leaves with the level's queue.
            if (level)
                level->QueueDelete(light);
            else
                delete light;
            light = CreateLight(type);
        }
}

bool LoadLightFX(LightFXDirector& director, const std::string& levelName, const std::string& fileName) {
    IniDocument ini;
    if (!ini.LoadFromPak(fileName)) return false;
    std::string section = levelName;
    // A level without its own section falls back to "default". If neither exists, nothing is
    // added.
    if (!ini.HasSection(section)) section = "default";
    if (!ini.HasSection(section)) return false;
    const int types = ini.GetInt(section, "types");
    // A missing or non-positive count adds no types. Types are read from type_1 upward and capped
    // at kMaxLayers.
    for (int n = 1; n <= types && n <= kMaxLayers; ++n) {
        const std::string key = "type_" + std::to_string(n) + "_";
        LightType type;
        type.mImage = ini.GetValue(section, key + "img");
        type.mBlinkTime = ini.GetFloatPair(section, key + "blink_time");
        type.mX = ini.GetFloatPair(section, key + "x");
        type.mY = ini.GetFloatPair(section, key + "y");
        type.mZ = ini.GetFloatPair(section, key + "z");
        // The clamp keeps the count between 0 and kMaxLayers.
        type.mLayers = std::clamp(ini.GetInt(section, key + "layers"), 0, kMaxLayers);
        // Only the exact value "add" turns on additive blending.
        type.mAdditive = ini.GetValue(section, key + "blend") == "add";
        director.mTypes.push_back(std::move(type));
    }
    for (LightType& type : director.mTypes)
        for (int i = 0; i < type.mLayers; ++i) {
            LightFX* light = director.CreateLight(type);
            const uint32_t r = director.mRandom() >> 1;  // 31 bits
            // r lies between 0 and 2^31 - 1, so the timer lands between 0 and the period. For
            // example, a period of 4 with r near the middle gives 2. At r's maximum the timer
            // equals the period, and the next Update replaces that light.
            light->mTimer = float(double(light->mPeriod) * r / 2147483647.0);
            type.mLights.push_back(light);
        }
    // The result is true whenever any type was read, even if every type has zero layers.
    return !director.mTypes.empty();
}

} // namespace Fen
