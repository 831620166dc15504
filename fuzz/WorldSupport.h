#pragma once
// The world's fuzz targets share two item kinds, loaded once, and a clean slate of
// animation resources after each input.
#include "fuzz/FuzzSupport.h"
#include "src/game/DataBlocks.h"
#include "src/resources/AnimResRegistry.h"

namespace FenFuzz {

inline const char* kTwoBlocksXml = R"(<DataBlocks>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="76A2E307-FC90-5E26-8BA6-1920F73B0759"
      name="soda_can" image="data\images\items\can" tag="can" score="30" type="garbage"
      slow_down="1" base_x_vel="16" base_amplitude="10">
    <Material name="aluminium" weight="0.015"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="11027B49-7FE1-50BE-895B-AD92CBC959A3"
      name="perch" image="data\images\items\fish" tag="fish" score="20" type="living"
      slow_down="1" base_x_vel="45" base_amplitude="20">
    <Material name="organic" weight="0.8"/>
  </Dragable>
</DataBlocks>)";

// Init, plus the two item kinds in the data blocks.
inline void InitWorld() {
    Init();
    static bool done = [] {
        WriteFile("data/properties/DataBlocks.xml", kTwoBlocksXml);
        if (!Fen::LoadDataBlocks(Fen::DataBlocks::Instance())) std::abort();
        return true;
    }();
    (void)done;
}

} // namespace FenFuzz
