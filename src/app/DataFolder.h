#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/save/DataFolderLock.h"

namespace vantrel {

// The folder of the saved game: `--data-dir`, else $VANTREL_DATA_DIR, else the user's data folder
// $XDG_DATA_HOME/vantrel (an unset, empty or relative XDG_DATA_HOME means ~/.local/share).
//
// Earlier versions kept the saved game in <data home>/Vantrel/Vantrel/. A saved game found there
// while the user's data folder has none is moved over, once, and the move is logged: what SQLite
// keeps beside the file is first folded into it, and the file then moves alone, in one rename, so
// that the saved game is whole at one place at every moment. When it cannot be moved (or folded), it
// is used where it is for this run. One that is a symbolic link is not followed: it is left where it
// is (logged) and the user's data folder is used. The folder's lock is taken before the move (see
// chosen); the older folder's is taken for the move, and held for the run where the game plays
// there. When another copy of the game holds the older folder, nothing is moved and the start is to
// end as on a folder in use. What the move leaves of the older folder (its lock file, the empty
// folders) goes then, or at a later start where a start ended first.
class DataFolder {
public:
    // A move of the saved game, from the older folder to the new one.
    struct Move {
        std::string from, to;
        // What the new folder holds of the files SQLite keeps beside the saved game (their paths).
        std::vector<std::string> companions;
    };

    // Where the saved game is (see locate).
    struct Location {
        // The folder to use; empty when there is none (the stores stay in memory, or the start ends).
        std::string folder;
        // The older folder's lock, to be held for the run, where the older saved game is used in place.
        std::unique_ptr<DataFolderLock> previousLock;
        // The older folder, when another copy of the game holds it: its saved game was left there.
        std::string previousInUse;
        // A move an earlier version of the game cut short, found by a start on either of its folders:
        // the new folder holds files SQLite keeps beside the saved game, but not the file, and the
        // older folder holds the file. Both are left as they are, and the start is to end.
        std::optional<Move> cutShort;
    };

    // The variables the choice depends on (unset: nullopt).
    struct Environment {
        std::optional<std::string> vantrelDataDir;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        static Environment ofProcess();
    };

    // Whether a folder the player names (`--data-dir`, else $VANTREL_DATA_DIR) can be the data
    // folder: false, with the reason, when it names something that is not a folder (a file, a FIFO,
    // a device), a path through a file, or a symbolic link (itself or a part of it) whose target does
    // not exist or that leads round in a loop. A folder that is not there yet is made; one that
    // cannot be used as the game runs (no permission, a full disk) is not judged here: the stores
    // then stay in memory, as the save code says.
    static bool checkNamed(const std::string& named, std::string& error);
    // Judges the folder the start would use before anything is made: the one named (`--data-dir`,
    // else $VANTREL_DATA_DIR), else the data home of the user's data folder ($XDG_DATA_HOME, when
    // it is an absolute path), by checkNamed. False with one line's error naming what named it
    // ("XDG_DATA_HOME=/dev/null: is not a folder").
    static bool checkChoice(const std::string& option, const Environment& environment, std::string& error);
    // The folder chosen, before any move: the one to lock (DataFolderLock) before locate touches
    // anything. Empty when there is none.
    static std::string chosen(const std::string& option, const Environment& environment);
    // The folder to use, after any move, with what the move leaves to hold.
    static Location locate(const std::string& option, const Environment& environment);
    // A move an earlier version of the game cut short (see Location::cutShort), where the start
    // would use either of its folders (by default, or named), looked at before anything is made so
    // that the start, refused, changes nothing. locate looks again under the folder's lock.
    static std::optional<Move> cutShort(const std::string& option, const Environment& environment);
    // The older folder, when the start would move its saved game (a default start, the new folder
    // holding none) and another copy of the game holds that folder (see Location::previousInUse);
    // else empty. Looked at before anything is made, as cutShort; locate looks again under the locks.
    static std::string previousInUse(const std::string& option, const Environment& environment);
    // The user's data folder for the game, empty when neither XDG_DATA_HOME nor HOME gives one.
    static std::string standard(const Environment& environment);
    // Where earlier versions kept the saved game, empty when there is no such place.
    static std::string previous(const Environment& environment);

    // Where a test steps in; none is set in the game. `afterStep` runs after each step of the move
    // and of the older folder's clean-up (what was done: "folded into <file>", "moved <file>",
    // "removed <path>").
    struct Seams {
        std::function<void(const std::string& step)> afterStep;
    };
    static Seams& seams();
};

} // namespace vantrel
