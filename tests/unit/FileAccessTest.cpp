/*
 * Checks how media addresses become file paths, and how files are then described, loaded and read.
 * Each test gets a temporary folder with a media root and a sibling folder outside it, and sets
 * the root that the whole process shares. MediaRoot::resolve judges the address, and the File and
 * FileLoader tests hold those classes to the same verdicts. Loads report through callbacks once
 * the fake host advances, whereas a read answers at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/File.h"
#include "platform/FileLoader.h"
#include "platform/MediaRoot.h"
#include "platform/fake/FakeHost.h"
#include "support/EachRow.h"

using namespace vantrel::platform;
namespace fs = std::filesystem;

namespace {

// A media root in a fresh temporary folder, with a sibling folder outside it; the previous root
// comes back afterwards.
struct MediaFolder : ::testing::Test {
    fs::path base, root, outside;
    std::string previousRoot;

    // The current root is saved before anything else, since the new one replaces it for the whole
    // process and TearDown has to put it back.
    void SetUp() override {
        previousRoot = MediaRoot::get();
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable string that ends in them.
        std::string templ = (fs::temp_directory_path() / "vantrel-files-XXXXXX").string();
        base = fs::path(mkdtemp(templ.data()));
        root = base / "app";
        outside = base / "elsewhere";
        fs::create_directories(root / "media" / "graphics");
        fs::create_directories(outside);
        write(root / "media" / "graphics" / "a b.png", "pic");
        write(root / "media" / "data.json", "{}");
        write(outside / "secret.txt", "secret");
        // Two ways out of the root by link, one through a folder and one straight to a file. Both
        // lead to the same secret.txt, so a test can tell a followed link from a path that climbs
        // out in its text.
        fs::create_symlink(outside, root / "media" / "escape");
        fs::create_symlink(outside / "secret.txt", root / "media" / "secret-link.txt");
        MediaRoot::set(root.string());
    }
    void TearDown() override {
        MediaRoot::set(previousRoot);
        // Removing the tree deletes the links themselves, not what they point to.
        fs::remove_all(base);
    }
    // The stream is a temporary, so the file is closed and its text written out by the end of the
    // statement.
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Expected paths are made canonical because the temporary folder may itself lie behind a link,
    // while resolved paths have their links followed.
    std::string canonical(const fs::path& p) const { return fs::weakly_canonical(p).string(); }
};

// An address and what it resolves to: the path, or why it is refused.
struct Case {
    std::string address;
    bool ok;
    // Read as a path when ok is true and as the refusal's exact text when it is false.
    std::string expectedPathOrReason;
};

void expectResolutions(const std::vector<Case>& cases) {
    vantrel::testing::eachRow(cases, [](const Case& c) {
        SCOPED_TRACE(c.address);
        MediaRoot::Resolution r = MediaRoot::resolve(c.address);
        EXPECT_EQ(r.ok, c.ok);
        // Picks the field that counts for this case, so the message is compared on a refusal and
        // the path on a success.
        EXPECT_EQ(c.ok ? r.path : r.error, c.expectedPathOrReason);
    });
}

} // namespace

TEST_F(MediaFolder, AddressesResolveUnderTheRootOnly) {
    const std::string inside = canonical(root / "media" / "graphics" / "a b.png");
    // Escapes are decoded before the path is judged: "%2e%2e/%2e%2e" after media becomes "../..",
    // which steps out of media and then above the root, and "%00" becomes a NUL. Backslashes count
    // as separators, the scheme is matched in either case, and the query after "?" is dropped. A
    // file address that names a host is refused whatever its path.
    const std::vector<Case> cases = {
        {"./media/graphics/a b.png", true, inside},
        {"media/graphics/a b.png", true, inside},
        {"media\\graphics\\a b.png", true, inside},
        {"app:/media/graphics/a%20b.png", true, inside},
        {"app:/media/graphics/a%20b.png?v=2", true, inside},
        {"file://" + (root / "media/graphics/a%20b.png").string(), true, inside},
        {(root / "media/graphics/a b.png").string(), true, inside},
        {"media/graphics/../graphics/a b.png", true, inside},
        {"../elsewhere/secret.txt", false, "the path leaves the media root"},
        {"media/../../elsewhere/secret.txt", false, "the path leaves the media root"},
        {"app:/../elsewhere/secret.txt", false, "the path leaves the media root"},
        {"app:/media/%2e%2e/%2e%2e/elsewhere/secret.txt", false, "the path leaves the media root"},
        {"..\\elsewhere\\secret.txt", false, "the path leaves the media root"},
        {(outside / "secret.txt").string(), false, "the path leaves the media root"},
        {"file://" + (outside / "secret.txt").string(), false, "the path leaves the media root"},
        {"file://server/share/x.png", false, "files on other hosts are not read"},
        {"media/escape/secret.txt", true, canonical(outside / "secret.txt")},
        {"media/secret-link.txt", true, canonical(outside / "secret.txt")},
        {"http://example.invalid/a.png", false, "network addresses are not read"},
        {"HTTPS://example.invalid/a.png", false, "network addresses are not read"},
        {"ftp://example.invalid/a.png", false, "network addresses are not read"},
        {"data:text/plain,hi", false, "unsupported address scheme 'data:'"},
        {"app:/media/a%00.png", false, "the name holds a NUL character"},
        {"", false, "the name is empty"},
    };
    expectResolutions(cases);
}

// Links inside the root are followed wherever they lead: the media and fonts folders themselves
// (links to a build's folders), a link inside them to a folder or a file beside them, another link of
// the root. What the address's own text says is still judged: ".." past the root, or back out of a
// step that is a link (the kernel would climb out of the folder the link leads to), and absolute paths
// that do not begin with the root are refused.
TEST_F(MediaFolder, LinksInsideTheRootAreFollowedAndNoTextClimbsOutOfThem) {
    // The real folders live in build, and linked, which becomes the root, holds nothing but links
    // to them. So the first step of any path below this root is a link.
    const fs::path build = base / "build", linked = base / "linked";
    fs::create_directories(build / "media" / "graphics");
    fs::create_directories(build / "fonts");
    fs::create_directories(linked);
    fs::create_directories(outside / "sub");
    write(build / "media" / "graphics" / "a b.png", "pic");
    write(build / "fonts" / "Arial2.xml", "<font/>");
    write(build / "CMakeCache.txt", "beside the media");
    fs::create_symlink(build / "CMakeCache.txt", build / "media" / "beside.txt");
    fs::create_directory_symlink(outside, build / "media" / "escape");
    fs::create_directory_symlink(build / "media", linked / "media");
    fs::create_directory_symlink(build / "fonts", linked / "fonts");
    // This link leads to the build folder itself, so files beside media and fonts can be reached
    // through it.
    fs::create_directory_symlink(build, linked / "other");
    // Replaces the root set by SetUp. TearDown needs no change, as it restores the one saved
    // before both.
    MediaRoot::set(linked.string());

    const std::string picture = canonical(build / "media" / "graphics" / "a b.png");
    const std::string secret = canonical(outside / "secret.txt"), cache = canonical(build / "CMakeCache.txt");
    const std::string leaves = "the path leaves the media root";
    const std::string climbs = "the path climbs out of a linked folder with '..'";
    // A ".." may cancel a real folder but not a link. In "media/escape/sub/../secret.txt" it
    // cancels sub and the path holds; in "media/graphics/../../x" the first cancels graphics and
    // the second would step out of the link media, so it climbs.
    // "other/../../build/CMakeCache.txt" is refused at its first "..", before the second could
    // pass the root, which is why the reason is not the leaving one. The encoded address also used
    // in the previous test gets another reason here, because media was a plain folder there.
    const std::vector<Case> cases = {
        {"./media/graphics/a b.png", true, picture},
        {"app:/media/graphics/a%20b.png", true, picture},
        {(linked / "media/graphics/a b.png").string(), true, picture},
        {"fonts/Arial2.xml", true, canonical(build / "fonts" / "Arial2.xml")},
        {"media/beside.txt", true, cache},
        {"media/escape/secret.txt", true, secret},
        {"other/CMakeCache.txt", true, cache},
        {"media/graphics/../graphics/a b.png", true, picture},
        {"media/escape/sub/../secret.txt", true, secret},
        {"media/graphics/../../x", false, climbs},
        {"media/../../build/CMakeCache.txt", false, climbs},
        {"media/escape/../graphics/a b.png", false, climbs},
        {"media/escape/../build/CMakeCache.txt", false, climbs},
        {"fonts/../media/graphics/a b.png", false, climbs},
        {"app:/media/%2e%2e/%2e%2e/elsewhere/secret.txt", false, climbs},
        {(linked / "media/escape/../beside.txt").string(), false, climbs},
        {"../build/CMakeCache.txt", false, leaves},
        {"../build/media/graphics/a b.png", false, leaves},
        {"other/../../build/CMakeCache.txt", false, climbs},
        {(build / "media/graphics/a b.png").string(), false, leaves},
        {(build / "CMakeCache.txt").string(), false, leaves},
        {(outside / "secret.txt").string(), false, leaves},
        {(linked / ".." / "build/CMakeCache.txt").string(), false, leaves},
    };
    expectResolutions(cases);
}

TEST_F(MediaFolder, FileReferencesGiveApplicationAddresses) {
    File app = File::applicationDirectory();
    File pic = app.resolvePath("./media/graphics/a b.png");
    EXPECT_TRUE(pic.exists());
    EXPECT_FALSE(pic.isDirectory());
    EXPECT_EQ(pic.name(), "a b.png");
    EXPECT_EQ(pic.url(), "app:/media/graphics/a%20b.png");
    // The address a File gives must lead back to the same file, with its space encoded on the way
    // out and decoded on the way in.
    EXPECT_EQ(MediaRoot::resolve(pic.url()).path, canonical(pic.nativePath()));

    // A File may point outside the root and see that the target exists. It then gives a file
    // address instead of an application one, and resolving that address is refused.
    File far = app.resolvePath("../elsewhere/secret.txt");
    EXPECT_TRUE(far.exists());
    EXPECT_EQ(far.url().rfind("file://", 0), 0u);
    EXPECT_FALSE(MediaRoot::resolve(far.url()).ok);

    EXPECT_FALSE(app.resolvePath("media/nothing.png").exists());
    // No such file was created, so the answer comes from the leading dot of the name.
    EXPECT_TRUE(File(root.string()).resolvePath(".hidden").isHidden());

    std::vector<std::string> names;
    for (const File& f : app.resolvePath("media").getDirectoryListing()) names.push_back(f.name());
    // The order is part of the check: entries come sorted by name, links are listed like other
    // entries, and the contents of subfolders are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"data.json", "escape", "graphics", "secret-link.txt"}));
}

TEST_F(MediaFolder, LoadsCompleteOnTheMainLoopNeverInsideTheCall) {
    // Supplies the main loop that delivers the results; they wait until it is advanced.
    FakeHost host;
    std::vector<std::string> events;
    FileLoader::load(
        "./media/data.json",
        [&](std::shared_ptr<FileLoader::Bytes> bytes) {
            events.push_back("complete " + std::string(bytes->begin(), bytes->end()));
        },
        [&](const std::string& message) { events.push_back("error " + message); },
        [&](uint64_t loaded, uint64_t total) {
            events.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
        });
    FileLoader::load(
        "../elsewhere/secret.txt", [&](std::shared_ptr<FileLoader::Bytes>) { events.push_back("complete secret"); },
        [&](const std::string& message) { events.push_back("error " + message); });
    FileLoader::load(
        "media/missing.png", [&](std::shared_ptr<FileLoader::Bytes>) { events.push_back("complete missing"); },
        [&](const std::string& message) { events.push_back("error " + message); });
    FileLoader::load(
        "media/graphics", [&](std::shared_ptr<FileLoader::Bytes>) { events.push_back("complete folder"); },
        [&](const std::string& message) { events.push_back("error " + message); });
    // Cancelled before the loop runs, so neither of its callbacks may add a line to the events.
    auto cancelled = FileLoader::load(
        "media/data.json", [&](std::shared_ptr<FileLoader::Bytes>) { events.push_back("complete cancelled"); },
        [&](const std::string& message) { events.push_back("error cancelled"); });
    FileLoader::cancel(cancelled);
    // Even the loads that are bound to fail have reported nothing yet, so a caller can finish its
    // own setup before a callback arrives.
    EXPECT_TRUE(events.empty());

    host.advance(0);
    // Results come in the order of the load calls, with progress ahead of completion. The count is
    // 2/2 because data.json holds the two bytes "{}". Errors quote the address as it was passed
    // in, not the resolved path.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "progress 2/2",
                          "complete {}",
                          "error Cannot read '../elsewhere/secret.txt': the path leaves the media root",
                          "error Cannot read 'media/missing.png': file not found",
                          "error Cannot read 'media/graphics': it is a folder",
                      }));
}

// read() refuses by the media root's rule: the address resolves under the root, to a plain file that
// opens and is not too large.
TEST_F(MediaFolder, AReadRefusesWhatTheRuleRefuses) {
    std::ofstream(root / "media" / "big.bin").close();
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(root / "media" / "big.bin", FileLoader::MAX_FILE_SIZE + 1); // sparse: nothing is written
    // The link is followed to a device, which exists and is not a folder but still is no plain
    // file.
    fs::create_symlink("/dev/null", root / "media" / "null");
    struct Row {
        std::string address, reason; // no reason: readable
    };
    const std::vector<Row> rows = {
        {"./media/data.json", ""},
        {"media/secret-link.txt", ""},
        {"../elsewhere/secret.txt", "the path leaves the media root"},
        {"media/missing.png", "file not found"},
        {"media/graphics", "it is a folder"},
        {"media/null", "not a plain file"},
        {"media/big.bin", "the file is too large"},
    };
    vantrel::testing::eachRow(rows, [](const Row& row) {
        SCOPED_TRACE(row.address);
        // An empty reason stands for success, where the message must stay empty too; otherwise the
        // reason follows the quoted address.
        const std::string expected = row.reason.empty() ? "" : "Cannot read '" + row.address + "': " + row.reason;
        std::string read;
        // The result is null exactly when a reason is expected, so a refusal cannot pass for an
        // empty file.
        EXPECT_EQ(FileLoader::read(row.address, &read) != nullptr, row.reason.empty());
        EXPECT_EQ(read, expected);
    });
}

TEST_F(MediaFolder, AFailingProgressListenerStillLetsTheReadComplete) {
    FakeHost host;
    bool completed = false;
    // The progress listener throws on its first call, which comes before completion. The exception
    // must neither leave advance() nor cost the caller the loaded bytes.
    FileLoader::load(
        "media/data.json", [&](std::shared_ptr<FileLoader::Bytes>) { completed = true; },
        [](const std::string&) {}, [](uint64_t, uint64_t) { throw std::runtime_error("listener failed"); });
    host.advance(0);
    EXPECT_TRUE(completed);
}
