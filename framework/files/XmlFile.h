#pragma once
// Loading an XML data file through the data layer. A file that is missing or does not
// parse (broken nesting, bad characters) gives false and one log line with the reason.
#include <cstddef>
#include <string>

#include <tinyxml2.h>

namespace Fen {

bool LoadXmlFile(tinyxml2::XMLDocument& doc, const std::string& fileName);
// The parser's one entry point: the file's bytes. `sourceName` names it in the log line.
bool ParseXmlBytes(tinyxml2::XMLDocument& doc, const char* data, size_t size,
                   const std::string& sourceName);

} // namespace Fen
