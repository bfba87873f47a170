/*
 * Builds a rectangular grid of vertices, two triangles per cell. The vertex function supplies the
 * vertices row by row, and the indices are then derived from grid positions alone, so they hold
 * only if each call appends exactly one vertex.
 */
#include "engine/display/graphics/Plane.h"

#include <stdexcept>

namespace vantrel {

Plane::Plane(double width, double height, uint32_t numVerticesX, uint32_t numVerticesY)
    : _width(width),
      _height(height),
      _numVerticesX(numVerticesX < 2 ? 2 : numVerticesX),
      _numVerticesY(numVerticesY < 2 ? 2 : numVerticesY),
      _vertexFunction(&Plane::defaultVertexFunction) {
    // Bounds come from the given size, not from where a vertex function puts its points.
    minBounds = {0, 0};
    maxBounds = {width, height};
    isInvalid = true;
}

void Plane::setVertexFunction(VertexFunction value) {
    if (!value) throw std::invalid_argument("Value must not be null");
    _vertexFunction = std::move(value);
    isInvalid = true;
}

void Plane::buildGeometry() {
    vertices = {};
    indices = {};
    const uint32_t nx = _numVerticesX, ny = _numVerticesY;
    for (uint32_t i = 0; i < nx * ny; ++i) {
        _vertexFunction(i % nx, i / nx, _width, _height, nx, ny, vertices, _uvMatrix);
    }
    for (uint32_t row = 0; row + 1 < ny; ++row) {
        for (uint32_t column = 0; column + 1 < nx; ++column) {
            // Top left vertex of the cell. With 3 columns, row 0 and column 1 give q = 1 and the
            // triangles 1, 2, 4 and 4, 5, 2.
            const uint32_t q = row * nx + column;
            indices.insert(indices.end(), {q, q + 1, q + nx, q + nx, q + nx + 1, q + 1});
        }
    }
}

void Plane::defaultVertexFunction(uint32_t column, uint32_t row, double width, double height, uint32_t numVerticesX,
                                  uint32_t numVerticesY, std::vector<double>& output,
                                  const std::optional<Matrix>&) {
    // At least 2 vertices per direction keep these divisors at 1 or more. With width 100 and 5
    // columns, column 1 lands at x = 25, u = 0.25.
    const double stepsX = numVerticesX - 1.0, stepsY = numVerticesY - 1.0;
    output.insert(output.end(),
                  {column * width / stepsX, row * height / stepsY, 0, 1, 1, 1, 1, column / stepsX, row / stepsY});
}

} // namespace vantrel
