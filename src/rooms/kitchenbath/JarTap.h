#pragma once
#include "screens/inventory/ItemTable.h"

namespace vantrel {

class Inventory;

// The two taps of the wing (the kitchen sink and the bathroom sink) fill an empty jar the player has
// armed: each of the four empty forms becomes its full form in the same slot and stays armed.
struct JarFill {
    Item empty;
    Item full;
};
inline constexpr JarFill kJarFills[] = {
    {Item::Jar, Item::JarFull},
    {Item::JarRock, Item::JarFullRock},
    {Item::JarRockIodine, Item::JarFullRockIodine},
    {Item::JarIodine, Item::JarFullIodine},
};

// Fills the armed empty jar, tested in the table's order; false (nothing changed) when no empty jar
// is armed.
bool fillArmedJar(Inventory& inventory);

} // namespace vantrel
