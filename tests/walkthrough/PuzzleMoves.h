#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "services/save/SaveValue.h"

namespace vantrel::testing {

// The touches that solve a puzzle, written as walkthrough steps (StepScript), made from the game's
// puzzle answers (services/PuzzleAnswers.h) and the rooms' own tables, so that the walkthrough
// never restates an answer or a table: `solve pushbox` in a part plays them. Each starts from the
// puzzle as a player first finds it, or, where the walk before has set it up (the programmed legs,
// the books on the shelf, the power boxes' tiles, the crossing's forms), as the saved game holds it.
// Empty, with the reason, when no puzzle has that name or its moves cannot be made.
std::optional<std::string> puzzleMoves(std::string_view puzzle, const SaveValue& game, std::string& error);

} // namespace vantrel::testing
