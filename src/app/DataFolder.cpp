#include "app/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/Printable.h"
#include "services/save/DataFolderLock.h"
#include "services/save/FilePlacement.h"
#include "services/save/SaveDatabase.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The user's data home, for this version's folder and the earlier versions' alike: XDG_DATA_HOME
// when it is an absolute path (an empty or relative one is ignored, as if unset), else
// ~/.local/share; none without either.
std::optional<fs::path> dataHome(const DataFolder::Environment& env) {
    if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) return fs::path(*env.xdgDataHome);
    if (env.home && !env.home->empty()) return fs::path(*env.home) / ".local/share";
    return std::nullopt;
}

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether two paths name one folder that is there.
bool sameFolder(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           S_ISDIR(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A move an earlier version of the game cut short (it moved the files SQLite keeps beside the saved
// game first, the file last): the new place holds some of them but not the file, and the older
// place holds the file. Whether they still belong to that file cannot be told (a copy of the game
// may have played there since, without them), so neither is opened nor moved.
std::optional<DataFolder::Move> cutShortMove(const std::string& previous, const std::string& folder) {
    std::error_code ec;
    const fs::path from = fs::path(previous) / SaveDatabase::FILE_NAME;
    const fs::path to = fs::path(folder) / SaveDatabase::FILE_NAME;
    if (previous.empty() || folder.empty() || fs::exists(fs::symlink_status(to, ec)) ||
        SaveDatabase::companionsOf(to.string()).empty() || !fs::exists(fs::symlink_status(from, ec)))
        return std::nullopt;
    return DataFolder::Move{previous, folder, SaveDatabase::companionsOf(to.string())};
}

// What a move left of the older folder (a start ended between the file's move and the folders'
// removal): once it holds nothing but its lock file, that goes, and the folder and its parent go
// when empty. Under the older folder's lock, taken here unless `held` is given: a copy of the game
// playing there keeps it.
void removeWhatTheMoveLeft(const std::string& previous, std::unique_ptr<DataFolderLock> held) {
    std::error_code ec;
    const fs::path parent = fs::path(previous).parent_path();
    if (!fs::exists(fs::symlink_status(previous, ec))) {
        // Ended between the two folders' removal.
        if (fs::is_directory(fs::symlink_status(parent, ec)) && fs::is_empty(parent, ec) && !ec) {
            fs::remove(parent, ec);
            if (DataFolder::seams().afterStep) DataFolder::seams().afterStep("removed " + parent.string());
        }
        return;
    }
    const auto onlyTheLock = [&] {
        for (fs::directory_iterator it(previous, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() != DataFolderLock::FILE_NAME) return false;
        return !ec;
    };
    if (!fs::is_directory(fs::status(previous, ec)) || !onlyTheLock()) return;
    std::unique_ptr<DataFolderLock> lock = held ? std::move(held) : std::make_unique<DataFolderLock>(previous);
    if (lock->state() != DataFolderLock::State::Held || !onlyTheLock()) return;
    // The lock file goes while it is held, so that a copy that opened it before finds it in use, and
    // once it is let go, that it is no longer at its name (DataFolderLock takes the lock again).
    const fs::path lockFile = fs::path(previous) / DataFolderLock::FILE_NAME;
    if (fs::remove(lockFile, ec) && DataFolder::seams().afterStep)
        DataFolder::seams().afterStep("removed " + lockFile.string());
    lock.reset();
    // remove refuses a folder that is not empty (a copy that has made its lock file again since).
    if (fs::remove(previous, ec) && DataFolder::seams().afterStep) DataFolder::seams().afterStep("removed " + previous);
    if (fs::remove(parent, ec) && DataFolder::seams().afterStep)
        DataFolder::seams().afterStep("removed " + parent.string());
}

// Moves the saved game from the previous place to `folder` when only the previous place has one;
// says where the saved game is afterwards. The previous folder is locked for the move, as another
// copy of the game may play there (an earlier version, or one given that folder by --data-dir).
//
// The file moves alone, in one rename: what SQLite keeps beside it is first folded into it. So at
// every moment the saved game is whole at one place, the older or the new, and never a file at one
// place with its journal at the other (a copy of the game playing at the older place meanwhile would
// play the file without its last commits, and the journal would later be played into a file it does
// not belong to).
DataFolder::Location moveFromPrevious(const std::string& previous, const std::string& folder) {
    std::error_code ec;
    const fs::path from = fs::path(previous) / SaveDatabase::FILE_NAME;
    const fs::path to = fs::path(folder) / SaveDatabase::FILE_NAME;
    DataFolder::Location location;
    location.folder = folder;
    if (previous.empty()) return location;
    if ((location.cutShort = cutShortMove(previous, folder))) {
        location.folder.clear();
        return location;
    }
    if (fs::exists(fs::symlink_status(to, ec))) {
        removeWhatTheMoveLeft(previous, nullptr);
        return location;
    }
    // A saved game that is a link is not followed (the save code opens no file that is a link):
    // moved over, it would be refused at every start.
    if (fs::is_symlink(fs::symlink_status(from, ec))) {
        platform::log("[Save] the saved game at " + from.string() +
                      " is a symbolic link, which is not followed; it is left where it is");
        return location;
    }
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) {
        removeWhatTheMoveLeft(previous, nullptr);
        return location;
    }
    // A copy playing there keeps its file where it is: nothing moves, and this start ends as on a
    // folder in use. Once locked, the file is looked at again (that copy may have set it aside).
    auto lock = std::make_unique<DataFolderLock>(previous);
    if (lock->state() == DataFolderLock::State::InUse) {
        location.folder.clear();
        location.previousInUse = previous;
        return location;
    }
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return location;
    std::string error;
    bool moved = false;
    fs::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
    } else if (SaveDatabase::foldCompanions(from.string(), error)) {
        if (DataFolder::seams().afterStep) DataFolder::seams().afterStep("folded into " + from.string());
        // The new name is free together with its companions' names: a journal there would be played
        // into the file. Nothing there is replaced.
        if (const auto there = SaveDatabase::companionsOf(to.string()); !there.empty())
            error = "cannot move " + from.string() + ": " + there.front() + " is there";
        else if (!FilePlacement::put(from.string(), to.string()))
            error = "cannot move " + from.string() + ": " + std::strerror(errno);
        else
            moved = true;
    }
    if (!moved) {
        platform::log("[Save] the saved game in " + previous + " could not be moved to " + folder + " (" + error +
                      "); it is used where it is");
        // Played there, under that folder's lock for the whole run.
        location.folder = previous;
        location.previousLock = std::move(lock);
        return location;
    }
    if (DataFolder::seams().afterStep) DataFolder::seams().afterStep("moved " + from.string());
    platform::log("[Save] moved the saved game from " + from.string() + " to " + to.string());
    removeWhatTheMoveLeft(previous, std::move(lock));
    return location;
}

} // namespace

DataFolder::Seams& DataFolder::seams() {
    static Seams seams;
    return seams;
}

DataFolder::Environment DataFolder::Environment::ofProcess() {
    return {variable("VANTREL_DATA_DIR"), variable("XDG_DATA_HOME"), variable("HOME")};
}

std::string DataFolder::standard(const Environment& env) {
    const auto home = dataHome(env);
    return home ? (*home / "vantrel").string() : std::string();
}

std::string DataFolder::previous(const Environment& env) {
    // The place SDL's preference path gave for organisation "Vantrel", application "Vantrel".
    const auto home = dataHome(env);
    return home ? (*home / "Vantrel/Vantrel").string() : std::string();
}

bool DataFolder::checkNamed(const std::string& named, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(named, ec);
    if (ec.value() == ENOTDIR) error = "a part of it is not a folder";
    else if (fs::exists(status) && !fs::is_directory(status)) error = "is not a folder";
    if (!error.empty() || fs::exists(status)) return error.empty();
    // A folder that is not there yet is made, but not at the end of a link that leads nowhere: its
    // target is most often a drive not mounted or a folder moved, and a folder made there would be
    // hidden by the drive once it is mounted, or would split the saved game from its old place.
    fs::path path(named);
    if (path.has_relative_path() && path.filename().empty()) path = path.parent_path(); // "link/"
    fs::path walked;
    for (const fs::path& part : path) {
        walked /= part;
        const fs::file_status entry = fs::symlink_status(walked, ec);
        if (!fs::exists(entry)) break;
        std::error_code reached;
        if (!fs::is_symlink(entry) || fs::exists(fs::status(walked, reached))) continue;
        const std::string link = walked == path ? "is a symbolic link"
                                                : "a part of it, " + platform::printable(walked.string()) +
                                                      ", is a symbolic link";
        error = link + " to " + platform::printable(fs::read_symlink(walked, ec).string()) +
                (reached.value() == ELOOP ? ", which leads round in a loop" : ", which does not exist");
        return false;
    }
    return true;
}

bool DataFolder::checkChoice(const std::string& option, const Environment& env, std::string& error) {
    // The folder named (by the option, else by the variable), else the data home the user's data
    // folder is in: each is judged alike.
    std::string what, named;
    if (!option.empty()) {
        what = "--data-dir ";
        named = option;
    } else if (env.vantrelDataDir && !env.vantrelDataDir->empty()) {
        what = "VANTREL_DATA_DIR=";
        named = *env.vantrelDataDir;
    } else if (env.xdgDataHome && fs::path(*env.xdgDataHome).is_absolute()) {
        what = "XDG_DATA_HOME=";
        named = *env.xdgDataHome;
    }
    std::string why;
    if (named.empty() || checkNamed(named, why)) return true;
    error = what + platform::printable(named) + ": " + why;
    return false;
}

std::string DataFolder::chosen(const std::string& option, const Environment& env) {
    if (!option.empty()) return option;
    if (env.vantrelDataDir && !env.vantrelDataDir->empty()) return *env.vantrelDataDir;
    return standard(env);
}

std::optional<DataFolder::Move> DataFolder::cutShort(const std::string& option, const Environment& env) {
    const std::string older = previous(env), folder = standard(env), named = chosen(option, env);
    const bool byDefault = option.empty() && !(env.vantrelDataDir && !env.vantrelDataDir->empty());
    if (!byDefault && !sameFolder(named, older) && !sameFolder(named, folder)) return std::nullopt;
    return cutShortMove(older, folder);
}

std::string DataFolder::previousInUse(const std::string& option, const Environment& env) {
    std::error_code ec;
    const std::string older = previous(env), folder = standard(env);
    if (!option.empty() || (env.vantrelDataDir && !env.vantrelDataDir->empty()) || older.empty() || folder.empty() ||
        !fs::is_regular_file(fs::symlink_status(fs::path(older) / SaveDatabase::FILE_NAME, ec)) ||
        fs::exists(fs::symlink_status(fs::path(folder) / SaveDatabase::FILE_NAME, ec)))
        return {};
    return DataFolderLock::heldElsewhere(older) ? older : std::string();
}

DataFolder::Location DataFolder::locate(const std::string& option, const Environment& env) {
    // A folder the player names is used as it is; only the user's data folder takes over an older
    // saved game. Named, the older or the new folder of a move cut short is not used either.
    Location location;
    if (!option.empty() || (env.vantrelDataDir && !env.vantrelDataDir->empty())) {
        location.folder = chosen(option, env);
        if ((location.cutShort = cutShort(option, env))) location.folder.clear();
        return location;
    }
    const std::string folder = standard(env);
    if (folder.empty()) {
        platform::log("[Save] no user data folder: neither XDG_DATA_HOME nor HOME is set");
        return location;
    }
    return moveFromPrevious(previous(env), folder);
}

} // namespace vantrel
