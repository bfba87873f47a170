/*
 * Makes construction throw, since phases are used as plain strings.
 */
#include "engine/events/TouchPhase.h"

#include "engine/errors/Errors.h"

namespace vantrel {

TouchPhase::TouchPhase() { throw AbstractClassError(); }

} // namespace vantrel
