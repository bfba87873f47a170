#pragma once
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/types.h>

namespace vantrel {

// One copy of the game per data folder: an exclusive lock (flock) on a file of its own in the
// folder, FILE_NAME (made empty when missing, never written to; removed only by the start that made
// it, when it ends refused, and by the older folder's clean-up after a move), taken before anything
// of the folder is touched (an older saved game's move, the clean-up of unfinished copies, the
// opening) and held until the run ends. A second copy on the same folder, by whatever path it names
// it (a link, another process-id namespace), finds it in use and must touch nothing.
//
// The lock file is opened for writing where it may be (a network file system locks only such a
// file), else for reading. Where the lock cannot be had for another reason (no folder can be made
// there, the lock file cannot be made or is not a plain file, the file system refuses locks), that
// is logged and the game goes on without it, as it did before there was a lock. The lock file is
// never reached through a link.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "vantrel.lock";

    // None: no folder was given (nothing is locked nor said).
    enum class State { Held, InUse, Refused, None };

    // Makes the folder when missing and takes its lock, without waiting for it. The lock is of the
    // file at the lock file's name when it is taken: where that file is removed or replaced on the
    // way (or the folder removed), the lock is taken again, and a lock lost at every attempt is in
    // use.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return myState; }
    // Why the lock was refused; empty otherwise.
    const std::string& reason() const { return myReason; }

    // Whether this process holds the lock of the folder, however the folder is named: then every
    // file another copy of the game left in it is from a run that has ended.
    static bool heldFor(const std::string& folder);
    // Whether another copy of the game holds the folder's lock, looked at without making anything
    // (no folder, no lock file): for a start that may be refused before it takes any lock. False
    // where it cannot be told (no lock file there, a file system that refuses the look).
    static bool heldElsewhere(const std::string& folder);

    // For a start that ends refused, which leaves the files as it found them: removes the lock file
    // and the folders the lock made (a folder only while empty), and lets the lock go.
    void removeWhatItMade();

    // Where a test steps in; none is set in the game. `lock`, in place of flock, gives its result
    // (with errno set on failure); `open`, in place of open(2) of the lock file (its path and flags),
    // gives the descriptor, or -1 with errno set; `make`, in place of making the folder and the
    // folders on its way, sets the error it meets.
    struct Seams {
        std::function<int(int fd, int operation)> lock;
        std::function<int(const std::string& path, int flags)> open;
        std::function<void(const std::string& folder, std::error_code& error)> make;
    };
    static Seams& seams();

private:
    static constexpr int MAX_ATTEMPTS = 100;
    // One attempt: false when the folder or the lock file went on the way, to be tried again.
    bool attemptLock(const std::string& folder);
    void release();
    void refuse(const std::string& folder, const std::string& why);

    State myState = State::None;
    std::string myReason;
    int myFd = -1;
    // What this lock made: the folders (the outermost first) and the lock file.
    std::vector<std::string> myMadeFolders;
    std::string myMadeFile;
    // The folder held, by its device and inode.
    dev_t myDevice = 0;
    ino_t myInode = 0;
};

} // namespace vantrel
