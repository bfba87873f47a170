#pragma once
#include <string>

#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"

namespace vantrel {

// The letter of the book standing at a shelf position of the bookcase's record ("pos_0" to
// "pos_4"), or "" for an empty position. Only the letters of the five books count: anything else
// stored there reads as empty.
inline std::string shelfLetter(const RoomRecord& shelf, int position) {
    const std::string stored = shelf.text("pos_" + std::to_string(position));
    if (stored.size() != 1 || answers::BookcaseWord.find(stored[0]) == std::string_view::npos) return {};
    return stored;
}

} // namespace vantrel
