/*
 * Gives display tests a leaf of known size whose bounds go through the engine's own matrix code
 * and whose render calls can be logged and checked afterwards.
 */
#pragma once
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObject.h"
#include "engine/utils/MatrixUtil.h"

namespace vantrel::test {

// A leaf display object of a given size at its origin (a stand-in for a quad): bounds from its four
// corners, rendering recorded.
class Box : public DisplayObject {
public:
    using DisplayObject::getBounds;

    struct Draw {
        std::string name;
        double alpha;
        std::string blendMode;
        Matrix modelView;
    };

    // The log is borrowed, so it must outlive any rendering of the box; null turns recording off.
    Box(double w, double h, std::vector<Draw>* log = nullptr) : mW(w), mH(h), mLog(log) {}

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override {
        Matrix m;
        getTransformationMatrix(targetSpace, m);
        // The limits start inside out, so the first corner replaces all four. All corners are
        // needed because rotation or skew can make any one of them the extreme.
        double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
        const double xs[4] = {0, mW, 0, mW}, ys[4] = {0, 0, mH, mH};
        for (int i = 0; i < 4; ++i) {
            Point p = MatrixUtil::transformCoords(m, xs[i], ys[i]);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        result.setTo(minX, minY, maxX - minX, maxY - minY);
        return result;
    }

    void render(RenderSupport& support, double parentAlpha) override {
        // Stores values, not references, so an entry keeps the state of its own draw call.
        if (mLog) mLog->push_back({name(), parentAlpha * alpha(), support.blendMode(), support.modelViewMatrix()});
    }

private:
    double mW, mH;
    std::vector<Draw>* mLog;
};

} // namespace vantrel::test
