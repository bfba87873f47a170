#include "support/RoomDouble.h"

#include <span>
#include <utility>

namespace vantrel::testing {

RoomDouble::RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game)
    : RoomOf(RoomSpec{name, {}}, std::span<const Tap>{}, std::move(assets), game) {}

} // namespace vantrel::testing
