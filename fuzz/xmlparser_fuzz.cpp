// The framework's own XML reader: items until the end or the first error.
#include "framework/resources/XMLParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    Fen::XMLParser parser;
    parser.SetBytes(data, size, "fuzz.xml");
    Fen::XMLElement item;
    for (int n = 0; n < 100000 && parser.NextElement(item); ++n) {
        for (const auto& [name, value] : item.mAttributes) Fen::XMLParser::DecodeEntities(value);
    }
    parser.GetCurrentLineNum();
    return 0;
}
