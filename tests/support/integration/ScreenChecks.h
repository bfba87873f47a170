#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/Point.h"

namespace vantrel {
class Game;
class Room;
class Stage;
namespace platform {
class BitmapData;
}
} // namespace vantrel

namespace vantrel::testing {

// What a player sees on the screen drawn now, checked against what the stand-in media generator
// wrote into its pictures (its record of words, `<build>/mediagen/words.json`). Each function
// returns one line per fault, naming the room (or "screen" without one), the picture (its texture
// name) or touch area and the words; it is empty when the screen is sound.
//
// - Words stay visible: every row of words a picture of the generator's shows (a label, a text
//   line, an area's name) is drawn whole where a player can see it. Nothing drawn above it (a
//   picture by its own pixels, a filled shape, a text field's text, the HUD's buttons and the
//   armed item's frame) covers any of its letters, nor does a later box or text of its own
//   picture, and neither the stage's edge nor a clip cuts it. A translucent dim (alpha 0.5) does not
//   hide; a pixel hides what lies beneath from an alpha of 0.6. Words wholly hidden under what is
//   drawn later (a page with its own backdrop over the room) are not meant to be seen then: no
//   fault. The open inventory bar is left out (a player closes it); particles never hide.
// - What is drawn is what answers: each touch area the room's touch table can reach now shows a
//   drawn thing at its deepest point, not the room's plain field (the colour most of the frame
//   shows); and every named area box a picture of the room shows lies inside one touch area, so
//   that a tap anywhere on it (but its 3-point edge) reaches the area it names (the area most of its
//   visible points answer). A point answers the first area of the touch table that holds it, else
//   any hotspot of the room that does (one the room reads itself, or one its state does not answer
//   yet). A box is checked where it shows: its points under a picture drawn over it are that
//   picture's, and a box wholly under one (what lies beneath a picture that has not gone yet) is not
//   checked until the picture goes. Touch areas off the tree, or in a part of the room shown at no
//   alpha, are shown with that part and not checked.
class ScreenChecks {
public:
    // Reads the generator's record of words from the build tree, and finds the game's pictures in
    // its shared asset manager and sheets.
    explicit ScreenChecks(const Game& game);
    ~ScreenChecks();
    ScreenChecks(const ScreenChecks&) = delete;
    ScreenChecks& operator=(const ScreenChecks&) = delete;

    // The screen drawn now (`frame`, as the stage was drawn last): words, touch areas and named
    // boxes. Without a room only the words are checked.
    std::vector<std::string> check(const Stage& stage, const platform::BitmapData& frame, const Room* room) const;
    // A touch at a stage point: the frame shows a drawn thing there (within the touch area that
    // answers it), not the room's plain field.
    std::vector<std::string> touchShows(const platform::BitmapData& frame, const Room& room, Point at) const;

    // What the checks have looked at so far, and what they left out as not shown then (rows of
    // words and named boxes wholly hidden or off the stage, touch areas off the tree or in a hidden
    // part of the room), for a closing count.
    struct Counts {
        int screens = 0, words = 0, areas = 0, boxes = 0, touches = 0;
        int hiddenWords = 0, hiddenAreas = 0, hiddenBoxes = 0;
    };
    Counts counts() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace vantrel::testing
