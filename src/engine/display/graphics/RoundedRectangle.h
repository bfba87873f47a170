#pragma once

#include <vector>

#include "engine/display/graphics/Graphic.h"

namespace vantrel {

// A rectangle from the local origin with four separately rounded corners; it also yields its
// closed outline (clockwise on screen) for a stroke.
class RoundedRectangle : public Graphic {
public:
    explicit RoundedRectangle(double width = 100, double height = 100, double topLeftRadius = 10,
                              double topRightRadius = 10, double bottomLeftRadius = 10,
                              double bottomRightRadius = 10);

    // The size of the rectangle itself (its width is read from its bounds, as for any display
    // object); negative sizes and radii become 0.
    void setWidth(double value) override;
    double height() const override { return _height; }
    void setHeight(double value) override;
    // The top-left radius; setting it sets all four.
    double cornerRadius() const { return _topLeftRadius; }
    void setCornerRadius(double value);
    double topLeftRadius() const { return _topLeftRadius; }
    void setTopLeftRadius(double value);
    double topRightRadius() const { return _topRightRadius; }
    void setTopRightRadius(double value);
    double bottomLeftRadius() const { return _bottomLeftRadius; }
    void setBottomLeftRadius(double value);
    double bottomRightRadius() const { return _bottomRightRadius; }
    void setBottomRightRadius(double value);

    // The outline as x, y pairs, brought up to date first.
    const std::vector<double>& getStrokePoints();

    void buildGeometry() override;

    std::vector<double> strokePoints;

private:
    double _width = 0;
    double _height = 0;
    double _topLeftRadius = 0;
    double _topRightRadius = 0;
    double _bottomLeftRadius = 0;
    double _bottomRightRadius = 0;
};

} // namespace vantrel
