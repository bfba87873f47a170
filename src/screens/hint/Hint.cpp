#include "screens/hint/Hint.h"

namespace vantrel {

Hint::Hint(std::shared_ptr<AssetManager> assets_, Services& services_)
    : assets(std::move(assets_)), services(&services_) {}

Hint::~Hint() = default;

} // namespace vantrel
