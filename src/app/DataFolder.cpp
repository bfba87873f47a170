#include "app/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/Printable.h"
#include "services/save/DataFolderLock.h"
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

// Moves the saved game from the previous place to `folder` when only the previous place has one;
// says where the saved game is afterwards. The previous folder is locked for the move, as another
// copy of the game may play there (an earlier version, or one given that folder by --data-dir).
DataFolder::Location moveFromPrevious(const std::string& previous, const std::string& folder) {
    std::error_code ec;
    const fs::path from = fs::path(previous) / SaveDatabase::FILE_NAME;
    const fs::path to = fs::path(folder) / SaveDatabase::FILE_NAME;
    DataFolder::Location location;
    location.folder = folder;
    if (previous.empty() || fs::exists(fs::symlink_status(to, ec))) return location;
    // A saved game that is a link is not followed (the save code opens no file that is a link):
    // moved over, it would be refused at every start.
    if (fs::is_symlink(fs::symlink_status(from, ec))) {
        platform::log("[Save] the saved game at " + from.string() +
                      " is a symbolic link, which is not followed; it is left where it is");
        return location;
    }
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return location;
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
    SaveDatabase::Move move = SaveDatabase::Move::Undone;
    fs::create_directories(folder, ec);
    if (ec) error = ec.message();
    else move = SaveDatabase::moveFiles(from.string(), to.string(), error);
    if (move == SaveDatabase::Move::Split) {
        // Its journal or index is at the new place, the file at the old one: opened at either, the
        // file would go on without them.
        platform::log("[Save] the saved game in " + previous + " could not be moved to " + folder + " (" + error +
                      "), so it is used at neither place and this run is not saved");
        location.folder.clear();
        return location;
    }
    if (move == SaveDatabase::Move::Undone) {
        platform::log("[Save] the saved game in " + previous + " could not be moved to " + folder + " (" + error +
                      "); it is used where it is");
        // Played there, under that folder's lock for the whole run.
        location.folder = previous;
        location.previousLock = std::move(lock);
        return location;
    }
    platform::log("[Save] moved the saved game from " + from.string() + " to " + to.string());
    // The old folders go when nothing else is left in them (remove refuses a folder that is not
    // empty), the lock file with them: removed while it is held, so that a copy that opened it
    // before finds it in use.
    bool onlyTheLock = lock->state() == DataFolderLock::State::Held;
    for (fs::directory_iterator it(previous, ec), end; onlyTheLock && !ec && it != end; it.increment(ec))
        onlyTheLock = it->path().filename() == DataFolderLock::FILE_NAME;
    if (onlyTheLock && !ec) fs::remove(fs::path(previous) / DataFolderLock::FILE_NAME, ec);
    lock.reset();
    fs::remove(previous, ec);
    fs::remove(fs::path(previous).parent_path(), ec);
    return location;
}

} // namespace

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
        if (!fs::is_symlink(entry) || fs::exists(fs::status(walked, ec))) continue;
        const std::string link = walked == path ? "is a symbolic link"
                                                : "a part of it, " + platform::printable(walked.string()) +
                                                      ", is a symbolic link";
        error = link + " to " + platform::printable(fs::read_symlink(walked, ec).string()) + ", which does not exist";
        return false;
    }
    return true;
}

std::string DataFolder::chosen(const std::string& option, const Environment& env) {
    if (!option.empty()) return option;
    if (env.vantrelDataDir && !env.vantrelDataDir->empty()) return *env.vantrelDataDir;
    return standard(env);
}

DataFolder::Location DataFolder::locate(const std::string& option, const Environment& env) {
    // A folder the player names is used as it is; only the user's data folder takes over an older
    // saved game.
    Location location;
    if (!option.empty() || (env.vantrelDataDir && !env.vantrelDataDir->empty())) {
        location.folder = chosen(option, env);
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
