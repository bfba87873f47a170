#pragma once
// The game as the program runs it headless (the real host, SDL's offscreen driver and the machine's
// GL driver) on a fixed step of 1/60 s: a saved game resumed in the back office with the way to the
// lift open, then a black-out walk every 3 s of game time, back office -> lift -> back office ...
// Resident memory is read once both rooms have been shown, every game minute, and at the end.
#include <string>
#include <vector>

namespace vantrel::bench {

struct HeadlessWalks {
    double startMiB = 0, endMiB = 0, peakMiB = 0;
    std::vector<double> minuteMiB; // at the end of each game minute
    int walks = 0;
    double realSeconds = 0;
    std::string error; // why the run could not go as planned (empty when it did)
};

HeadlessWalks runHeadlessWalks(double gameMinutes);

} // namespace vantrel::bench
