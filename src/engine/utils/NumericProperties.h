#pragma once
#include <string>

namespace vantrel {

// Numeric properties reachable by name, for animation by name (a tween's "x", "alpha", a sound
// record's "volume"). An implementation answers the names it knows and passes the others to its
// base class; both operations return false for an unknown name (and then change nothing).
class NumericProperties {
public:
    virtual ~NumericProperties() = default;
    virtual bool getNumericProperty(const std::string& name, double& out) const = 0;
    virtual bool setNumericProperty(const std::string& name, double value) = 0;
};

} // namespace vantrel
