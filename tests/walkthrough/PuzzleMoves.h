#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::testing {

// The touches that solve a puzzle, written as walkthrough steps (StepScript), made from the game's
// puzzle answers (services/PuzzleAnswers.h) so that the walkthrough never restates an answer:
// `solve pushbox` in a part plays them. Each starts from the puzzle as a player first finds it.
// Empty when no puzzle has that name.
std::optional<std::string> puzzleMoves(std::string_view puzzle);

} // namespace vantrel::testing
