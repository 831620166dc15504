/*
 * Holds one river stretch's objects in a MultiTypeHolder and adds the level itself to that
 * holder's Level list. Both loaders set the name, width and water line, then have the
 * ObjectFactory make each object in the holder and point it at the level's mScroll; an object that
 * fails to load is logged and deleted. Update steps a snapshot of the objects and only afterwards
 * deletes what QueueDelete gathered, and Draw walks the list from its back to its front.
 */
#include "src/game/Level.h"

#include <algorithm>
#include <vector>

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/XmlAttr.h"
#include "framework/graphics/Graphics.h"
#include "src/game/BinaryRecord.h"
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/ObjectFactory.h"
#include "src/game/objects/SimpleBackground.h"

namespace Fen {

namespace {

// The classes a binary level names by number.
const Guid* BinaryTypeId(int32_t code) {
    // Any other code returns null, which makes Load give up on the rest of the file.
    switch (code) {
    case 0: return &BackgroundBaseLayer::TypeId();
    case 1: return &SimpleBackground::TypeId();
    case 2: return &Dragable::TypeId();
    default: return nullptr;
    }
}

} // namespace

Level::Level() : mWaves(std::make_unique<WaveParams>()) {
    StoredObjectTypesRegistered();
    auto& levels = GetList<Level>(&mHolder);
    levels.push_back(this);
    mLevelEntry = std::make_unique<ConcreteListUnreger<Level>>(&mHolder, std::prev(levels.end()), this);
}

Level::~Level() {
    // Objects go first, while the level's entry and wave parameters still exist.
    Level::DeleteAllObjects();
    mLevelEntry.reset();
    mWaves.reset();
}

const std::list<GameObject*>& Level::Objects() { return GetList<GameObject>(&mHolder); }

void Level::UpdateSizes() {
    std::vector<StoredObject*> objects(GetList<StoredObject>(&mHolder).begin(),
                                       GetList<StoredObject>(&mHolder).end());
    for (StoredObject* o : objects) o->UpdateSize();
}

void Level::StartObjects() {
    std::vector<GameObject*> objects(Objects().begin(), Objects().end());
    for (GameObject* o : objects) o->OnLevelStart();
}

void Level::DeleteAllObjects() {
    // The queue is emptied first, so a later Update cannot delete an object twice.
    mDeleteQueue.clear();
    // Each object's destruction must take it out of the GameObject list, or the loop below never
    // ends.
    auto& objects = GetList<GameObject>(&mHolder);
    while (!objects.empty()) delete objects.front();
}

void Level::Draw(Graphics& g) {
    const auto& objects = Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        // Opaque white before each object, so one object's colour does not carry over to the next.
        g.UseColour(Colour(255, 255, 255, 255));
        (*it)->Draw(g);
    }
}

void Level::Update(float dt) {
    // The wave clock advances only while mRunning is non-zero.
    if (mRunning) mWaves->mClock += dt;
    // Objects may be made or re-sorted while others update: walk the list as it was.
    std::vector<GameObject*> objects(Objects().begin(), Objects().end());
    for (GameObject* o : objects) o->Update(dt);
    std::list<GameObject*> queue;
    // Swapped out so objects queued while others are deleted wait for the next frame instead of
    // changing this loop.
    queue.swap(mDeleteQueue);
    for (GameObject* o : queue) delete o;
}

void Level::QueueDelete(GameObject* object) {
    // Null and an object already queued are ignored, so each is deleted once.
    if (object && std::find(mDeleteQueue.begin(), mDeleteQueue.end(), object) == mDeleteQueue.end())
        mDeleteQueue.push_back(object);
}

bool Level::Load(const std::string& name, PFILE* file) {
    // mName is set even when loading fails, and the objects made before a failure stay in the
    // holder.
    mName = name;
    BinaryReader in(file);
    float width;
    int32_t waterLine, count;
    if (!in.ReadFloat(width) || !in.ReadI32(waterLine) || !in.ReadI32(count)) {
        FEN_LOG_ERROR("Level file of \"%s\" is too short", name.c_str());
        return false;
    }
    mWidth = width;
    mWaterLine = waterLine;
    ObjectFactory& factory = ObjectFactory::Instance();
    for (int32_t i = 0; i < count; ++i) {
        int32_t code;
        if (!in.ReadI32(code)) {
            FEN_LOG_ERROR("Level file of \"%s\" ends after %d of %d objects", name.c_str(), i, count);
            return false;
        }
        const Guid* type = BinaryTypeId(code);
        if (!type) {
            // Its record cannot be skipped without knowing its class: the rest is lost.
            FEN_LOG_ERROR("Unknown object type code %d in level \"%s\"; %d of %d objects read",
                          code, name.c_str(), i, count);
            return false;
        }
        StoredObject* object = factory.CreateStoredObject(*type, &mHolder);
        if (!object) {
            FEN_LOG_ERROR("Can't create object of type \"%d\"", int32_t(type->mData1));
            continue;
        }
        object->mParallax = 1.0f;
        object->mZOrder = 1.0f;
        // Every loaded object gets parallax 1 and z-order 1, and reads the camera through the
        // level's own mScroll.
        object->mScroll = &mScroll;
        if (!object->Load(file)) {
            FEN_LOG_ERROR("Loading failed: object of type \"%d\"", int32_t(type->mData1));
            delete object;
            // A failed object is skipped, but reaching the end of the file stops the load with
            // false.
            if (pak_feof(file)) {
                FEN_LOG_ERROR("Level file of \"%s\" ends after %d of %d objects", name.c_str(), i, count);
                return false;
            }
        }
    }
    return true;
}

bool Level::XMLLoad(const std::string& name, const tinyxml2::XMLElement* root) {
    mName = name;
    // Missing attributes give 0, so a level without water_line gets a water line of 0, not the
    // default 126.
    mWidth = GetXmlAttrF(root, "width", 0);
    mWaterLine = GetXmlAttrD(root, "water_line", 0);
    ObjectFactory& factory = ObjectFactory::Instance();
    for (const auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const Guid type = GetXmlAttrGUID(e, "id");
        const std::string typeText = GuidToString(type);
        StoredObject* object = factory.CreateStoredObject(type, &mHolder);
        if (!object) {
            FEN_LOG_ERROR("Can't create object of type \"%s\"", typeText.c_str());
            continue;
        }
        object->mParallax = 1.0f;
        object->mZOrder = 1.0f;
        object->mScroll = &mScroll;
        if (!object->XMLLoad(e)) {
            FEN_LOG_ERROR("Loading failed: object of type \"%s\"", typeText.c_str());
            delete object;
        }
    }
    // XML loading always returns true; objects that fail are logged and left out.
    return true;
}

bool Level::XMLLoadFromFile(const std::string& name) {
    return XMLLoadFromPath(name, "data\\levels\\" + name + ".xml");
}

bool Level::XMLLoadFromPath(const std::string& name, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadFileData(path, bytes)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", path.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    // The parse is given the byte count, so the file data needs no terminating zero.
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        FEN_LOG_ERROR("Error while opening xml file \"%s\": %s", path.c_str(),
                      doc.ErrorStr() ? doc.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("Level");
    if (!root) return false;
    return XMLLoad(name, root);
}

bool Level::LoadFromPath(const std::string& name, const std::string& path) {
    PFILE* file = pak_fopen(path, "rb");
    if (!file) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", path.c_str());
        return false;
    }
    bool ok = Load(name, file);
    pak_fclose(file);
    return ok;
}

} // namespace Fen
