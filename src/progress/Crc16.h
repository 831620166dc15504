#pragma once
// CRC-16/MODBUS: reflected polynomial 0x8005 (0xA001 shifted right), start value 0xFFFF,
// no final exclusive-or. The profile files are checked with it.
#include <cstddef>
#include <cstdint>

namespace Fen {

// Continues `crc` over the bytes; start with the default for a fresh checksum.
uint16_t Crc16Modbus(const void* data, size_t size, uint16_t crc = 0xFFFF);

} // namespace Fen
