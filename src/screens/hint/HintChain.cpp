/*
 * Concatenates the chapters' stage tables in the order given, for hints and for solutions, into
 * two vectors that are built on first use and served as spans from then on.
 */
#include "screens/hint/HintChain.h"

#include <vector>

namespace vantrel::hints {

namespace {

std::vector<Stage> joined(std::initializer_list<std::span<const Stage>> chapters) {
    std::vector<Stage> stages;
    for (std::span<const Stage> chapter : chapters) stages.insert(stages.end(), chapter.begin(), chapter.end());
    return stages;
}

} // namespace

std::span<const Stage> hintChain() {
    // Static, so that the returned span has storage behind it after the call.
    static const std::vector<Stage> chain = joined(
        {frontDoorHints(), shapeLockHints(), ductFanHints(), syringeHints(), microscopeHints(), spinWheelHints()});
    return chain;
}

std::span<const Stage> solutionChain() {
    static const std::vector<Stage> chain = joined({firstSolutions(), secondSolutions()});
    return chain;
}

} // namespace vantrel::hints
