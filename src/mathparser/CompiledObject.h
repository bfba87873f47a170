#pragma once

#include <string>
#include <vector>

#include "mathparser/PolishPair.h"

namespace vantrel {

// What MathParser::doCompile gives back: the compiled expression, or an empty array with a message
// ("Syntax error. ...") and errorStatus 1. An empty text compiles to an empty array with status 0.
struct CompiledObject {
    std::vector<PolishPair> PolishArray;
    std::string errorMes;
    int errorStatus = 0;
};

} // namespace vantrel
