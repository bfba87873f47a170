#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/display/graphics/Graphic.h"

namespace vantrel {

// A rectangle from the local origin, subdivided into a grid of numVerticesX by numVerticesY
// vertices, each made by an exchangeable vertex function.
class Plane : public Graphic {
public:
    // Appends exactly one vertex of 9 floats to `output` for the grid vertex (column, row).
    using VertexFunction =
        std::function<void(uint32_t column, uint32_t row, double width, double height, uint32_t numVerticesX,
                           uint32_t numVerticesY, std::vector<double>& output, const std::optional<Matrix>& uvMatrix)>;

    // Fewer than 2 vertices in a direction are taken as 2 (a grid needs both edges).
    explicit Plane(double width = 100, double height = 100, uint32_t numVerticesX = 2, uint32_t numVerticesY = 2);

    const VertexFunction& vertexFunction() const { return _vertexFunction; }
    // Refuses an empty function with "Value must not be null" and keeps the old one.
    void setVertexFunction(VertexFunction value);

    uint32_t numVerticesX() const { return _numVerticesX; }
    uint32_t numVerticesY() const { return _numVerticesY; }

    void buildGeometry() override;

    // White, evenly spaced, texture coordinates from 0 to 1; the texture matrix is applied
    // afterwards by the node.
    static void defaultVertexFunction(uint32_t column, uint32_t row, double width, double height,
                                      uint32_t numVerticesX, uint32_t numVerticesY, std::vector<double>& output,
                                      const std::optional<Matrix>& uvMatrix);

private:
    double _width;
    double _height;
    uint32_t _numVerticesX;
    uint32_t _numVerticesY;
    VertexFunction _vertexFunction;
};

} // namespace vantrel
