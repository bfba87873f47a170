#include "screens/hint/Hint.h"

namespace vantrel {

Hint::Hint(std::shared_ptr<AssetManager> assets_, Game& game_) : assets(std::move(assets_)), game(&game_) {}

Hint::~Hint() = default;

} // namespace vantrel
