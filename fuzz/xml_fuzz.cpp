// The XML data-file helpers: parsing, and the typed attributes of every element.
#include <tinyxml2.h>

#include "framework/files/XmlAttr.h"
#include "framework/files/XmlFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Siblings are walked in the loop and children by recursion, so depth counts nesting only. Past 64
// levels nothing deeper is visited, which bounds the stack for deeply nested input.
void Visit(const tinyxml2::XMLElement* e, int depth) {
    for (; e && depth < 64; e = e->NextSiblingElement()) {
        Fen::XmlElementPath(e);
        // Every attribute name is read back through each typed getter, so every converter sees
        // every value.
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            Fen::GetXmlAttr(e, a->Name());
            Fen::GetXmlAttrF(e, a->Name());
            Fen::GetXmlAttrD(e, a->Name());
            Fen::GetXmlAttrX(e, a->Name());
            Fen::GetXmlAttrGUID(e, a->Name());
        }
        // Also looks up a name that is usually absent, to reach the not-found path.
        Fen::GetXmlAttr(e, "missing");
        Visit(e->FirstChildElement(), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    tinyxml2::XMLDocument doc;
    // Only a document that parsed is walked, starting at its root element.
    if (Fen::ParseXmlBytes(doc, reinterpret_cast<const char*>(data), size, "fuzz.xml"))
        Visit(doc.FirstChildElement(), 0);
    return 0;
}
