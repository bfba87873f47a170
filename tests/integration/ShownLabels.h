#pragma once
// The labels of the stand-ins that the stage shows now, read from the media generator's record of
// words (`<build>/mediagen/words.json`) for the pictures drawn, and found on the drawn frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/Rectangle.h"

namespace vantrel {
class Game;
class Room;
class Stage;
namespace platform {
class BitmapData;
}
} // namespace vantrel

namespace vantrel::testing {

// One label a picture on the stage carries: a run of its rows of words that stand one under the
// other (a title wrapped over two rows reads as one), with the name of the touch area box it lies
// in, if any.
struct ShownLabel {
    std::string words;   // the rows, joined by spaces
    std::string area;    // the name of the picture's area box holding them ("" for none)
    std::string picture; // the texture's name
    Rectangle box;       // where the rows lie on the stage
    bool inRoom = false; // part of the room's own tree
    double seen = 0;     // the share of its letter pixels that the frame shows as the picture has them
};

class ShownLabels {
public:
    // Reads the generator's record, and finds the game's pictures in its shared asset manager and sheets.
    explicit ShownLabels(const Game& game);
    ~ShownLabels();
    ShownLabels(const ShownLabels&) = delete;
    ShownLabels& operator=(const ShownLabels&) = delete;

    // Every label of the pictures the stage draws (visible, at an alpha above 0), in draw order,
    // each with the share of its letters the frame (the stage as drawn last) shows.
    std::vector<ShownLabel> on(const Stage& stage, const Room* room, const platform::BitmapData& frame) const;
    // The labels the generator wrote into the pictures of that texture name, wherever they are shown.
    std::vector<std::string> recorded(const std::string& texture) const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace vantrel::testing
