#pragma once
#include <map>
#include <string>

#include "engine/utils/NumericProperties.h"

namespace vantrel::testing {

// A tween target for tests: named numbers in a map; only names present there can be animated.
struct NumericBag : NumericProperties {
    std::map<std::string, double> values;

    bool getNumericProperty(const std::string& name, double& out) const override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        out = it->second;
        return true;
    }
    bool setNumericProperty(const std::string& name, double value) override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        it->second = value;
        return true;
    }
};

} // namespace vantrel::testing
