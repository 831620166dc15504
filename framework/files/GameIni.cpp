#include "framework/files/GameIni.h"

namespace Fen {

// Never destroyed: code running at exit may still read them.
IniTable& GameIniTable() {
    static IniTable* table = new IniTable();
    return *table;
}

IniTable& LevelsIniTable() {
    static IniTable* table = new IniTable();
    return *table;
}

void LoadGameIniTables() {
    GameIniTable().Load("data\\game.ini");
    LevelsIniTable().Load("data\\levels.ini");
}

} // namespace Fen
