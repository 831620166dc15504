/*
 * Computes CRC-16/MODBUS bit by bit, one byte at a time, so chunks can be chained through the crc
 * argument.
 */
#include "src/progress/Crc16.h"

namespace Fen {

uint16_t Crc16Modbus(const void* data, size_t size, uint16_t crc) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

} // namespace Fen
