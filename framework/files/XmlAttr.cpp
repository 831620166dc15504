/*
 * Reads typed attributes of tinyxml2 elements through one lookup helper, which logs a missing
 * attribute along with the element's path. Each typed getter falls back to its default only when
 * the attribute is absent. Text that is present but does not parse is handled differently for each
 * type.
 */
#include "framework/files/XmlAttr.h"

#include <cstdio>
#include <cstdlib>

#include "framework/files/ProcessLog.h"

namespace Fen {

namespace {

// The attribute's text, or none (reported when asked).
const char* Attribute(const tinyxml2::XMLElement* element, const char* name, bool report) {
    // A null element or name counts as a missing attribute.
    const char* text = element && name ? element->Attribute(name) : nullptr;
    if (!text && report)
        FEN_LOG_ERROR("Try to get Attribute \"%s\" that doesn't exists (%s)", name ? name : "",
                      XmlElementPath(element).c_str());
    return text;
}

} // namespace

std::string XmlElementPath(const tinyxml2::XMLElement* element) {
    std::string path;
    // The walk stops at the first ancestor that is not an element, such as the document node, and
    // each outer part is put in front of the path built so far.
    for (const tinyxml2::XMLNode* node = element; node && node->ToElement(); node = node->Parent()) {
        const tinyxml2::XMLElement* e = node->ToElement();
        std::string part = e->Name() ? e->Name() : "";
        if (const char* n = e->Attribute("name")) part += std::string("(\"") + n + "\")";
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

std::string GetXmlAttr(const tinyxml2::XMLElement* element, const char* name,
                       const std::string& defaultValue, bool report) {
    const char* text = Attribute(element, name, report);
    return text ? std::string(text) : defaultValue;
}

float GetXmlAttrF(const tinyxml2::XMLElement* element, const char* name, float defaultValue,
                  bool report) {
    const char* text = Attribute(element, name, report);
    // atof gives 0 for text that is not a number, so only a missing attribute gives the default.
    return text ? float(std::atof(text)) : defaultValue;
}

int GetXmlAttrD(const tinyxml2::XMLElement* element, const char* name, int defaultValue,
                bool report) {
    const char* text = Attribute(element, name, report);
    // As with atof, text that is not a number gives 0 rather than the default.
    return text ? std::atoi(text) : defaultValue;
}

int GetXmlAttrX(const tinyxml2::XMLElement* element, const char* name, int defaultValue,
                bool report) {
    const char* text = Attribute(element, name, report);
    unsigned value = unsigned(defaultValue);  // stays when the text is not hexadecimal
    // sscanf leaves value untouched when nothing matches; "FF00FF" gives 0xFF00FF.
    if (text) std::sscanf(text, "%X", &value);
    return int(value);
}

Guid GetXmlAttrGUID(const tinyxml2::XMLElement* element, const char* name, bool report) {
    const char* text = Attribute(element, name, report);
    // A missing attribute gives a default-constructed Guid.
    return text ? GuidFromString(text) : Guid();
}

} // namespace Fen
