#pragma once
#include <array>
#include <string_view>

#include "engine/geom/Point.h"

namespace vantrel {

class RoomRecord;

// One test on a stored record: the key holds the value (or, with `holds` false, does not).
struct RecordTest {
    std::string_view key{};
    std::string_view value{};
    bool holds = true;
};

// A picture of the office floor that mirrors what other rooms saved: a texture at its place, shown
// or hidden by tests on one record (a missing record passes no test), or swapped for another texture
// at its own size and place while the tests hold.
//
//     RecordPicture::shownWhen("circuit_fuse", {70, 250}, room::OfficeCircuit, {"Lid", "Open"},
//                              {"Fuse", "PickedUp", false}),
//     RecordPicture::hiddenWhen("door_server_closed", {560, 125}, room::ServerRoom, {"Door", "Open"}),
//     RecordPicture::swappedWhen("kitchen_microwave_closed", {213, 144}, room::OfficeKitchen,
//                                {"MicrowaveOpen", "Open"}, "kitchen_microwave_open", {213, 143}),
struct RecordPicture {
    // How stored values are compared: exactly, or loosely (a number equals its decimal text).
    enum class Compare { Exact, Loose };

    std::string_view texture{};
    Point at{};
    std::string_view record{};
    // All must hold; a test without a key is none.
    std::array<RecordTest, 2> tests{};
    // Shown while the tests hold (false: hidden while they hold, shown otherwise).
    bool showWhileHeld = true;
    // While the tests hold the picture shows this texture instead, at that texture's size and at
    // `swapAt`, and it is always shown.
    std::string_view swapTexture{};
    Point swapAt{};

    static constexpr RecordPicture shownWhen(std::string_view texture, Point at, std::string_view record,
                                             RecordTest test = {}, RecordTest other = {}) {
        return {texture, at, record, {test, other}, true, {}, {}};
    }
    static constexpr RecordPicture hiddenWhen(std::string_view texture, Point at, std::string_view record,
                                              RecordTest test, RecordTest other = {}) {
        return {texture, at, record, {test, other}, false, {}, {}};
    }
    static constexpr RecordPicture swappedWhen(std::string_view texture, Point at, std::string_view record,
                                               RecordTest test, std::string_view swapTexture, Point swapAt) {
        return {texture, at, record, {test, {}}, true, swapTexture, swapAt};
    }

    bool holds(const RoomRecord& stored, Compare compare) const;
    // The picture's alpha when the tests hold or not.
    double alpha(bool held) const { return !swapTexture.empty() || held == showWhileHeld ? 1 : 0; }
};

} // namespace vantrel
