#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/graphics/Graphic.h"

namespace vantrel {

// A regular polygon around the local origin, a ring (with an inner radius), a pie slice or a
// ring segment (with start and end angles in degrees; 0 is straight up, angles grow clockwise
// on screen). Texture coordinates span the outer circle from 0 to 1.
class NGon : public Graphic {
public:
    static constexpr double DEGREES_TO_RADIANS = 0.017453292519943295;

    explicit NGon(double radius = 100, int numSides = 10, double innerRadius = 0, double startAngle = 0,
                  double endAngle = 360);

    double endAngle() const { return _endAngle; }
    void setEndAngle(double value);
    double startAngle() const { return _startAngle; }
    void setStartAngle(double value);
    double radius() const { return _radius; }
    // Negative values become 0.
    void setRadius(double value);
    double innerRadius() const { return _innerRadius; }
    void setInnerRadius(double value);
    int numSides() const { return _numSides; }
    // At least 3.
    void setNumSides(int value);

    void buildGeometry() override;

    static void buildSimpleNGon(double radius, int numSides, std::vector<double>& vertices,
                                std::vector<uint32_t>& indices);
    static void buildHoop(double innerRadius, double radius, int numSides, std::vector<double>& vertices,
                          std::vector<uint32_t>& indices);
    static void buildFan(double radius, double startAngle, double endAngle, int numSides,
                         std::vector<double>& vertices, std::vector<uint32_t>& indices);
    static void buildArc(double innerRadius, double radius, double startAngle, double endAngle, int numSides,
                         std::vector<double>& vertices, std::vector<uint32_t>& indices);

private:
    void updateBounds();

    double _radius = 0;
    double _innerRadius = 0;
    double _startAngle = 0;
    double _endAngle = 0;
    int _numSides = 3;
};

} // namespace vantrel
