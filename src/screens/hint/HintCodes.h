#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class SaveValue;

namespace hints {

// The codes that hint and solution texts name in braces, "{PassCode}", each formatted from the
// puzzle answers (`services/PuzzleAnswers.h`) or, for the shape lock's code, from the server-room
// table as the store holds it now (`ShapeLockCode`). A text never spells a code itself.
//
//     fillCodes("Enter {PassCode}.", store)   ->   "Enter SDO."
//
// A name no code has is left as it stands, braces and all.
std::string fillCodes(std::string_view text, const SaveValue& store);

// The names of every code, for the checks of the tables.
std::vector<std::string_view> codeNames();

} // namespace hints
} // namespace vantrel
