/*
 * Builds an XML document with one "Level" root and one child per remaining garbage item, writes it
 * to disk and reports whether the save worked. Each child is named by the Dragable class name and
 * carries its type id before the item saves its own state into it.
 */
#include "src/game/AvailObjects.h"

#include <tinyxml2.h>

#include "framework/files/ProcessLog.h"
#include "src/game/Level.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

bool WriteAvailObjects(Level& level, const std::string& path) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* root = doc.NewElement("Level");
    doc.InsertEndChild(root);
    for (Dragable* item : GetList<Dragable>(level.Holder())) {
        // Items without a data block are skipped too.
        if (!item->mBlock || item->mBlock->mType != ITEM_GARBAGE || item->mCollected) continue;
        tinyxml2::XMLElement* e = root->InsertNewChildElement(Dragable::kClassName);
        e->SetAttribute("id", GuidToString(Dragable::TypeId()).c_str());
        item->XMLSave(e);
    }
    if (doc.SaveFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        FEN_LOG_ERROR("Can't write file: \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace Fen
