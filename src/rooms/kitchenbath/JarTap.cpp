/*
 * Trades an armed empty jar for its full form by walking kJarFills and stopping at the first
 * match.
 */
#include "rooms/kitchenbath/JarTap.h"

#include "screens/inventory/Inventory.h"

namespace vantrel {

bool fillArmedJar(Inventory& inventory) {
    for (const JarFill& fill : kJarFills) {
        if (!inventory.isArmed(fill.empty)) continue;
        inventory.ChangeInventoryItem(fill.full, fill.empty);
        return true;
    }
    return false;
}

} // namespace vantrel
