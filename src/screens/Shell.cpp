/*
 * Finds the shell by casting the running engine's root, giving null when the root isn't a `Shell`.
 */
#include "screens/Shell.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"

namespace vantrel {

Shell::~Shell() = default;

std::shared_ptr<Shell> Shell::current() {
    Engine* engine = Engine::current();
    return engine ? std::dynamic_pointer_cast<Shell>(engine->root()) : nullptr;
}

} // namespace vantrel
