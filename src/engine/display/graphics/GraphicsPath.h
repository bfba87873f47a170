#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/graphics/IGraphicsData.h"

namespace vantrel {

// A path of drawing commands and their numbers. The lists are held by reference: changing a
// list obtained from the getters changes the path.
class GraphicsPath : public IGraphicsData {
public:
    // Null lists are replaced by new empty ones. The winding is kept and handed on only.
    explicit GraphicsPath(std::shared_ptr<std::vector<int32_t>> commands = nullptr,
                          std::shared_ptr<std::vector<double>> data = nullptr, std::string winding = "evenOdd");

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void wideMoveTo(double x, double y);
    void wideLineTo(double x, double y);

    const std::shared_ptr<std::vector<int32_t>>& commands() const { return mCommands; }
    const std::shared_ptr<std::vector<double>>& data() const { return mData; }
    const std::string& winding() const { return mWinding; }
    void setWinding(std::string value) { mWinding = std::move(value); }

private:
    std::shared_ptr<std::vector<int32_t>> mCommands;
    std::shared_ptr<std::vector<double>> mData;
    std::string mWinding;
};

} // namespace vantrel
