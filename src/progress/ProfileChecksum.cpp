#include "src/progress/ProfileChecksum.h"

#include <string>

#include "src/progress/Crc16.h"

namespace Fen {

uint16_t ProfileChecksum(const IniDocument& doc) {
    uint16_t crc = 0xFFFF;
    for (const std::string& section : doc.GetSectionNames()) {
        for (const std::string& key : doc.GetKeyNames(section)) {
            if (key == "CRC") continue;
            // Narrow documents hold one character per byte: this gives back the file's bytes.
            std::string value = doc.GetValue(section, key);
            crc = Crc16Modbus(value.data(), value.size(), crc);
        }
    }
    return crc;
}

} // namespace Fen
