#pragma once
#include <filesystem>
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
// - What is on the screen: a picture or quad laid over the whole stage hides all drawn before it, so
//   that is not on the screen then; nor is a picture wholly off the stage or out of its clip.
// - Words stay visible: every row of words a picture of the generator's shows (a label, a text
//   line, an area's name) is drawn whole where a player can see it. Nothing drawn above it (a
//   picture by its own pixels, a filled shape, a text field's text, the HUD's buttons and the
//   armed item's frame) covers any of its letters, nor does a later box or text of its own
//   picture, and neither the stage's edge nor a clip cuts it. A translucent dim (alpha 0.5) does not
//   hide; a pixel hides what lies beneath from an alpha of 0.6; the same words drawn again in the
//   same place show them. A row wholly covered is a fault too, but for one the record marks as lying
//   beneath the picture that covers it, on purpose ("beneath" in the manifest: what lies under a
//   door, a lid, an item not taken yet), and for one under the read-out's bar, which passes over the
//   room while a line shows. A row wholly off the stage or out of its clip is cut. Under a dialogue,
//   a page or a close-up (drawn over a translucent dim of the whole stage) the screen beneath is the
//   background: its words are not read then, so an edge of the page may cut them, but no words
//   drawn above the dim may lie over them where they show through. The open inventory bar is left
//   out (a player closes it). Particles hide where so many of their soft dots lie over one another
//   that together they reach the alpha that hides (a vortex, not a few sparks).
// - A page lies on a page of its own: within the words drawn above such a dim (a text, the rows of
//   a picture), nothing of the screen beneath shows but its plain field: no word, area box, filled
//   box or picture of it.
// - No blank boxes: a filled box of a picture of the room carries words (a text or a label's row
//   with its middle on it, an area box wholly on it), or is part of a thing whose label says what it
//   is (a picture with a label that is not the whole stage, an area box it lies on); a bar thinner
//   than 8 pixels is a line. A picture of the room without words (no label, text or area) has words
//   laid on it or lies on a named thing, or is an overlay (a frame round what lies beneath) or a
//   line drawing.
// - What is drawn is what answers: each touch area the room's touch table can reach now shows a
//   drawn thing at its deepest point (where a touch there reaches the room: not under a dialogue,
//   a close-up or a HUD button), not the room's plain field (the colour most of the frame
//   shows). Every named area box a picture of the room shows lies inside one touch area, so that a
//   tap anywhere on it (but its 3-point edge) reaches the area it names (the area most of its
//   visible points answer), and its words are that area's: the touch areas the manifest ties it to
//   ("answers"), else those its words name (see WordTies: by the area's name, an exit's by the
//   screen it leads to, else by what a touch there says); an area that lies beneath a picture on
//   purpose names what is left at that picture's place, whatever answers there. A box whose words
//   name no touch area is a fault, but one that fills a cell of a board (hotspots named alike but
//   for their number). A
//   picture of the room whose label names a touch area with some of its points answers that area
//   there, or nothing, at nine tenths of its points at least. A point answers the first area of the
//   touch table that holds it, else any hotspot of the room that does (one the room reads itself,
//   or one its state does not answer yet). A box is checked where it shows: its points under a
//   picture drawn over it are that picture's, and a box wholly under one (what lies beneath a
//   picture that has not gone yet) is not checked until the picture goes. Touch areas off the
//   tree, or in a part of the room shown at no alpha, are shown with that part and not checked.
class ScreenChecks {
public:
    // Reads the generator's record of words from the build tree, and finds the game's pictures in
    // its shared asset manager and sheets.
    explicit ScreenChecks(const Game& game);
    // The same over another record of words (one a test has planted a fault in).
    ScreenChecks(const Game& game, const std::filesystem::path& record);
    ~ScreenChecks();
    ScreenChecks(const ScreenChecks&) = delete;
    ScreenChecks& operator=(const ScreenChecks&) = delete;

    // The screen drawn now (`frame`, as the stage was drawn last): words, touch areas and named
    // boxes. Without a room only the words are checked.
    std::vector<std::string> check(const Stage& stage, const platform::BitmapData& frame, const Room* room) const;
    // A touch at a stage point: the frame shows a drawn thing there (within the touch area that
    // answers it), not the room's plain field.
    std::vector<std::string> touchShows(const platform::BitmapData& frame, const Room& room, Point at) const;

    // What the checks have looked at so far (rows of words, touch areas, named area boxes, touched
    // places, named pictures, pages), and what they left out as not shown then (rows of words and
    // named boxes wholly hidden on purpose, under a cover of the stage or off it, touch areas off the
    // tree or in a hidden part of the room), for a closing count.
    struct Counts {
        int screens = 0, words = 0, areas = 0, boxes = 0, touches = 0, pictures = 0, pages = 0;
        int hiddenWords = 0, hiddenAreas = 0, hiddenBoxes = 0;
    };
    Counts counts() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace vantrel::testing
