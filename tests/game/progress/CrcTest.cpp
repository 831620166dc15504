#include <gtest/gtest.h>

#include <string>

#include "framework/files/IniDocument.h"
#include "framework/files/TextCodec.h"
#include "src/progress/Crc16.h"
#include "src/progress/ProfileChecksum.h"

namespace {

uint16_t DocCrc(const std::string& text) {
    Fen::IniDocument doc;
    doc.LoadFromText(Fen::WidenBytes(text));
    return Fen::ProfileChecksum(doc);
}

uint16_t Crc(const std::string& bytes) { return Fen::Crc16Modbus(bytes.data(), bytes.size()); }

TEST(Crc16Test, ModbusCheckValuesAndContinuation) {
    EXPECT_EQ(Crc("123456789"), 0x4B37);  // the catalogue check value of CRC-16/MODBUS
    EXPECT_EQ(Crc(""), 0xFFFF);
    EXPECT_EQ(Crc(std::string("\x01\x02", 2)), 0xE181);
    EXPECT_EQ(Crc(std::string("\xFF\x80\x00", 3)), 0x3020);
    uint16_t first = Crc("1234");
    EXPECT_EQ(Fen::Crc16Modbus("56789", 5, first), 0x4B37);
}

TEST(Crc16Test, ProfileChecksumCoversValuesOnlyInDocumentOrder) {
    const uint16_t values = Crc("0041" "1,0.000,5,0" "7");
    EXPECT_EQ(DocCrc("[Main]\r\nName=0041\r\n[Levels]\r\nLevel01=1,0.000,5,0\r\nCleanBucks=7\r\n"), values);
    // Key names, section names and comments do not take part.
    EXPECT_EQ(DocCrc("; note\r\n[A]\r\nx=0041\r\n[B]\r\ny=1,0.000,5,0\r\nz=7 ; tail\r\n"), values);
    // Every entry named exactly "CRC" is left out, wherever it stands.
    EXPECT_EQ(DocCrc("[Main]\r\nName=0041\r\nCRC=123\r\n[Levels]\r\nLevel01=1,0.000,5,0\r\nCleanBucks=7\r\n"), values);
    EXPECT_EQ(DocCrc("[Main]\r\nName=0041\r\n[Levels]\r\nLevel01=1,0.000,5,0\r\nCleanBucks=7\r\nCRC=9\r\n[X]\r\nCRC=1\r\n"), values);
    // "crc" is a value like any other.
    EXPECT_NE(DocCrc("[Main]\r\nName=0041\r\ncrc=1\r\n[Levels]\r\nLevel01=1,0.000,5,0\r\nCleanBucks=7\r\n"), values);
    // Order and content of values matter.
    EXPECT_NE(DocCrc("[Levels]\r\nCleanBucks=7\r\nLevel01=1,0.000,5,0\r\n[Main]\r\nName=0041\r\n"), values);
    EXPECT_NE(DocCrc("[Main]\r\nName=0041\r\n[Levels]\r\nLevel01=1,0.000,5,0\r\nCleanBucks=8\r\n"), values);
    // Bytes above 0x7F count as themselves.
    EXPECT_EQ(DocCrc("[T]\r\nk=\xE9\xFF\r\n"), Crc("\xE9\xFF"));
}

} // namespace
