#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Raster.h"

// The named colours of pictures whose colour is the puzzle (fuses, tiles, wires, dials, lights,
// table objects) or that their texts name (a brown bottle): a small fixed palette that covers every
// colour the puzzles and the things' texts name, each far enough from the others to be told apart at
// a glance.
namespace vantrel::mediagen {

// The colour of a palette word ("red", "deepblue", ...); none for a word not in the palette.
std::optional<Rgba> namedColour(std::string_view word);
// The palette's word for a colour, or "" when the colour is none of the palette's.
std::string paletteWordOf(Rgba colour);
// The palette's words, separated by ", " (for messages).
std::string paletteWords();
// The last palette word among the words of a picture's name ("light_blue", "inven_fuseGreen_sm":
// words part at underscores, digits and a capital after a small letter; "gray" is "grey"), or "":
// the colour a picture named after its colour draws in when it has no "fill".
std::string colourWordIn(std::string_view name);

} // namespace vantrel::mediagen
