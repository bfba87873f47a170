#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "services/save/DataFolderLock.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"

using namespace vantrel;
using vantrel::testing::eachRow;
using vantrel::testing::LogCapture;
namespace fs = std::filesystem;

namespace {

// A fresh folder of this test process, removed with everything in it.
struct Scratch {
    fs::path path;
    explicit Scratch(const std::string& name)
        : path(fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The lock file's kind, size and time of change.
std::string lockFileState(const fs::path& folder) {
    struct stat entry {};
    if (::lstat((folder / DataFolderLock::FILE_NAME).c_str(), &entry) != 0) return "nothing";
    return std::to_string(entry.st_mode) + " " + std::to_string(entry.st_size) + " " +
           std::to_string(entry.st_mtim.tv_sec) + "." + std::to_string(entry.st_mtim.tv_nsec);
}

} // namespace

// The first lock of a folder (made where missing) holds it until it is let go; another lock of the
// folder, by its name or through a link to it, finds it in use and changes nothing. Once let go, it
// can be taken again. The lock file stays, empty.
TEST(DataFolderLock, OneLockAFolderByWhateverPathItIsNamed) {
    Scratch scratch("vantrel-lock");
    const fs::path folder = scratch.path / "made/on/the/way", link = scratch.path / "link";
    fs::create_directories(folder.parent_path());
    fs::create_directory_symlink(folder, link);
    LogCapture log;
    {
        const DataFolderLock first(folder.string());
        ASSERT_EQ(first.state(), DataFolderLock::State::Held) << first.reason();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(DataFolderLock::heldFor(folder.string()));
        EXPECT_TRUE(DataFolderLock::heldFor(link.string()));
        EXPECT_FALSE(DataFolderLock::heldFor(scratch.path.string()));
        const std::string before = lockFileState(folder);
        eachRow({folder.string(), link.string()}, [&](const std::string& named) {
            SCOPED_TRACE(named);
            const DataFolderLock second(named);
            EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
            EXPECT_EQ(second.reason(), "");
            EXPECT_EQ(lockFileState(folder), before);
        });
        EXPECT_TRUE(DataFolderLock::heldFor(folder.string())) << "still held by the first";
    }
    EXPECT_FALSE(DataFolderLock::heldFor(folder.string()));
    const DataFolderLock again(link.string());
    EXPECT_EQ(again.state(), DataFolderLock::State::Held);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / DataFolderLock::FILE_NAME)));
    EXPECT_EQ(fs::file_size(folder / DataFolderLock::FILE_NAME), 0u);
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(DataFolderLock("").state(), DataFolderLock::State::None);
}

// Where the lock cannot be had for another reason than another copy holding it, that is said in
// one line, nothing is made through a link, and the game goes on without the lock: the folder is
// not taken as held.
TEST(DataFolderLock, WhereTheLockCannotBeHadItIsSaidOnceAndTheGameGoesOn) {
    Scratch scratch("vantrel-lock-refused");
    struct Row {
        std::string name;
        std::function<void(const fs::path& folder)> prepare;
        std::string reason; // the start of the reason given
    };
    const fs::path elsewhere = scratch.path / "elsewhere";
    const Row rows[] = {
        {"a file system that refuses locks", [](const fs::path&) {
             DataFolderLock::seams().lock = [](int, int) {
                 errno = ENOLCK;
                 return -1;
             };
         },
         "the file system refuses the lock: No locks available"},
        {"a link in the lock file's place",
         [&](const fs::path& folder) { fs::create_symlink(elsewhere / "made-there", folder / DataFolderLock::FILE_NAME); },
         "is a symbolic link, which is not followed"},
        {"a folder in the lock file's place",
         [](const fs::path& folder) { fs::create_directory(folder / DataFolderLock::FILE_NAME); }, "cannot open "},
        {"a FIFO in the lock file's place",
         [](const fs::path& folder) { ASSERT_EQ(mkfifo((folder / DataFolderLock::FILE_NAME).c_str(), 0644), 0); },
         "is not a plain file"},
        {"a file where the folder would be",
         [](const fs::path& folder) {
             fs::remove(folder);
             std::ofstream(folder) << "a file";
         },
         "the folder cannot be made: "},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        const fs::path folder = scratch.path / "data";
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
        fs::create_directories(folder);
        fs::create_directories(elsewhere);
        struct Cleared {
            ~Cleared() { DataFolderLock::seams() = {}; }
        } cleared;
        row.prepare(folder);
        LogCapture log;
        const DataFolderLock lock(folder.string());
        EXPECT_EQ(lock.state(), DataFolderLock::State::Refused);
        EXPECT_NE(lock.reason().find(row.reason), std::string::npos) << lock.reason();
        EXPECT_FALSE(DataFolderLock::heldFor(folder.string()));
        EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] the data folder " + folder.string() + " cannot be locked (" +
                                                      lock.reason() +
                                                      "), so another copy of the game could use it at the same time"});
        EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing made through the link";
    });
}

// The lock file is opened for writing, as a network file system (NFS) locks only a file open for
// writing; where writing is refused (a file only its owner may write, a read-only file system), it
// is opened for reading, and a local file system still locks it. Nothing is written either way.
TEST(DataFolderLock, TheLockFileIsOpenedForWritingWhereItMayBe) {
    Scratch scratch("vantrel-lock-access");
    struct Row {
        std::string name;
        int refusedWrite; // the error an opening for writing meets, 0 for none
        int access;       // how the file is open when it is locked
    };
    const Row rows[] = {
        {"a folder that takes writes", 0, O_RDWR},
        {"a lock file only its owner may write", EACCES, O_RDONLY},
        {"a read-only file system", EROFS, O_RDONLY},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        struct Cleared {
            ~Cleared() { DataFolderLock::seams() = {}; }
        } cleared;
        const fs::path folder = scratch.path / "data";
        fs::remove_all(folder);
        if (row.refusedWrite != 0)
            DataFolderLock::seams().open = [&](const std::string& path, int flags) {
                if ((flags & O_ACCMODE) != O_RDONLY) {
                    errno = row.refusedWrite;
                    return -1;
                }
                return ::open(path.c_str(), flags, 0644);
            };
        int locked = -1;
        DataFolderLock::seams().lock = [&](int fd, int operation) {
            locked = ::fcntl(fd, F_GETFL) & O_ACCMODE;
            return ::flock(fd, operation);
        };
        LogCapture log;
        const DataFolderLock lock(folder.string());
        EXPECT_EQ(lock.state(), DataFolderLock::State::Held) << lock.reason();
        EXPECT_EQ(locked, row.access);
        EXPECT_EQ(fs::file_size(folder / DataFolderLock::FILE_NAME), 0u);
        EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    });
}

// The lock taken is the lock of the file at the lock file's name. Where that file is removed (the
// older folder's clean-up after a move removes it, and its folder) or replaced between the lock
// file's opening and its lock, the lock of the file opened would guard nothing: another start
// makes a fresh lock file and plays as well. So the lock is taken again on the file now there, and
// a folder that vanished on the way (before the opening, or while the folders were made) is made
// again; the folder is never played unguarded.
TEST(DataFolderLock, ALockFileRemovedOrReplacedOnTheWayIsLockedAgain) {
    Scratch scratch("vantrel-lock-replaced");
    const fs::path folder = scratch.path / "data", file = folder / DataFolderLock::FILE_NAME;
    // Another copy's lock of the file at the name, held for the row.
    int theirs = -1;
    const auto holdTheFileThere = [&] {
        theirs = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(theirs, 0);
        ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
    };
    struct Row {
        std::string name;
        // Done once, between the opening and the lock (lock), or before the opening (open).
        std::function<void()> beforeLock, beforeOpen;
        DataFolderLock::State state;
        // The folders' making meets a folder on the way removed meanwhile, once.
        bool madeWhileRemoved = false;
    };
    const Row rows[] = {
        {"removed and made again, and another copy holds the new one",
         [&] {
             fs::remove(file);
             std::ofstream(file).close();
             holdTheFileThere();
         },
         {}, DataFolderLock::State::InUse},
        {"removed and made again", [&] {
             fs::remove(file);
             std::ofstream(file).close();
         },
         {}, DataFolderLock::State::Held},
        {"removed with its folder", [&] { fs::remove_all(folder); }, {}, DataFolderLock::State::Held},
        {"its folder removed before the opening", {}, [&] { fs::remove_all(folder); }, DataFolderLock::State::Held},
        {"a folder on its way removed while the folders are made", {}, {}, DataFolderLock::State::Held, true},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file).close();
        struct Cleared {
            int& fd;
            ~Cleared() {
                DataFolderLock::seams() = {};
                if (fd >= 0) ::close(fd);
                fd = -1;
            }
        } cleared{theirs};
        bool locked = false, opened = false;
        DataFolderLock::seams().lock = [&](int fd, int operation) {
            if (!std::exchange(locked, true) && row.beforeLock) row.beforeLock();
            return ::flock(fd, operation);
        };
        DataFolderLock::seams().open = [&](const std::string& path, int flags) {
            if (!std::exchange(opened, true) && row.beforeOpen) row.beforeOpen();
            return ::open(path.c_str(), flags, 0644);
        };
        bool made = false;
        DataFolderLock::seams().make = [&](const std::string& path, std::error_code& error) {
            if (!std::exchange(made, true) && row.madeWhileRemoved) {
                fs::remove_all(folder);
                error = std::make_error_code(std::errc::no_such_file_or_directory);
                return;
            }
            fs::create_directories(path, error);
        };
        LogCapture log;
        const DataFolderLock lock(folder.string());
        EXPECT_EQ(lock.state(), row.state) << lock.reason();
        EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
        EXPECT_EQ(DataFolderLock::heldFor(folder.string()), row.state == DataFolderLock::State::Held);
        if (row.state != DataFolderLock::State::Held) return;
        // The file at the name is the one held: no other lock of it can be had.
        const int other = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0) << "no lock file at its name";
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the file at the name is not the one locked";
        ::close(other);
    });
}

// A start that ends refused leaves the files as it found them: its lock takes away the lock file and
// the folders it made, and only those (a folder something else was put in meanwhile stays).
TEST(DataFolderLock, WhatALockMadeGoesWithARefusedStart) {
    Scratch scratch("vantrel-lock-made");
    const fs::path folder = scratch.path / "a/b/data";
    struct Row {
        std::string name;
        std::function<void()> prepare, meanwhile;
    };
    const Row rows[] = {
        {"nothing there", [] {}, [] {}},
        {"a folder without its lock file", [&] { fs::create_directories(folder); }, [] {}},
        {"a folder with its lock file",
         [&] {
             fs::create_directories(folder);
             std::ofstream(folder / DataFolderLock::FILE_NAME).close();
         },
         [] {}},
        {"a file put in a folder made meanwhile", [] {}, [&] { std::ofstream(scratch.path / "a/theirs") << "theirs"; }},
    };
    const auto entries = [&] {
        std::set<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.path)) paths.insert(entry.path().string());
        return paths;
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        fs::remove_all(scratch.path / "a");
        row.prepare();
        std::set<std::string> before = entries();
        DataFolderLock lock(folder.string());
        ASSERT_EQ(lock.state(), DataFolderLock::State::Held) << lock.reason();
        row.meanwhile();
        if (fs::exists(scratch.path / "a/theirs")) before.insert({(scratch.path / "a").string(), (scratch.path / "a/theirs").string()});
        lock.removeWhatItMade();
        EXPECT_FALSE(DataFolderLock::heldFor(folder.string()));
        EXPECT_EQ(entries(), before);
    });
}
