#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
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
