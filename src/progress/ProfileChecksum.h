#pragma once
// The checksum a profile file carries in Main/CRC: CRC-16/MODBUS over the values of all
// entries in document order, without separators, key names, section names or comments.
// Every entry whose key is exactly "CRC" is left out, so the checksum can live anywhere.
#include <cstdint>

#include "framework/files/IniDocument.h"

namespace Fen {

uint16_t ProfileChecksum(const IniDocument& doc);

} // namespace Fen
