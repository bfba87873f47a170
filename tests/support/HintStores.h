#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "screens/hint/StageChain.h"
#include "services/save/SaveValue.h"

namespace vantrel::testing {

// Game stores made from a chain's own tables, so that tests never restate what a stage asks for.

// Sets the flags that pass the stage: every flag its tests ask about (a flag that several tests ask
// for different texts takes the first), "Open" where any value will do.
void passStage(SaveValue& store, const hints::Stage& stage);
// Takes away the flags that passStage sets, so that the stage is not passed (its records stay).
void failStage(SaveValue& store, const hints::Stage& stage);
// A store that passes every stage of the chain before the named one (every stage for an empty name).
SaveValue storeBefore(std::span<const hints::Stage> chain, std::string_view stage = {});
// The position of the named stage in the chain (the chain's size when it has none).
std::size_t indexOf(std::span<const hints::Stage> chain, std::string_view stage);

// Everything a chain's tables hold: each list's room names, each test and each text (codes unfilled).
struct TableVisitor {
    std::function<void(std::string_view rooms)> room = [](std::string_view) {};
    std::function<void(const hints::Test&)> test = [](const hints::Test&) {};
    std::function<void(std::string_view text)> text = [](std::string_view) {};

    void visit(std::span<const hints::Stage> chain) const;
    void visit(const hints::Answer& answer) const;
};

} // namespace vantrel::testing
