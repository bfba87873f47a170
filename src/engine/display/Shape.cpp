/*
 * Ties one Graphics to each shape, built with it and owned by it.
 */
#include "engine/display/Shape.h"

namespace vantrel {

Shape::Shape() : _graphics(std::make_unique<Graphics>(this)) {}

Shape::~Shape() = default;

} // namespace vantrel
