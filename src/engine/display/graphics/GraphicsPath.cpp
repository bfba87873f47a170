/*
 * Records a drawing path as two lists, command codes and a flat run of numbers. Each drawing
 * method appends one code and exactly the numbers that code takes, so a reader walking both lists
 * in order stays in step.
 */
#include "engine/display/graphics/GraphicsPath.h"

#include "engine/display/graphics/GraphicsPathCommands.h"

namespace vantrel {

// Lists passed in are shared with the caller, not copied, so later drawing calls grow the caller's
// lists too.
GraphicsPath::GraphicsPath(std::shared_ptr<std::vector<int32_t>> commands, std::shared_ptr<std::vector<double>> data,
                           std::string winding)
    : mCommands(commands ? std::move(commands) : std::make_shared<std::vector<int32_t>>()),
      mData(data ? std::move(data) : std::make_shared<std::vector<double>>()),
      mWinding(std::move(winding)) {}

void GraphicsPath::moveTo(double x, double y) {
    mCommands->push_back(GraphicsPathCommands::MOVE_TO);
    mData->insert(mData->end(), {x, y});
}

void GraphicsPath::lineTo(double x, double y) {
    mCommands->push_back(GraphicsPathCommands::LINE_TO);
    mData->insert(mData->end(), {x, y});
}

void GraphicsPath::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    mCommands->push_back(GraphicsPathCommands::CURVE_TO);
    mData->insert(mData->end(), {controlX, controlY, anchorX, anchorY});
}

// Two zeros pad the point to four numbers, as many as curveTo stores: wideMoveTo(5, 7) adds 0, 0,
// 5, 7.
void GraphicsPath::wideMoveTo(double x, double y) {
    mCommands->push_back(GraphicsPathCommands::WIDE_MOVE_TO);
    mData->insert(mData->end(), {0, 0, x, y});
}

void GraphicsPath::wideLineTo(double x, double y) {
    mCommands->push_back(GraphicsPathCommands::WIDE_LINE_TO);
    mData->insert(mData->end(), {0, 0, x, y});
}

} // namespace vantrel
