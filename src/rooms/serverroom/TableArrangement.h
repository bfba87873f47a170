#pragma once
#include <array>
#include <string>
#include <string_view>

#include "services/RoomRecord.h"
#include "services/ShapeLockCode.h"

namespace vantrel {

// The six objects on the server room's projector table, by position, as the table close-up's record
// ("ServerRoomTable") keeps them: "0" .. "5" name the object at that position (absent: the object
// of the initial arrangement), "EggplantAttached" = "Yes" once the eggplant has been placed. The
// room, the table close-up and the computer's video page all draw the table from it.
class TableArrangement {
public:
    static constexpr int POSITIONS = 6;
    // The initial arrangement, position 0 to 5 (the object names are the record's values), as the
    // office's shape lock reads it too.
    static constexpr std::array<std::string_view, POSITIONS> kInitial = ShapeLockCode::TableStart;
    static constexpr std::string_view EGGPLANT = "eggplant";

    // The arrangement the record holds. A stored value that names no object (the game never stores
    // one) reads as that position's initial object, so every picture asked for exists.
    static TableArrangement of(const RoomRecord& table);

    // The record key of a position ("0" .. "5").
    static std::string key(int position) { return std::to_string(position); }

    // Whether the position's picture shows: any object but the eggplant before it is placed.
    bool shows(int position) const;
    // The lowest position holding the eggplant, or -1.
    int eggplantAt() const;

    std::array<std::string, POSITIONS> objects{std::string(kInitial[0]), std::string(kInitial[1]),
                                               std::string(kInitial[2]), std::string(kInitial[3]),
                                               std::string(kInitial[4]), std::string(kInitial[5])};
    bool eggplantAttached = false;
};

} // namespace vantrel
