/*
 * Defines the map board's constructor and destructor, both default.
 */
#include "src/MapBoard.h"

namespace Fen {

MapBoard::MapBoard() = default;
MapBoard::~MapBoard() = default;

} // namespace Fen
