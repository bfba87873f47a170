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
//   tap 400,256                 a touch at a stage point
//   drag 100,200 150,200 ...    the finger down at the first point, through the others, up at the last
//   use KeyCard                 arms a carried item through the inventory bar, as a player does
//   close                       closes what a pick-up opened: the item's close-up, the bar
//   wait 2.5                    game time passes (seconds)
//   record Exterior DoorUnlocked Yes    a flag of a room record holds that value (loosely)
//   carries KeyCard / lacks KeyCard     the inventory holds the item, or does not
//   menu                        the main menu is up (play has ended)
struct Step {
    enum class Kind { Stage, In, Tap, TapArea, Drag, Use, Close, Wait, Record, Carries, Lacks, Menu };
    Kind kind = Kind::Wait;
    std::vector<std::string> words;  // the step's arguments as written
    std::vector<Point> points;       // tap and drag
    double seconds = 0;              // wait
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
