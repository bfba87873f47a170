#include "services/save/DataFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The folders whose locks this process holds, by device and inode.
std::vector<std::pair<dev_t, ino_t>>& heldFolders() {
    static std::vector<std::pair<dev_t, ino_t>> folders;
    return folders;
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    if (folder.empty()) return;
    // The folder or its lock file may go on the way (the older folder's clean-up after a move
    // removes both): then the lock is taken again, on what is there by then.
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt)
        if (attemptLock(folder)) return;
    // Lost to others at every attempt: taken as in use, never played unguarded.
    myState = State::InUse;
}

bool DataFolderLock::attemptLock(const std::string& folder) {
    std::error_code ec;
    // The folders made here, from the one nearest the root: a refused start takes them away again.
    std::vector<std::string> missing;
    for (fs::path at = fs::path(folder); !at.empty() && !fs::exists(fs::symlink_status(at, ec));
         at = at.parent_path()) {
        missing.insert(missing.begin(), at.string());
        if (at == at.parent_path()) break;
    }
    if (seams().make) seams().make(folder, ec);
    else fs::create_directories(folder, ec);
    // A folder on the way went while the folders were made (the older folder's clean-up).
    if (ec.value() == ENOENT) return false;
    if (ec) {
        refuse(folder, "the folder cannot be made: " + ec.message());
        return true;
    }
    for (const std::string& made : missing)
        if (std::ranges::find(myMadeFolders, made) == myMadeFolders.end()) myMadeFolders.push_back(made);
    const std::string file = (fs::path(folder) / FILE_NAME).string();
    // Opened for writing (nothing is written): on a network file system (NFS) an exclusive flock needs
    // a file open for writing. Where writing is refused (a file only its owner may write, a read-only
    // file system), reading is enough for a local lock, so a folder that takes no new file still
    // locks once the file is there. Never through a link (one could make a file anywhere); something
    // else in its place (a FIFO) does not hold the opening up. Made exclusively, so that it is known
    // whether it was made here.
    const auto openAs = [&](int flags) {
        flags |= O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        return seams().open ? seams().open(file, flags) : ::open(file.c_str(), flags, 0644);
    };
    bool made = false;
    for (const int access : {O_RDWR, O_RDONLY}) {
        myFd = openAs(access | O_CREAT | O_EXCL);
        made = myFd >= 0;
        if (myFd < 0 && errno == EEXIST) myFd = openAs(access);
        if (myFd >= 0 || (errno != EACCES && errno != EROFS)) break;
    }
    // The folder went between its making and the opening, or the file between two openings.
    if (myFd < 0 && errno == ENOENT) return false;
    if (myFd < 0) {
        refuse(folder, errno == ELOOP ? file + " is a symbolic link, which is not followed"
                                      : "cannot open " + file + ": " + std::strerror(errno));
        return true;
    }
    struct stat opened {};
    if (::fstat(myFd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        refuse(folder, file + " is not a plain file");
        return true;
    }
    const int locked = seams().lock ? seams().lock(myFd, LOCK_EX | LOCK_NB) : ::flock(myFd, LOCK_EX | LOCK_NB);
    if (locked != 0) {
        if (errno != EWOULDBLOCK) {
            refuse(folder, std::string("the file system refuses the lock: ") + std::strerror(errno));
            return true;
        }
        ::close(myFd);
        myFd = -1;
        myState = State::InUse;
        return true;
    }
    // The lock guards the folder only while the file locked is the one at the name: one removed or
    // replaced since its opening guards nothing (another start makes a new one), so it is let go and
    // the lock is taken again.
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        ::close(myFd);
        myFd = -1;
        return false;
    }
    myMadeFile = made ? file : std::string();
    struct stat held {};
    if (::stat(folder.c_str(), &held) != 0) {
        refuse(folder, std::strerror(errno));
        return true;
    }
    myDevice = held.st_dev;
    myInode = held.st_ino;
    heldFolders().emplace_back(myDevice, myInode);
    myState = State::Held;
    return true;
}

void DataFolderLock::removeWhatItMade() {
    // The file goes while it is held, so that a start that opened it meanwhile finds it in use, and
    // then, once it is let go, that it is no longer at the name (see the constructor).
    std::error_code ec;
    if (myState == State::Held && !myMadeFile.empty()) fs::remove(myMadeFile, ec);
    myMadeFile.clear();
    release();
    // Only folders left empty: anything another program put there meanwhile keeps its folder.
    for (auto it = myMadeFolders.rbegin(); it != myMadeFolders.rend(); ++it) ::rmdir(it->c_str());
    myMadeFolders.clear();
}

void DataFolderLock::release() {
    if (myState == State::Held) {
        auto& held = heldFolders();
        if (auto it = std::ranges::find(held, std::pair{myDevice, myInode}); it != held.end()) held.erase(it);
    }
    if (myFd >= 0) ::close(myFd);
    myFd = -1;
    if (myState == State::Held) myState = State::None;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::refuse(const std::string& folder, const std::string& why) {
    if (myFd >= 0) ::close(myFd);
    myFd = -1;
    myState = State::Refused;
    myReason = why;
    platform::log("[Save] the data folder " + folder + " cannot be locked (" + why +
                  "), so another copy of the game could use it at the same time");
}

bool DataFolderLock::heldFor(const std::string& folder) {
    struct stat named {};
    if (folder.empty() || ::stat(folder.c_str(), &named) != 0) return false;
    return std::ranges::find(heldFolders(), std::pair{named.st_dev, named.st_ino}) != heldFolders().end();
}

bool DataFolderLock::heldElsewhere(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string file = (fs::path(folder) / FILE_NAME).string();
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    const bool held = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

DataFolderLock::Seams& DataFolderLock::seams() {
    static Seams seams;
    return seams;
}

} // namespace vantrel
