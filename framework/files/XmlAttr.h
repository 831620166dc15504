#pragma once
// Typed attributes of XML elements. A missing attribute gives the default and, when
// `report` is set, an error in the process log naming the element path, for example
// Root/Item("can")/Image.
#include <string>

#include <tinyxml2.h>

#include "framework/files/Guid.h"

namespace Fen {

std::string GetXmlAttr(const tinyxml2::XMLElement* element, const char* name,
                       const std::string& defaultValue = "", bool report = true);
float GetXmlAttrF(const tinyxml2::XMLElement* element, const char* name, float defaultValue = 0,
                  bool report = true);
int GetXmlAttrD(const tinyxml2::XMLElement* element, const char* name, int defaultValue = 0,
                bool report = true);
// Hexadecimal ("FF00FF"); text that is not hexadecimal gives the default.
int GetXmlAttrX(const tinyxml2::XMLElement* element, const char* name, int defaultValue = 0,
                bool report = true);
// The all-zero GUID when missing.
Guid GetXmlAttrGUID(const tinyxml2::XMLElement* element, const char* name, bool report = true);

// The element and its ancestors, outermost first, joined with "/"; an element with a
// "name" attribute reads Tag("name").
std::string XmlElementPath(const tinyxml2::XMLElement* element);

} // namespace Fen
