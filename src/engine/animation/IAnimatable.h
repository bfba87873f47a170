#pragma once

namespace vantrel {

// Anything that moves with time; advanced by a juggler with the passed time in seconds.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double time) = 0;
};

} // namespace vantrel
