#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vantrel {

// One point of a stroke's line. Points come from a process-wide pool without upper bound.
class StrokeVertex {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    double x = NaN, y = NaN;
    // u: distance along the line in widths of the material's first texture; v is set on output.
    double u = NaN, v = NaN;
    // Colour and alpha (0 to 1) of the negative-side output vertex.
    double r1 = NaN, g1 = NaN, b1 = NaN, a1 = NaN;
    // Colour and alpha of the positive-side output vertex.
    double r2 = NaN, g2 = NaN, b2 = NaN, a2 = NaN;
    // Full width of the line at this point.
    double thickness = NaN;
    // 0, or the kind of joining point (Stroke::c_degenerateUseNext / c_degenerateUseLast).
    uint32_t degenerate = 0;

    // A spare point (its old values stay; the caller overwrites them) or a new one.
    static StrokeVertex* getInstance();
    static void returnInstance(StrokeVertex* instance);
    static void returnInstances(const std::vector<StrokeVertex*>& instances);
    // Spare points in the pool.
    static size_t poolLength();
};

} // namespace vantrel
