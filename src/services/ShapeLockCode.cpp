/*
 * Turns the table's record into the five cell targets: each position gives an object, from the
 * record or the starting table, and targetOf looks up its cell picture.
 */
#include "services/ShapeLockCode.h"

#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"

namespace vantrel {

std::string ShapeLockCode::targetOf(std::string_view object) {
    for (const auto& [tableObject, cell] : answers::TableObjectTargets)
        if (tableObject == object) return std::string(cell);
    return std::string(NoCell);
}

std::array<std::string, ShapeLockCode::CELLS> ShapeLockCode::of(const RoomRecord& table) {
    std::array<std::string, CELLS> targets;
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
        const std::string key(TableKeys[cell]);
        const SaveValue stored = table.get(key);
        if (!stored.isNull()) targets[cell] = targetOf(stored.asString().value_or(""));
        else if (key == "2") targets[cell] = std::string(NoCell);
        else targets[cell] = targetOf(TableStart[std::size_t(key[0] - '0')]);
    }
    return targets;
}

} // namespace vantrel
