#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/RoomRegistry.h"

namespace vantrel::testing {

// A room standing in for one that is not under test (or not built yet): it has the other room's
// name, so walks to it and the saved current room read as the real ones, but it loads no file,
// shows nothing and answers no touch.
class RoomDouble final : public RoomOf<RoomDouble> {
public:
    RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game);

private:
    void build() override {}
};

// The building's rooms, with doubles in place of the named ones (names of `RoomNames.h`).
RoomRegistry buildingWithDoubles(std::initializer_list<std::string_view> doubled);

} // namespace vantrel::testing
