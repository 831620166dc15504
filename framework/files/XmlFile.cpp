/*
 * Loads an XML document from bytes read through the data layer, then parses it. On any failure the
 * document is cleared, so callers never get a partial tree, and one log line states the reason.
 */
#include "framework/files/XmlFile.h"

#include <vector>

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"

namespace Fen {

bool LoadXmlFile(tinyxml2::XMLDocument& doc, const std::string& fileName) {
    std::vector<uint8_t> bytes;
    if (!ReadFileData(fileName, bytes)) {
        doc.Clear();
        FEN_LOG_ERROR("Can't load file: \"%s\"", fileName.c_str());
        return false;
    }
    return ParseXmlBytes(doc, reinterpret_cast<const char*>(bytes.data()), bytes.size(), fileName);
}

bool ParseXmlBytes(tinyxml2::XMLDocument& doc, const char* data, size_t size,
                   const std::string& sourceName) {
    // Null data is parsed as empty text, which tinyxml2 reports as an error.
    tinyxml2::XMLError result = doc.Parse(data ? data : "", data ? size : 0);
    if (result == tinyxml2::XML_SUCCESS) return true;
    FEN_LOG_ERROR("Can't parse XML file: \"%s\" (line %d: %s)", sourceName.c_str(), doc.ErrorLineNum(),
                  doc.ErrorStr() ? doc.ErrorStr() : "unknown error");
    // Clearing also drops the error state, which is why the log line is written first.
    doc.Clear();
    return false;
}

} // namespace Fen
