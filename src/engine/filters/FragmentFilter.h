#pragma once

namespace vantrel {

class DisplayObject;
class RenderSupport;

// The fragment-filter base (Part 1.115). The display tree needs only these two operations: a
// container draws a child that has a filter through render(child, support, parentAlpha), and a
// display object's disposal disposes its filter. The filter issue fills in the rest of the class.
class FragmentFilter {
public:
    virtual ~FragmentFilter() = default;
    virtual void render(DisplayObject& object, RenderSupport& support, double parentAlpha) = 0;
    virtual void dispose() = 0;
};

} // namespace vantrel
