#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Point.h"

namespace vantrel::testing {

// One part of the walkthrough as written: a text file of steps, one a line, played in order.
//
//   # a comment (also after a step)
//   stage ExteriorSolution      the solution chain's first unsolved stage is this one: the hint
//                               dialogue is opened, its solution read and closed again
//   in ExteriorRear             the current room is this one (once the walk has ended)
//   tap grate                   a touch on the current room's touch area of that name, at its
//                               deepest point; `tap back` the room's back button
//   tap 400,256                 a touch at a stage point (a word with a comma); any other word names
//                               an area, numbers too (`tap 03`, a board's cell)
//   tap button_down 18          the same touch 18 times, a moment apart (a dial, a character wheel)
//   drag 100,200 150,200 ...    the finger down at the first point, through the others, up at the last
//   slide 420,230 420,60        the finger down at the first point, moved along the line to the second
//                               one stage point a frame (a move for each), up there: a slow, even
//                               drag (a dial that turns a step for every move)
//   swipe pos_02 up             the finger down at a touch area's deepest point, moved 40 points up
//                               (down, left, right) and lifted there (a slider, a lever)
//   use KeyCard                 arms a carried item through the inventory bar, as a player does
//   combine Eyeglasses TinyDriver   arms the first carried item through the bar and touches the
//                               second there (a pair that makes something new), then closes the bar
//   close                       closes what a pick-up opened: the item's close-up, the bar
//   wait 2.5                    game time passes (seconds)
//   record Exterior DoorUnlocked Yes    a flag of a room record holds that value (loosely: 7 and "7" alike)
//   carries KeyCard / lacks KeyCard     the inventory holds the item, or does not
//   menu                        the main menu is up (play has ended)
//   resume                      from the main menu at the start: the title, then Start (Resume)
//   solve hexboard              the touches that solve a puzzle, made from the game's puzzle answers
//                               and the rooms' own tables (PuzzleMoves.h), so that no part restates
//                               an answer
struct Step {
    enum class Kind {
        Stage, In, Tap, TapArea, Drag, Slide, Swipe, Use, Combine, Close, Wait, Record, Carries, Lacks, Menu, Resume, Solve
    };
    Kind kind = Kind::Wait;
    std::vector<std::string> words;  // the step's arguments as written
    std::vector<Point> points;       // tap, drag and slide; swipe: its direction, a step of one point
    double seconds = 0;              // wait
    int times = 1;                   // tap
    int line = 0;                    // where it stands in its file
    std::string text;                // the line as written, for messages

    // A short name for the step's frame file: "012-tap-grate".
    std::string label(int index) const;
};

class StepScript {
public:
    // Reads a part; nullopt with the reason (file and line) when a line does not read as a step.
    static std::optional<StepScript> load(const std::string& path, std::string& error);
    static std::optional<StepScript> parse(const std::string& text, const std::string& name, std::string& error);

    const std::vector<Step>& steps() const { return mSteps; }

private:
    std::vector<Step> mSteps;
};

} // namespace vantrel::testing
