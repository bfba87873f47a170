#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Rectangle.h"

namespace vantrel {
class Image;
}

namespace vantrel::testing {

// What the stand-in media generator drew into a picture, as its record of the stand-ins tells it
// (`<build>/mediagen/words.json`): each row of words, each named area (a box with its name) and each
// plain box, in the picture's own points and in drawing order.
struct StandInMark {
    enum class Kind { Words, Area, Box };
    Kind kind;
    Rectangle box;
    std::string text;
};

// The marks of one picture: `file` is the name of the file it lies in without folder or extension (a
// sheet's, "GeneticsRoomLensPuzzle_Sprite_01", or a loose picture's), `texture` the picture's name
// in it. A test fails (and nothing is returned) when the record holds no such picture.
std::vector<StandInMark> standInMarks(std::string_view file, std::string_view texture);

// The picture's rows of words, joined by spaces in drawing order (a row broken after a hyphen runs
// on into the next): what it says.
std::string standInWords(std::string_view file, std::string_view texture);

// The named area of the picture whose name is `name` (a failed test and an empty box when it has
// none).
Rectangle standInArea(std::string_view file, std::string_view texture, std::string_view name);

// A box of the picture an image shows, in stage points, as the image is placed now (a trimmed
// picture is drawn at its frame's offset; turned or scaled images give the box round the corners).
Rectangle onStage(const Image& image, const Rectangle& box);
// The whole picture an image shows (without a trimmed picture's empty margin), in stage points.
Rectangle drawnOnStage(const Image& image);

} // namespace vantrel::testing
