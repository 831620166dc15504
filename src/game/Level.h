#pragma once
// Level: the objects of one river stretch (scenery, items, enemies) and its width and water
// line. It owns the objects through its holder, reads them from a level file (XML, or the
// smaller binary ".lvl" form), updates them and draws them back to front.
#include <list>
#include <memory>
#include <string>

#include <tinyxml2.h>

#include "framework/files/PakFile.h"
#include "src/game/WaveDistortion.h"
#include "src/util/MultiTypeHolder.h"

namespace Fen {

class GameObject;
class Graphics;

class Level {
public:
    static constexpr const char* kClassName = "Level";

    Level();
    virtual ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    virtual bool Load(const std::string& name, PFILE* file);
    virtual bool XMLLoad(const std::string& name, const tinyxml2::XMLElement* root);
    virtual void UpdateSizes();
    virtual void StartObjects();
    virtual void DeleteAllObjects();
    virtual void Draw(Graphics& g);
    virtual void Update(float dt);

    // "data\\levels\\" + name + ".xml".
    bool XMLLoadFromFile(const std::string& name);
    // The same from any path (the name is what the level is called).
    bool XMLLoadFromPath(const std::string& name, const std::string& path);
    // The binary form from a path.
    bool LoadFromPath(const std::string& name, const std::string& path);

    // Deletes the object after the objects of the running update have been updated; the way
    // objects leave a level while it updates.
    void QueueDelete(GameObject* object);

    MultiTypeHolder* Holder() { return &mHolder; }
    WaveParams& Waves() { return *mWaves; }
    const std::list<GameObject*>& Objects();

    std::string mName;
    float mWidth = 0;
    int mWaterLine = 126;
    float mScroll = 0;

protected:
    MultiTypeHolder mHolder;
    std::unique_ptr<WaveParams> mWaves;

public:
    uint8_t mRunning = 1;

protected:
    std::list<GameObject*> mDeleteQueue;

private:
    std::unique_ptr<GOUnreger> mLevelEntry;
};

} // namespace Fen
