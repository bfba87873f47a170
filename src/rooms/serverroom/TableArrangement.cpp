/*
 * Turns the projector table's saved record into six object names and an eggplant flag, and answers
 * visibility and position questions from those values.
 */
#include "rooms/serverroom/TableArrangement.h"

namespace vantrel {

TableArrangement TableArrangement::of(const RoomRecord& table) {
    TableArrangement arrangement;
    if (!table.exists()) return arrangement;
    arrangement.eggplantAttached = table.is("EggplantAttached", "Yes");
    for (int position = 0; position < POSITIONS; ++position) {
        const std::string k = key(position);
        // A position without a key keeps the initial object its member initializer gave it.
        if (!table.has(k)) continue;
        arrangement.objects[size_t(position)] =
            table.oneOf(k, {kInitial[0], kInitial[1], kInitial[2], kInitial[3], kInitial[4], kInitial[5]},
                        kInitial[size_t(position)]);
    }
    return arrangement;
}

bool TableArrangement::shows(int position) const {
    if (position < 0 || position >= POSITIONS) return false;
    // With the eggplant unplaced at position 2, shows(2) is false and the other positions are
    // true.
    return eggplantAttached || objects[size_t(position)] != EGGPLANT;
}

int TableArrangement::eggplantAt() const {
    for (int position = 0; position < POSITIONS; ++position)
        if (objects[size_t(position)] == EGGPLANT) return position;
    return -1;
}

} // namespace vantrel
