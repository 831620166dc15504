#pragma once
// StoredObject: a game object that a level file creates and restores. It reads and writes
// the record every stored object shares (position, parallax, depth, image, scale, colour,
// flip) in the binary and the XML form; the classes below add their own fields.
#include <tinyxml2.h>

#include "framework/files/PakFile.h"
#include "src/game/objects/GameObject.h"

namespace Fen {

class StoredObject : public GameObjectDer<GameObject, StoredObject> {
public:
    static constexpr const char* kClassName = "StoredObject";
    static const Guid& TypeId();

    explicit StoredObject(MultiTypeHolder* holder);

    void UpdateSize() override;
    const Guid& GetTypeId() const override;

    virtual bool Load(PFILE* file);
    virtual bool Save(PFILE* file);
    virtual bool XMLLoad(const tinyxml2::XMLElement* element);
    virtual bool XMLSave(tinyxml2::XMLElement* element);

    // "x.png" names the same picture as "x": the level loader cuts exactly ".png".
    static std::string StripPng(const std::string& image);
};

// Floats in level and data-block files are written as "%g".
std::string FormatG(double value);

} // namespace Fen
