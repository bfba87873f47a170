#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

class RoomRecord;

// What the robotics door's shape lock opens on, worked out from the server-room table's record
// ("ServerRoomTable") the way the lock does it; the lock and the hints both ask here.
//
// The five cells, left to right, must show what the table holds at positions "5", "4", "2", "1"
// and "0" (position "3" is not read), each object as the shape and colour it stands for
// (`answers::TableObjectTargets`), named as the lock names its cell pictures ("sphere_blue"). A
// position the record does not hold keeps the object it starts with, except position "2", which
// stands for a target no cell can show until the record names its object. Anything the panel
// cannot show (the table's yellow cylinder, or a name no object has) gives `NoCell`.
struct ShapeLockCode {
    static constexpr std::size_t CELLS = 5;
    // The target of a cell that no cell can show: the panel has no yellow.
    static constexpr std::string_view NoCell = "cylinder_yellow";
    // The table's keys that give the cells' targets, cell 0 first.
    static constexpr std::array<std::string_view, CELLS> TableKeys{"5", "4", "2", "1", "0"};
    // The objects on the table at positions "0" to "5" before the player moves any.
    static constexpr std::array<std::string_view, 6> TableStart{"sphere", "apple", "eggplant", "cylinder", "orange", "cube"};

    // The targets of the five cells; an absent record gives the targets of the starting table.
    static std::array<std::string, CELLS> of(const RoomRecord& table);
    // The target a table object stands for, or NoCell.
    static std::string targetOf(std::string_view object);
};

} // namespace vantrel
