// Naming every stored class's registration flag here keeps their object files (and so their
// static registration) in any program that links the world library.
#include "src/game/objects/BackgroundBaseLayer.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/Enemy.h"
#include "src/game/objects/ObjectFactory.h"
#include "src/game/objects/SimpleBackground.h"

namespace Fen {

bool StoredObjectTypesRegistered() {
    return BackgroundBaseLayer::sTypeRegistered && SimpleBackground::sTypeRegistered &&
           Dragable::sTypeRegistered && Enemy::sTypeRegistered && DragableDataBlock::sTypeRegistered;
}

} // namespace Fen
