#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <iostream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>
#include <stb/stb_image.h>

#include "HeadlessGl.h"
#include "XvfbServer.h"
#include "app/TestButtonScene.h"
#include "app/TestQuadsScene.h"
#include "platform/FileLoader.h"
#include "platform/NativeDisplay.h"
#include "rooms/containment/CalibratorLayout.h"
#include "rooms/containment/CalibratorScreens.h"
#include "rooms/kit/TwoDigits.h"
#include "services/PuzzleAnswers.h"
#include "services/save/DataFolderLock.h"
#include "services/save/Save.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"
#include "screens/StartUpScreen.h"
#include "screens/hint/HintChain.h"
#include "support/EachRow.h"
#include "support/EndedProcess.h"
#include "support/HintStores.h"
#include "support/SavedGameWriter.h"

using vantrel::testing::eachRow;
using vantrel::testing::anEndedProcess;

namespace {

struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Picture() { stbi_image_free(px); }
    uint32_t at(int x, int y) const {
        const unsigned char* p = px + (size_t(y) * w + x) * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

// How far two colours lie apart: the largest difference of their red, green and blue.
int distance(uint32_t p, uint32_t q) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
    return d;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ProgramRun {
    int status = 0;     // the exit status (-1: ended by a signal)
    std::string output; // standard output and error together
};

// Runs a program binary; its saved game goes to a folder of this test process unless the arguments
// or the environment name one (the game takes one copy per folder, and other tests run at once). When it fails (and the failure is not expected), its output goes to the
// test's log. Given a time limit, a run still going after that many seconds is stopped (status 124).
ProgramRun runBinary(const std::string& binary, const std::string& args, const std::string& environment = "",
                     bool failureExpected = false, unsigned timeLimitSeconds = 0) {
    static int counter = 0;
    const std::string output = ::testing::TempDir() + "vantrel-program-output-" + std::to_string(::getpid()) + "-" +
                               std::to_string(counter++) + ".txt";
    const std::string limit = timeLimitSeconds ? "timeout -k 5 " + std::to_string(timeLimitSeconds) + " " : "";
    std::string cmd = environment + (environment.empty() ? "" : " ") + limit + binary + " " + args;
    if (args.find("--data-dir") == std::string::npos && environment.find("VANTREL_DATA_DIR") == std::string::npos)
        cmd += " --data-dir " + ::testing::TempDir() + "vantrel-program-data-" + std::to_string(::getpid());
    cmd += " > " + output + " 2>&1";
    ProgramRun run;
    const int status = std::system(cmd.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = readFile(output);
    if (run.status != 0 && !failureExpected)
        std::cerr << binary << " " << args << " exited with " << run.status << ":\n" << run.output << "\n";
    std::remove(output.c_str());
    return run;
}

int runProgram(const std::string& args, const std::string& environment = "") {
    return runBinary(VANTREL_BINARY, args, environment).status;
}

// Runs the program and returns what it printed and its exit status, whatever that is.
ProgramRun run(const std::string& args, const std::string& environment = "") {
    return runBinary(VANTREL_BINARY, args, environment, true);
}

// A fresh folder of this test process for one program run, with the "data" folder its saved game
// goes to.
std::filesystem::path freshRunDir(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

// The items a saved game carries, by name, sorted.
std::vector<std::string> carriedItems(const vantrel::SaveValue& game) {
    std::vector<std::string> carried;
    for (const vantrel::SaveValue& item : game.get("Inventory").elements())
        carried.push_back(item.at(0).asString().value_or(""));
    std::sort(carried.begin(), carried.end());
    return carried;
}

size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

bool load(const std::string& path, Picture& pic) {
    int n = 0;
    pic.px = stbi_load(path.c_str(), &pic.w, &pic.h, &n, 4);
    return pic.px != nullptr;
}

// Loads each picture of a list; false, with the path in the test's log, when one does not load.
bool loadAll(std::initializer_list<std::pair<std::string, Picture*>> pictures) {
    for (const auto& [path, pic] : pictures)
        if (!load(path, *pic)) {
            ADD_FAILURE() << "no picture at " << path;
            return false;
        }
    return true;
}

// How many pixels of a rectangle differ clearly between two screenshots of the same size.
int changedPixels(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) changed += distance(a.at(x, y), b.at(x, y)) > 24 ? 1 : 0;
    return changed;
}

// A point of a screenshot compared with the same point of a picture (a room's background): the same
// colour (nothing lies over it there) or clearly another.
struct Seen {
    const Picture& shot;
    const Picture& background;
    int x, y;
    bool same;
};
void expectSeen(std::initializer_list<Seen> points) {
    for (const Seen& s : points) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        const int d = distance(s.shot.at(s.x, s.y), s.background.at(s.x, s.y));
        if (s.same) {
            EXPECT_LT(d, 12);
        } else {
            EXPECT_GT(d, 12);
        }
    }
}

// The program installed in a folder of its own: the binary and a copy of the media (hard links,
// so nothing is copied), without the given files (paths under media/).
std::string installWithout(const std::filesystem::path& dir, const std::vector<std::string>& missing,
                           bool withMedia = true) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path binary = dir / "vantrel";
    std::error_code ec;
    fs::create_hard_link(VANTREL_BINARY, binary, ec);
    if (ec) fs::copy_file(VANTREL_BINARY, binary);
    if (withMedia) {
        fs::copy(VANTREL_MEDIA_DIR, dir / "media", fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) fs::copy(VANTREL_MEDIA_DIR, dir / "media", fs::copy_options::recursive);
        for (const auto& file : missing) EXPECT_TRUE(fs::remove(dir / "media" / file)) << file;
    }
    return binary.string();
}

// How many pixels of a screenshot of an 800 x 512 window differ from that window showing nothing
// but the fatal-error text, drawn here by a headless host of the same size.
int unlikeTheFatalText(const Picture& shot, const std::string& text) {
    auto host = vantrel::platform::testing::makeHeadlessHost(800, 512);
    vantrel::platform::NativeStage& stage = host->platform().stage();
    stage.displayList().addChild(
        vantrel::platform::NativeTextField::fatalError(text, stage.stageWidth(), stage.stageHeight()));
    host->runFrame();
    const auto frame = host->lastFrame();
    if (!frame || frame->width() != shot.w || frame->height() != shot.h) return shot.w * shot.h;
    int unlike = 0;
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) unlike += (frame->getPixel32(x, y) & 0xFFFFFF) != shot.at(x, y);
    return unlike;
}

// The mean difference per colour channel between a screenshot's right eighth and the menu background
// rolled down (its row 469 at the top), the background sampled at the screenshot's scale.
double rolledDownDifference(const Picture& shot, const Picture& bg, int scale) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < shot.h; ++y)
        for (int x = shot.w * 7 / 8; x < shot.w; ++x) {
            const uint32_t a = shot.at(x, y);
            const uint32_t b = bg.at(std::min(bg.w - 1, x * scale + scale / 2), std::min(bg.h - 1, y * scale + scale / 2 + 469));
            for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            count += 3;
        }
    return count ? sum / double(count) : 255;
}

// The five taps through the opening of a new game started at 19.5 s: its first page takes taps by 32 s
// and every page change takes a second.
std::string openingTaps() {
    std::string taps;
    for (int i = 0; i < 5; ++i) taps += std::to_string(32 + 2 * i) + " tap 400 300\n";
    return taps;
}

// Where the stage lies in a screenshot of the test scene with quads: the window pixels (x, y,
// width, height) its 800 x 512 points are drawn into. Outside them, the bars are black; inside,
// each quad lands at its place scaled into them (a point 2 pixels in from each corner has its
// colour, a point 2 pixels out from each side has not).
void expectStageDrawnInto(const Picture& pic, double vx, double vy, double vw, double vh) {
    using S = vantrel::TestQuadsScene;
    int barPixels = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (x < vx || x >= vx + vw || y < vy || y >= vy + vh) barPixels += pic.at(x, y) != 0x000000;
    EXPECT_EQ(barPixels, 0) << "pixels of the bars that are not black";
    const double sx = vw / 800, sy = vh / 512;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("quad " + std::to_string(i));
        const int left = int(std::ceil(vx + S::QUAD_X[i] * sx)), top = int(std::ceil(vy + S::QUAD_Y * sy));
        const int right = int(vx + (S::QUAD_X[i] + S::QUAD_SIZE) * sx) - 1;
        const int bottom = int(vy + (S::QUAD_Y + S::QUAD_SIZE) * sy) - 1;
        for (auto [x, y] : {std::pair{left + 2, top + 2}, {right - 2, top + 2}, {left + 2, bottom - 2}, {right - 2, bottom - 2}})
            EXPECT_EQ(pic.at(x, y), S::QUAD_COLORS[i]) << x << "," << y;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        for (auto [x, y] : {std::pair{left - 2, midY}, {right + 2, midY}, {midX, top - 2}, {midX, bottom + 2}})
            EXPECT_NE(pic.at(x, y), S::QUAD_COLORS[i]) << x << "," << y;
    }
}

// A run of the program in the background, its output going to a file; the test stops it and lets
// it go on with signals. `environment` is a prefix of the command, as for runBinary. A run still
// going after `timeLimitSeconds` is ended by its alarm; one the test leaves behind is killed.
class BackgroundRun {
public:
    BackgroundRun(const std::string& args, const std::string& environment, unsigned timeLimitSeconds = 180)
        : mOutput(::testing::TempDir() + "vantrel-background-" + std::to_string(::getpid()) + ".txt") {
        const std::string cmd = "exec " + environment + " " + VANTREL_BINARY + " " + args;
        mPid = fork();
        if (mPid == 0) {
            alarm(timeLimitSeconds);
            std::FILE* out = std::freopen(mOutput.c_str(), "w", stdout);
            if (!out || dup2(fileno(stdout), 2) < 0) _exit(127);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~BackgroundRun() {
        if (mPid <= 0) return;
        ::kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    pid_t pid() const { return mPid; }

    // Waits until the run holds an exclusive flock on the file (as /proc/locks lists it): true, or
    // false once the run has ended without.
    bool waitUntilItLocks(const std::string& file) {
        for (;;) {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mPid = -1;
                mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return false;
            }
            struct stat locked {};
            if (::stat(file.c_str(), &locked) == 0) {
                std::ifstream locks("/proc/locks");
                for (std::string line; std::getline(locks, line);) {
                    std::istringstream fields(line);
                    std::string id, type, advisory, mode, pid, where;
                    fields >> id >> type >> advisory >> mode >> pid >> where;
                    const std::string inode = where.substr(where.rfind(':') + 1);
                    if (type == "FLOCK" && mode == "WRITE" && pid == std::to_string(mPid) &&
                        inode == std::to_string(locked.st_ino))
                        return true;
                }
            }
            usleep(2000);
        }
    }

    // Waits for the end: its exit status (-1: ended by a signal) and output.
    ProgramRun finish() {
        if (mPid > 0) {
            int status = 0;
            waitpid(mPid, &status, 0);
            mPid = -1;
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        ProgramRun run{mStatus, readFile(mOutput)};
        std::remove(mOutput.c_str());
        return run;
    }

private:
    std::string mOutput;
    pid_t mPid = -1;
    int mStatus = -1;
};

// Everything of a folder, by path, the folder itself included: its kind, size, time of change and
// bytes (what a run could change of it).
std::map<std::string, std::string> folderState(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> state;
    const auto add = [&](const fs::path& path) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0) return;
        std::string what = std::to_string(entry.st_mode) + " " + std::to_string(entry.st_size) + " " +
                           std::to_string(entry.st_mtim.tv_sec) + "." + std::to_string(entry.st_mtim.tv_nsec);
        if (S_ISREG(entry.st_mode)) what += " " + readFile(path.string());
        state[path.string()] = what;
    };
    add(folder);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) add(it->path());
    return state;
}

} // namespace

// The stage is drawn into the viewport, rows 64 to 703 of a 1024-wide screen; the bars above and
// below it stay black.
TEST(Program, HeadlessScreenshotShowsViewportAndBars) {
    const std::string out = ::testing::TempDir() + "vantrel_1024.png";
    ASSERT_EQ(runProgram("--headless --screen 1024x768 --frames 3 --scene test-quads --screenshot " + out), 0);
    Picture pic;
    ASSERT_TRUE(load(out, pic));
    ASSERT_EQ(pic.w, 1024);
    ASSERT_EQ(pic.h, 768);
    expectStageDrawnInto(pic, 0, 64, 1024, 640);
}

TEST(Program, ScreenWithoutBarsIsAllStage) {
    const std::string out = ::testing::TempDir() + "vantrel_1136.png";
    // Only the last frame, which the screenshot reads, is drawn.
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 1136x640 --frames 3 --scene test-quads --screenshot " +
                         out),
              0);
    Picture pic;
    ASSERT_TRUE(load(out, pic));
    ASSERT_EQ(pic.w, 1136);
    ASSERT_EQ(pic.h, 640);
    expectStageDrawnInto(pic, 0, 0, 1136, 640);
}

// Bad input: each case its message and exit status. The ones refused before the game starts print
// one line, and they open no window: the video driver named here does not exist, so an attempt to
// open one would fail with SDL's message instead.
TEST(Program, BadInputIsRefusedWithOneClearLine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("vantrel-bad-input-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "big.txt") << std::string(5 * 1024 * 1024, '#');
    std::ofstream(dir / "noisy.txt") << "1 " << std::string(120, 'x') << "\x1b[2J\n";
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    // A link to a folder that is not there (a drive not mounted): refused, its target not made.
    const std::string dangling = (dir / "dangling").string(), missing = (dir / "missing").string();
    fs::create_directory_symlink(missing, dangling);
    // Two links that lead to each other.
    const std::string loop = (dir / "loop").string(), back = (dir / "back").string();
    fs::create_directory_symlink(back, loop);
    fs::create_directory_symlink(loop, back);
    // The user's data folder is judged by its data home, XDG_DATA_HOME, as a folder named is.
    const std::string byXdg = "env -u VANTREL_DATA_DIR XDG_DATA_HOME=";
    const std::string noWindow = "SDL_VIDEODRIVER=no-such-driver";
    struct Case {
        std::string args;
        int status;
        std::string message;
        std::string environment = "";
    } cases[] = {
        {"--screen 4097x768", 2, "vantrel: --screen takes WxH, each side 1 to 4096, e.g. 1024x768, not 4097x768"},
        {"--screen banana", 2, "vantrel: --screen takes WxH"},
        {"--frames 4294967297", 2, "vantrel: --frames takes a whole number from 1 to 2147483647, not 4294967297"},
        {"--frames -3", 2, "vantrel: --frames takes a whole number"},
        {"--screenshot ''", 2, "vantrel: --screenshot takes a file name"},
        {"--nonsense", 2, "vantrel: unknown argument: --nonsense"},
        {"--script " + dir.string(), 2, "vantrel: --script " + dir.string() + ": is not a regular file"},
        {"--script /dev/zero", 2, "vantrel: --script /dev/zero: is not a regular file"},
        {"--script " + (dir / "big.txt").string(), 2, ": is larger than 4 MiB"},
        {"--script " + (dir / "noisy.txt").string(), 2, "line 1: unknown command '" + std::string(77, 'x') + "...'"},
        {"--data-dir " + (dir / "big.txt").string(), 2, "vantrel: --data-dir " + (dir / "big.txt").string() + ": is not a folder"},
        {"--data-dir /dev/null", 2, "vantrel: --data-dir /dev/null: is not a folder"},
        {"--data-dir " + (dir / "big.txt" / "saves").string(), 2,
         "vantrel: --data-dir " + (dir / "big.txt" / "saves").string() + ": a part of it is not a folder"},
        {"--data-dir " + dangling, 2,
         "vantrel: --data-dir " + dangling + ": is a symbolic link to " + missing + ", which does not exist"},
        {"--data-dir " + dangling + "/saves", 2,
         "vantrel: --data-dir " + dangling + "/saves: a part of it, " + dangling + ", is a symbolic link to " + missing +
             ", which does not exist"},
        // The variable is judged as the option is.
        {"", 2, "vantrel: VANTREL_DATA_DIR=" + (dir / "big.txt").string() + ": is not a folder",
         "VANTREL_DATA_DIR=" + (dir / "big.txt").string()},
        {"", 2, "vantrel: VANTREL_DATA_DIR=/dev/null: is not a folder", "VANTREL_DATA_DIR=/dev/null"},
        {"", 2, "vantrel: VANTREL_DATA_DIR=" + (dir / "fifo").string() + ": is not a folder",
         "VANTREL_DATA_DIR=" + (dir / "fifo").string()},
        {"", 2, "vantrel: VANTREL_DATA_DIR=" + dangling + ": is a symbolic link to " + missing + ", which does not exist",
         "VANTREL_DATA_DIR=" + dangling},
        {"--data-dir " + loop, 2, "vantrel: --data-dir " + loop + ": is a symbolic link to " + back + ", which leads round in a loop"},
        {"--data-dir " + loop + "/saves", 2,
         "vantrel: --data-dir " + loop + "/saves: a part of it, " + loop + ", is a symbolic link to " + back +
             ", which leads round in a loop"},
        {"", 2, "vantrel: XDG_DATA_HOME=" + (dir / "big.txt").string() + ": is not a folder",
         byXdg + (dir / "big.txt").string()},
        {"", 2, "vantrel: XDG_DATA_HOME=" + (dir / "fifo").string() + ": is not a folder", byXdg + (dir / "fifo").string()},
        {"", 2, "vantrel: XDG_DATA_HOME=/dev/null: is not a folder", byXdg + "/dev/null"},
        {"", 2, "vantrel: XDG_DATA_HOME=" + dangling + ": is a symbolic link to " + missing + ", which does not exist",
         byXdg + dangling},
        {"", 2, "vantrel: XDG_DATA_HOME=" + loop + ": is a symbolic link to " + back + ", which leads round in a loop",
         byXdg + loop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args + c.environment);
        const ProgramRun result = run(c.args, noWindow + " " + c.environment);
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_EQ(lineCount(result.output), 1u) << result.output;
        EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << "a control byte reached the terminal";
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing))) << "the link's target was made";

    // A screenshot that cannot be written completely fails the run.
    const ProgramRun full = run("--headless --frames 2 --screenshot /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.output.find("Could not write PNG file: /dev/full (No space left on device)"), std::string::npos)
        << full.output;
    fs::remove_all(dir);
}

// Without a display (DISPLAY and WAYLAND_DISPLAY unset) a window cannot be seen: SDL falls back to
// a driver that shows nothing, on which the game would run unseen until killed. Unless --headless
// or the user's own SDL_VIDEODRIVER asks for such a driver, the game says there is no display and
// how to run it, and fails. So it does without OpenGL (the dummy driver, a display without GLX, a
// headless run without EGL), where it would run blank for ever: the line says why, the window says
// so where it can be seen (drawn without GL), and a run that no one sees ends at once; so too where
// the display refuses the GL context. A start that fails so makes no data folder. (The time limit is
// far above what the refusal takes.)
TEST(Program, WithoutADisplayOrOpenGLAStartSaysSoAndFails) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-no-display");
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const std::string shot = (dir / "window.png").string();
    const std::string noWindow = "vantrel: there is no display to open a window on (SDL found only its offscreen video "
                                 "driver): start the game in a desktop session, or run it with --headless\n";
    // Each line of a start without OpenGL: its start and its end, the reason SDL's between them.
    const std::pair<std::string, std::string> noGl = {
        "vantrel: there is no OpenGL on this display (",
        "), and the game cannot draw without it: start it where OpenGL is available, or run it with --headless"};
    const std::pair<std::string, std::string> noGlHeadless = {"vantrel: there is no OpenGL for a headless run (",
                                                              "), and the game cannot draw without it"};
    const std::string noGlText = "Fatal error: there is no OpenGL on this display (try --headless)";
    struct Row {
        std::string what, environment, args;
        int status;
        std::pair<std::string, std::string> line; // none: the no-display line, or none at all for status 0
        std::string window;                       // the window's text (its screenshot), none for no window
    };
    std::vector<Row> rows = {
        {"a windowed start", noDisplay, "--frames 5", 1, {}, ""},
        {"a full-screen start", noDisplay, "--fullscreen --frames 5", 1, {}, ""},
        {"a headless start", noDisplay, "--headless --frames 5", 0, {}, ""},
        {"the user's own SDL_VIDEODRIVER=offscreen", noDisplay + " SDL_VIDEODRIVER=offscreen", "--frames 5", 0, {}, ""},
        {"a list of drivers naming it", noDisplay + " SDL_VIDEODRIVER=no-such-driver,offscreen", "--frames 5", 0, {}, ""},
        // No frame count: a window no one sees ends by itself.
        {"the user's own SDL_VIDEODRIVER=dummy, without OpenGL", noDisplay + " SDL_VIDEODRIVER=dummy",
         "--screen 800x512 --screenshot " + shot, 1, noGl, noGlText},
        {"a headless start without OpenGL", noDisplay + " SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1",
         "--headless --screen 800x512 --screenshot " + shot, 1, noGlHeadless,
         "Fatal error: there is no OpenGL for a headless run"},
    };
    vantrel::testing::XvfbServer withoutGlx(1024, 768, {"-extension", "GLX"});
    if (withoutGlx.running())
        rows.push_back({"a display without GLX", "SDL_VIDEODRIVER=x11 DISPLAY=" + withoutGlx.display(),
                        "--screen 800x512 --frames 5 --screenshot " + shot, 1, noGl, noGlText});
    else
        std::cerr << "Xvfb is not available: no row of a display without GLX\n";
    // GLX is there but refuses the context with an X error, which Xlib's own handler would answer by
    // ending the program: over `ssh -X` (indirect GLX), or with a GL driver that does not load. (SDL
    // loads and unloads the EGL driver in that second case, whose allocations the leak check then
    // finds in no module: the check is off for that row.)
    vantrel::testing::XvfbServer withGlx(1024, 768);
    if (withGlx.running()) {
        const std::string x11 = "SDL_VIDEODRIVER=x11 DISPLAY=" + withGlx.display();
        const std::string window = "--screen 800x512 --frames 5 --screenshot " + shot;
        rows.push_back({"a display whose GLX refuses an indirect context", x11 + " LIBGL_ALWAYS_INDIRECT=1", window, 1,
                        noGl, noGlText});
        rows.push_back({"a display whose GL driver does not load",
                        x11 + " LIBGL_DRIVERS_PATH=/nonexistent ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0",
                        window, 1, noGl, noGlText});
    }
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.what);
        const fs::path data = dir / "data" / "made-by-the-start";
        fs::remove_all(data);
        fs::remove(shot);
        const ProgramRun result =
            runBinary(VANTREL_BINARY, row.args + " --data-dir " + data.string(), row.environment, true, 60);
        EXPECT_EQ(result.status, row.status) << result.output;
        std::istringstream lines(result.output);
        size_t noWindowLines = 0, noGlLines = 0;
        for (std::string line; std::getline(lines, line);) {
            noWindowLines += line + "\n" == noWindow;
            noGlLines += line.starts_with(row.line.first) && line.ends_with(row.line.second) && !row.line.first.empty();
        }
        EXPECT_EQ(noWindowLines, row.status == 1 && row.line.first.empty() ? 1u : 0u) << result.output;
        EXPECT_EQ(noGlLines, row.line.first.empty() ? 0u : 1u) << result.output;
        EXPECT_EQ(fs::exists(data), row.status == 0) << "the data folder is made only by a start that plays";
        if (!row.window.empty()) {
            Picture window;
            ASSERT_TRUE(load(shot, window)) << "the window was not drawn";
            EXPECT_EQ(unlikeTheFatalText(window, row.window), 0);
        }
    });
    fs::remove_all(dir);
}

TEST(Program, HelpNamesEveryOptionAndVersionPrintsOne) {
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--screen WxH", "--fullscreen", "--headless", "--frames N", "--screenshot FILE",
                               "--data-dir DIR", "--fixed-step HZ", "--script FILE", "--scene NAME", "--verbose",
                               "--version", "--help"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    const ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("vantrel ", 0), 0u) << version.output;
    EXPECT_EQ(lineCount(version.output), 1u);
}

// --verbose brings back the loaders' per-file lines (a quiet start is checked by the main menu run).
TEST(Program, VerboseShowsThePerFileLines) {
    const ProgramRun verbose = run("--headless --fixed-step 60 --frames 30 --verbose");
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("RAW ASSET 1: "), std::string::npos);
    EXPECT_NE(verbose.output.find("ENQUE NAME: "), std::string::npos);
    EXPECT_GT(lineCount(verbose.output), 50u);
}

// A scripted tap on the test scene's button, run twice at a fixed step, the second time drawing only
// the frames it takes screenshots of: the same pictures, byte for byte, and the tap visibly changed
// the button.
TEST(Program, ScriptedTapGivesTheSameScreenshotsOnEveryRun) {
    using vantrel::TestButtonScene;
    const std::string dir = ::testing::TempDir();
    const char* shots[] = {"before", "sliding", "after"};
    for (int run = 0; run < 2; ++run) {
        const std::string prefix = dir + "vantrel_tap" + std::to_string(run) + "_";
        const std::string scriptPath = prefix + "script.txt";
        std::ofstream(scriptPath) << "0.25 screenshot " << prefix << "before.png\n"
                                  << "0.5 tap 400 256\n"
                                  << "0.7 screenshot " << prefix << "sliding.png\n"
                                  << "1.5 screenshot " << prefix << "after.png\n"
                                  << "1.5 quit\n";
        ASSERT_EQ(runProgram(std::string(run == 1 ? "--draw-screenshots-only " : "") +
                             "--headless --screen 800x512 --fixed-step 60 --frames 600 --scene test-button --script " +
                             scriptPath),
                  0);
    }
    eachRow(shots, [&](const char* shot) {
        const std::string first = readFile(dir + "vantrel_tap0_" + shot + ".png");
        ASSERT_FALSE(first.empty()) << shot;
        EXPECT_TRUE(first == readFile(dir + "vantrel_tap1_" + shot + ".png")) << shot << " differs between runs";
    });

    // The stage is drawn 1:1 on an 800 x 512 screen.
    Picture before, sliding, after;
    ASSERT_TRUE(load(dir + "vantrel_tap0_before.png", before));
    ASSERT_TRUE(load(dir + "vantrel_tap0_sliding.png", sliding));
    ASSERT_TRUE(load(dir + "vantrel_tap0_after.png", after));
    const int y = 256;
    const int startX = int(TestButtonScene::BUTTON_X + TestButtonScene::BUTTON_WIDTH / 2);
    const int endX = int(TestButtonScene::MOVED_X + TestButtonScene::BUTTON_WIDTH / 2);
    const uint32_t background = before.at(10, 10);
    EXPECT_EQ(before.at(startX, y), TestButtonScene::IDLE_COLOR);
    EXPECT_EQ(before.at(endX, y), background);
    EXPECT_EQ(after.at(endX, y), TestButtonScene::TAPPED_COLOR);
    EXPECT_EQ(after.at(startX, y), background);
    // Half-way through the slide the button has left its place but not arrived.
    int left = 0;
    while (left < sliding.w && sliding.at(left, y) != TestButtonScene::TAPPED_COLOR) ++left;
    EXPECT_GT(left, TestButtonScene::BUTTON_X);
    EXPECT_LT(left, TestButtonScene::MOVED_X);
}

// The drawing test scene: quads, atlas images and a render texture land where they must, and the
// render texture's picture is upright (its top half stays at the top).
TEST(Program, TestQuadsSceneDrawsQuadsAtlasImagesAndARenderTexture) {
    using S = vantrel::TestQuadsScene;
    const std::string out = ::testing::TempDir() + "vantrel_test_quads.png";
    std::remove(out.c_str());
    ASSERT_EQ(runProgram("--headless --screen 800x512 --frames 2 --scene test-quads --screenshot " + out), 0);
    Picture pic;
    ASSERT_TRUE(load(out, pic));
    ASSERT_EQ(pic.w, 800);
    ASSERT_EQ(pic.h, 512);
    // The stage is drawn 1:1 on an 800 x 512 screen.
    const int quadMid = int(S::QUAD_SIZE / 2);
    for (int i = 0; i < 3; ++i) {
        const int x = int(S::QUAD_X[i]), y = int(S::QUAD_Y);
        EXPECT_EQ(pic.at(x + quadMid, y + quadMid), S::QUAD_COLORS[i]) << "quad " << i;
        EXPECT_EQ(pic.at(x + 2, y + 2), S::QUAD_COLORS[i]) << "quad " << i;
        EXPECT_EQ(pic.at(x + int(S::QUAD_SIZE) - 3, y + int(S::QUAD_SIZE) - 3), S::QUAD_COLORS[i]) << "quad " << i;
    }
    // Between the quads: not a quad's colour.
    const uint32_t gap = pic.at(int(S::QUAD_X[0] + S::QUAD_SIZE) + 10, int(S::QUAD_Y) + quadMid);
    for (uint32_t c : S::QUAD_COLORS) EXPECT_NE(gap, c);

    // The opaque atlas images: the plain yellow one and the magenta one turned by a quarter.
    const int half = int(S::ATLAS_REGION * S::IMAGE_SCALE / 2);
    const int imageY = int(S::IMAGE_Y) + half;
    EXPECT_EQ(pic.at(int(S::IMAGE_X) + half, imageY), S::ATLAS_YELLOW & 0xFFFFFFu);
    EXPECT_EQ(pic.at(int(S::IMAGE_X) + 4, int(S::IMAGE_Y) + 4), S::ATLAS_YELLOW & 0xFFFFFFu);
    EXPECT_EQ(pic.at(int(S::IMAGE_X + S::IMAGE_STEP) + half, imageY), S::ATLAS_MAGENTA & 0xFFFFFFu);
    // The half-transparent yellow one is neither yellow nor what is behind it.
    const uint32_t faded = pic.at(int(S::IMAGE_X + 2 * S::IMAGE_STEP) + half, imageY);
    EXPECT_NE(faded, S::ATLAS_YELLOW & 0xFFFFFFu);
    EXPECT_NE(faded, pic.at(int(S::IMAGE_X + 2 * S::IMAGE_STEP) + half, int(S::IMAGE_Y) + 3 * half));

    // The render texture: its top half above its bottom half.
    const int rtShown = int(S::RT_SIZE * S::RT_SCALE);
    const int rtX = int(S::RT_X) + rtShown / 2;
    EXPECT_EQ(pic.at(rtX, int(S::RT_Y) + rtShown / 4), S::RT_TOP);
    EXPECT_EQ(pic.at(rtX, int(S::RT_Y) + 2), S::RT_TOP);
    EXPECT_EQ(pic.at(rtX, int(S::RT_Y) + rtShown * 3 / 4), S::RT_BOTTOM);
    EXPECT_EQ(pic.at(rtX, int(S::RT_Y) + rtShown - 3), S::RT_BOTTOM);
    EXPECT_EQ(pic.at(int(S::RT_X) + 2, int(S::RT_Y) + rtShown / 4), S::RT_TOP);
}

// A window (on a virtual X display) shows the same pixels as a headless run.
TEST(Program, WindowedScreenshotEqualsTheHeadlessOne) {
    vantrel::testing::XvfbServer x;
    if (!x.running()) GTEST_SKIP() << "Xvfb is not available";
    const std::string dir = ::testing::TempDir();
    const std::string args = " --screen 1024x768 --frames 3 --scene test-quads --screenshot ";
    ASSERT_EQ(runProgram("--headless" + args + dir + "vantrel_headless.png"), 0);
    ASSERT_EQ(runProgram(args + dir + "vantrel_windowed.png", "SDL_VIDEODRIVER=x11 DISPLAY=" + x.display()), 0);
    Picture headless, windowed;
    ASSERT_TRUE(load(dir + "vantrel_headless.png", headless));
    ASSERT_TRUE(load(dir + "vantrel_windowed.png", windowed));
    ASSERT_EQ(windowed.w, headless.w);
    ASSERT_EQ(windowed.h, headless.h);
    int differing = 0;
    for (int y = 0; y < headless.h; ++y)
        for (int x = 0; x < headless.w; ++x) differing += headless.at(x, y) != windowed.at(x, y);
    EXPECT_EQ(differing, 0);
    // The bars of a 1024 x 768 screen and the stage between them.
    expectStageDrawnInto(windowed, 0, 64, 1024, 640);
}

// The saved game goes to --data-dir, else to VANTREL_DATA_DIR; a first start writes the game
// store with "DeclareSave" false.
TEST(Program, SavedGameGoesToTheDataFolder) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / "vantrel-data-folder-test";
    fs::remove_all(base);
    const std::string option = (base / "option").string();
    const std::string env = (base / "env").string();
    ASSERT_EQ(runProgram("--headless --frames 2 --data-dir " + option), 0);
    ASSERT_EQ(runProgram("--headless --frames 2", "VANTREL_DATA_DIR=" + env), 0);
    eachRow({option, env}, [&](const auto& folder) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(fs::exists(fs::path(folder) / vantrel::SaveDatabase::FILE_NAME));
        vantrel::SaveDatabase db(folder);
        vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
        EXPECT_EQ(game.size(), 1u);
        EXPECT_TRUE(game.get("DeclareSave") == false);
    });
    fs::remove_all(base);
}

// One copy of the game per data folder. A second start on a folder that a running copy holds says
// so, in a line naming the folder and in the window, and fails without touching any file of it,
// while the first copy goes on and saves (it opens the grate of the saved game's room). Each row is
// the set-up in which two copies at once once lost or spoilt what was saved: the first copy's
// repair of a damaged file at its opening would have written over what another copy committed; a
// start in another process-id namespace (where the game is often process 2) took the temporaries
// the other copy was writing for its own and removed them; two first starts after an upgrade, where
// the second said it used the older saved game where it was while the first had moved it. The first
// copy is stopped while the second runs, so that any change is the second's.
TEST(Program, ASecondStartOnAFolderInUseIsRefusedAndTouchesNothing) {
    namespace fs = std::filesystem;
    const std::string game =
        R"({"CurrentRoomClass": "ExteriorGrate", "ExteriorGrate": {"Grate": "Closed"}, "Inventory": [] })";
    const std::string damaged =
        R"({"CurrentRoomClass": "ExteriorGrate", "ExteriorGrate": {"Grate": "Closed"}, "Inventory": "item_KeyCard"})";
    // Another process-id namespace for the second start, where the system allows one.
    const bool namespaces = std::system("unshare --user --pid --fork --map-root-user true > /dev/null 2>&1") == 0;
    const std::string partial = std::string(vantrel::SaveDatabase::FILE_NAME) + vantrel::SaveDatabase::PARTIAL_SUFFIX;
    struct Row {
        std::string what;
        // Writes the saved game; the folder the copies use (named by --data-dir, else by the
        // environment) and the folder holding everything they may touch.
        std::function<void(const fs::path& dir)> prepare;
        bool byEnvironment;
        std::string secondPrefix;
        // Done while the first copy is stopped, before the second starts.
        std::function<void(const fs::path& folder)> whileStopped;
        // What the first copy's run left, checked afterwards.
        std::function<void(const fs::path& dir, const fs::path& folder)> check;
    };
    const Row rows[] = {
        {"a damaged saved game, which the first copy repairs at its opening",
         [&](const fs::path& dir) { vantrel::testing::writeSavedGame((dir / "data").string(), damaged); }, false, "",
         [](const fs::path&) {},
         [](const fs::path&, const fs::path& folder) {
             size_t copies = 0;
             for (const auto& entry : fs::directory_iterator(folder))
                 copies += entry.path().filename().string().find(vantrel::SaveDatabase::DAMAGED_SUFFIX) != std::string::npos;
             EXPECT_EQ(copies, 1u) << "the first copy's copy, and no other";
         }},
        {namespaces ? "a copy being written, named by the process id the second start has in its own namespace"
                    : "a copy being written, named by a process id no process has",
         [&](const fs::path& dir) { vantrel::testing::writeSavedGame((dir / "data").string(), game); }, false,
         namespaces ? "unshare --user --pid --fork --map-root-user" : "",
         [&](const fs::path& folder) {
             // In its own namespace the second start is process 2 (under `timeout`, which is 1).
             for (const std::string& pid : namespaces ? std::vector<std::string>{"1", "2"}
                                                      : std::vector<std::string>{std::to_string(anEndedProcess())})
                 std::ofstream(folder / (partial + pid + "-1")) << "a copy being written";
         },
         [](const fs::path&, const fs::path&) {}},
        {"an older saved game, which the first copy moves over",
         [&](const fs::path& dir) { vantrel::testing::writeSavedGame((dir / "xdg/Vantrel/Vantrel").string(), game); },
         true, "", [](const fs::path&) {},
         [](const fs::path& dir, const fs::path&) {
             EXPECT_FALSE(fs::exists(dir / "xdg/Vantrel")) << "moved, and the old folders gone";
         }},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.what);
        const fs::path dir = freshRunDir("vantrel-in-use-test");
        row.prepare(dir);
        const fs::path folder = row.byEnvironment ? dir / "xdg/vantrel" : dir / "data";
        const fs::path watched = row.byEnvironment ? dir / "xdg" : dir / "data";
        // The environment names VANTREL_DATA_DIR (unset), so runBinary chooses no folder itself.
        const std::string environment = row.byEnvironment ? "env -u VANTREL_DATA_DIR XDG_DATA_HOME=" + (dir / "xdg").string() +
                                                                " HOME=" + dir.string()
                                                          : "";
        const std::string dataDir = row.byEnvironment ? "" : " --data-dir " + folder.string();
        const std::string script = (dir / "script.txt").string();
        std::ofstream(script) << "11 tap 400 256\n" // title
                              << "20 tap 200 120\n" // Resume
                              << "25 tap 400 250\n" // the grate
                              << "26 quit\n";
        BackgroundRun first("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 2000 --script " +
                                script + dataDir,
                            environment);
        ASSERT_TRUE(first.waitUntilItLocks((folder / vantrel::DataFolderLock::FILE_NAME).string()))
            << first.finish().output;
        ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0);
        row.whileStopped(folder);
        const auto before = folderState(watched);
        const std::string shot = (dir / "second.png").string();
        const ProgramRun second =
            runBinary(VANTREL_BINARY, "--headless --screen 800x512 --screenshot " + shot + dataDir,
                      (row.secondPrefix.empty() ? "" : row.secondPrefix + " ") + environment, true, 60);
        EXPECT_EQ(folderState(watched), before) << "the second start changed nothing";
        ASSERT_EQ(::kill(first.pid(), SIGCONT), 0);

        EXPECT_EQ(second.status, 1) << second.output;
        const std::string line = "vantrel: the data folder " + folder.string() +
                                 " is in use by another copy of the game, and only one copy can run on it at a time\n";
        EXPECT_EQ(second.output.find(line), second.output.rfind(line)) << second.output;
        EXPECT_NE(second.output.find(line), std::string::npos) << second.output;
        EXPECT_EQ(second.output.find("[Save]"), std::string::npos) << second.output;
        Picture window;
        ASSERT_TRUE(load(shot, window));
        EXPECT_EQ(unlikeTheFatalText(window, "Fatal error: another copy of the game is using its data folder (" +
                                                 folder.string() + ")"),
                  0);

        const ProgramRun firstRun = first.finish();
        EXPECT_EQ(firstRun.status, 0) << firstRun.output;
        vantrel::SaveDatabase db(folder.string());
        const vantrel::SaveValue saved = db.stored(vantrel::Save::GAME_STORE);
        EXPECT_TRUE(saved.get("DeclareSave").isTrue());
        EXPECT_EQ(saved.get("ExteriorGrate").get("Grate"), vantrel::SaveValue("Open")) << "the first copy saved";
        row.check(dir, folder);
    });
}

// The first start after an upgrade moves the older saved game over only under the older folder's
// lock. While a copy plays at the old place (given it by --data-dir, as an earlier version would
// play there), a default start moves nothing of it: it says so, in a line naming both places and in
// the window, and fails, making nothing (not the new folder, nor its lock), while that copy goes on
// and saves there. Once it has ended, the next start moves the saved game, with what that copy saved.
// The first copy is stopped while the second runs, so that any change is the second's.
TEST(Program, AnOlderSavedGameInUseIsNotMoved) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-older-in-use");
    const fs::path old = dir / "xdg/Vantrel/Vantrel", now = dir / "xdg/vantrel";
    vantrel::testing::writeSavedGame(
        old.string(), R"({"CurrentRoomClass": "ExteriorGrate", "ExteriorGrate": {"Grate": "Closed"}, "Inventory": [] })");
    // VANTREL_DATA_DIR unset, so runBinary chooses no folder itself.
    const std::string environment =
        "env -u VANTREL_DATA_DIR XDG_DATA_HOME=" + (dir / "xdg").string() + " HOME=" + dir.string();
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n" // title
                          << "20 tap 200 120\n" // Resume
                          << "25 tap 400 250\n" // the grate
                          << "26 quit\n";
    BackgroundRun first("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 2000 --script " +
                            script + " --data-dir " + old.string(),
                        environment);
    ASSERT_TRUE(first.waitUntilItLocks((old / vantrel::DataFolderLock::FILE_NAME).string())) << first.finish().output;
    ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0);
    const auto before = folderState(dir / "xdg");
    const std::string shot = (dir / "second.png").string();
    const ProgramRun second =
        runBinary(VANTREL_BINARY, "--headless --screen 800x512 --screenshot " + shot, environment, true, 60);
    EXPECT_EQ(folderState(dir / "xdg"), before) << "the second start changed something (the new folder, its lock)";
    EXPECT_FALSE(fs::exists(fs::symlink_status(now))) << "the new folder was made";
    ASSERT_EQ(::kill(first.pid(), SIGCONT), 0);

    EXPECT_EQ(second.status, 1) << second.output;
    const std::string line = "vantrel: the saved game in " + old.string() +
                             ", where earlier versions kept it, is in use by another copy of the game, so it is left "
                             "there and not moved to " +
                             now.string() + "; only one copy can run on it at a time\n";
    EXPECT_NE(second.output.find(line), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find(line), second.output.rfind(line)) << second.output;
    EXPECT_EQ(second.output.find("[Save]"), std::string::npos) << second.output;
    Picture window;
    ASSERT_TRUE(load(shot, window));
    EXPECT_EQ(unlikeTheFatalText(window, "Fatal error: another copy of the game is using its data folder (" +
                                             old.string() + ")"),
              0);
    const ProgramRun firstRun = first.finish();
    EXPECT_EQ(firstRun.status, 0) << firstRun.output;

    // That copy has ended: the next start moves the saved game, with what it saved.
    const ProgramRun third = runBinary(VANTREL_BINARY, "--headless --frames 2", environment, true, 60);
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("[Save] moved the saved game from " + (old / vantrel::SaveDatabase::FILE_NAME).string()),
              std::string::npos)
        << third.output;
    EXPECT_FALSE(fs::exists(dir / "xdg/Vantrel")) << "moved, and the old folders gone";
    vantrel::SaveDatabase db(now.string());
    EXPECT_EQ(db.stored(vantrel::Save::GAME_STORE).get("ExteriorGrate").get("Grate"), vantrel::SaveValue("Open"));
    fs::remove_all(dir);
}

// A move of the saved game that an earlier version of the game cut short (it moved the journal first
// and ended before the file) leaves the journal in the new folder and the file in the older one.
// Whether the journal still belongs to the file cannot be told (a copy may have played the file since,
// without it), so a start on either folder, or a default start, says so in one line naming both
// folders and in the window, exits 1 and changes nothing.
TEST(Program, AMoveCutShortByAnEarlierVersionIsRefusedOnEitherFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-cut-short");
    const fs::path old = dir / "xdg/Vantrel/Vantrel", now = dir / "xdg/vantrel";
    const std::string file = vantrel::SaveDatabase::FILE_NAME;
    fs::create_directories(old);
    fs::create_directories(now);
    std::ofstream(old / file) << "the saved game";
    std::ofstream(now / (file + "-wal")) << "its journal";
    const std::string environment =
        "env -u VANTREL_DATA_DIR XDG_DATA_HOME=" + (dir / "xdg").string() + " HOME=" + dir.string();
    const std::string line = "vantrel: a move of the saved game from " + old.string() + " to " + now.string() +
                             " was cut short: " + now.string() + " holds " + file + "-wal but not " + file +
                             ", which is in " + old.string() +
                             ", and whether they belong together cannot be told, so both folders are left as they are\n";
    const std::string shot = (dir / "window.png").string();
    eachRow({std::string(), " --data-dir " + old.string(), " --data-dir " + now.string()}, [&](const std::string& named) {
        SCOPED_TRACE(named.empty() ? "a default start" : named);
        const auto before = folderState(dir / "xdg");
        const ProgramRun start =
            runBinary(VANTREL_BINARY, "--headless --screen 800x512 --screenshot " + shot + named, environment, true, 60);
        EXPECT_EQ(start.status, 1) << start.output;
        EXPECT_EQ(start.output, line);
        EXPECT_EQ(folderState(dir / "xdg"), before) << "the start changed something";
        Picture window;
        ASSERT_TRUE(load(shot, window));
        EXPECT_EQ(unlikeTheFatalText(window, "Fatal error: a move of the saved game was cut short (" + old.string() +
                                                 " to " + now.string() + ")"),
                  0);
    });
    fs::remove_all(dir);
}

// Under a file size limit below the saved game's size (`ulimit -f`), the game that finds damage
// cannot copy the file: the copy's write fails as on a full disk, and the game says so in one line,
// leaves the file as it is and plays on; it is not killed by the limit's signal.
TEST(Program, AFileSizeLimitFailsTheCopyWithoutKillingTheGame) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-file-size-limit");
    const std::string data = (dir / "data").string();
    {
        vantrel::SaveDatabase db(data);
        vantrel::SaveValue game = vantrel::SaveValue::map();
        game.set("DeclareSave", "true"); // damage: not a Boolean, beside a game
        vantrel::SaveValue attic = vantrel::SaveValue::map();
        attic.set("Notes", std::string(200 * 1024, 'n'));
        game.set("Attic", attic);
        ASSERT_TRUE(db.write(vantrel::Save::GAME_STORE, game));
    }
    const std::string file = (dir / "data" / vantrel::SaveDatabase::FILE_NAME).string();
    const std::string before = readFile(file);
    ASSERT_GT(before.size(), 200u * 1024);
    const ProgramRun limited = run("--headless --frames 3 --data-dir " + data, "prlimit --fsize=98304");
    EXPECT_EQ(limited.status, 0) << limited.output;
    EXPECT_EQ(std::ranges::count(limited.output, '\n'), 1) << limited.output;
    EXPECT_NE(limited.output.find("no copy could be kept"), std::string::npos) << limited.output;
    EXPECT_NE(limited.output.find("the file is left as it is"), std::string::npos) << limited.output;
    EXPECT_EQ(readFile(file), before);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_TRUE(entry.path().filename() == vantrel::SaveDatabase::FILE_NAME ||
                    entry.path().filename() == vantrel::DataFolderLock::FILE_NAME ||
                    entry.path().filename().string().ends_with("-shm") ||
                    entry.path().filename().string().ends_with("-wal"))
            << entry.path();
    fs::remove_all(dir);
}

// The start-up as the program shows it: the company plate fully faded in, exactly as its picture,
// and the white load bar part-way along it. Everything else is the stage's colour.
TEST(Program, StartUpShowsThePlateAndTheGrowingLoadBar) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-start-up-test";
    fs::remove_all(dir);
    const std::string out = (dir / "start_up.png").string();
    // 150 frames = 2.5 s: the plate (a few frames to load, then 2 s of fade) is in by about frame 122,
    // and the twelve groups fill the bar by about frame 170.
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 150 --screenshot " + out +
                         " --data-dir " + (dir / "data").string()),
              0);
    Picture pic, plate;
    ASSERT_TRUE(load(out, pic));
    ASSERT_TRUE(load(std::string(VANTREL_MEDIA_DIR) + "/" +
                         (std::string(vantrel::StartUpScreen::PLATE_PATH).substr(sizeof("./media/") - 1)),
                     plate));
    // The stage is drawn 1:1 on an 800 x 512 screen; the plate's picture is 432 x 262 at (184, 125).
    ASSERT_EQ(pic.w, 800);
    ASSERT_EQ(pic.h, 512);
    const int plateX = 184, plateY = 125, barX = 195, barY = 308, barH = 10;
    const uint32_t white = 0xFFFFFF;

    // The bar on its middle row: white from x 195 to some end, the plate's picture just left of it.
    const int row = barY + barH / 2;
    ASSERT_NE(plate.at(barX - 1 - plateX, row - plateY), white);
    EXPECT_EQ(pic.at(barX - 1, row), plate.at(barX - 1 - plateX, row - plateY));
    EXPECT_EQ(pic.at(plateX - 1, row), pic.at(0, 0));
    int barEnd = barX;
    while (barEnd < pic.w && pic.at(barEnd, row) == white) ++barEnd;
    const int barW = barEnd - barX;
    // 10 wide at first and 28 more for every group loaded; not yet the full 410.
    EXPECT_GT(barW, 10);
    EXPECT_LT(barW, 410 - 28);
    EXPECT_EQ((barW - 10) % 28, 0) << barW;

    // Every pixel: the bar, else the plate's picture in its rectangle, else the stage's colour,
    // which is neither the plate's nor the bar's.
    const uint32_t stage = pic.at(0, 0);
    int wrong = 0, plateOnStageColour = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const bool inPlate = x >= plateX && x < plateX + plate.w && y >= plateY && y < plateY + plate.h;
            const bool inBar = x >= barX && x < barEnd && y >= barY && y < barY + barH;
            const uint32_t expected = inBar ? white : inPlate ? plate.at(x - plateX, y - plateY) : stage;
            if (pic.at(x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
            if (inPlate && plate.at(x - plateX, y - plateY) == stage) ++plateOnStageColour;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(plateOnStageColour, plate.w * plate.h / 10) << "the plate must stand out from the stage";
}

// Where nothing is drawn yet the stage shows black, as the black-outs and the menu's backdrop do:
// between the company plate's fade-out (over by about 5.8 s) and the title's fade-in (from about
// 6.1 s), and between the main menu's black-out (over by about 22.5 s) and the opening's first
// picture (about 23.4 s). Each moment is taken in the middle of its gap.
TEST(Program, WhereNothingIsDrawnYetTheStageIsBlack) {
    const std::filesystem::path dir = freshRunDir("vantrel-black-gaps-test");
    struct Gap {
        const char* what;
        std::string shot;
    };
    const Gap gaps[] = {{"after the company plate", (dir / "after-plate.png").string()},
                        {"between the menu's black-out and the opening", (dir / "before-opening.png").string()}};
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "5.95 screenshot " << gaps[0].shot << "\n"
                          << "11 tap 400 256\n"   // title
                          << "19.5 tap 200 120\n" // new game
                          << "22.95 screenshot " << gaps[1].shot << "\n23 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 2000 --script " +
                         script + " --data-dir " + (dir / "data").string()),
              0);
    eachRow(gaps, [&](const Gap& gap) {
        SCOPED_TRACE(gap.what);
        Picture pic;
        ASSERT_TRUE(load(gap.shot, pic));
        int notBlack = 0;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) notBlack += pic.at(x, y) != 0x000000;
        EXPECT_EQ(notBlack, 0) << "first pixel: " << std::hex << pic.at(0, 0);
    });
}

// The first start driven by a script: the title is in by 11 s, the tap rolls the menu background up
// (1 + 1.5 s of fades, 3 s of roll) and the buttons fade in (2 s); at 19 s the rolled-down menu shows
// the background from its row 469 with the start button on it.
TEST(Program, ScriptedTapRollsDownTheMainMenu) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-main-menu-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string out = (dir / "menu.png").string();
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n19 screenshot " << out << "\n19.1 quit\n";
    const ProgramRun menu = run("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 2000 --script " + script +
                         " --data-dir " + (dir / "data").string());
    ASSERT_EQ(menu.status, 0) << menu.output;
    // The start to the menu and the menu's slides are quiet: a handful of lines at most.
    EXPECT_LE(lineCount(menu.output), 10u) << menu.output;
    Picture pic, bg;
    ASSERT_TRUE(load(out, pic));
    ASSERT_TRUE(load(std::string(VANTREL_MEDIA_DIR) + "/graphics/MainMenu/MainMenu/mainMenu_bg.jpg", bg));
    ASSERT_EQ(pic.w, 800);
    ASSERT_EQ(pic.h, 512);
    ASSERT_GE(bg.h, 981);
    const int rolled = 469;
    // Right of the buttons: the background itself, in every row.
    int wrong = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 700; x < 800; ++x)
            if (pic.at(x, y) != bg.at(x, y + rolled) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    // The start button ("NewGame" at 30, 40, drawn on the part of its slanted band from 70, 90 to
    // 290, 145) and the other-games button (40, 400) cover it.
    int covered = 0, points = 0;
    for (int y = 92; y < 143; y += 4)
        for (int x = 72; x < 288; x += 4, ++points) covered += pic.at(x, y) != bg.at(x, y + rolled);
    EXPECT_GT(covered, points * 9 / 10);
    EXPECT_NE(pic.at(200, 445), bg.at(200, 445 + rolled));
}

// Media with holes (the silent track under the menu, the descriptor of the menu's first sheet and
// the start button's effect missing), on a small screen and on the stage's own size: the first start
// reaches the rolled-down menu and the start button begins a new game in the street.
TEST(Program, WithMissingMediaTheMenuRollsDownAndStartsANewGame) {
    namespace fs = std::filesystem;
    Picture bg;
    ASSERT_TRUE(load(std::string(VANTREL_MEDIA_DIR) + "/graphics/MainMenu/MainMenu/mainMenu_bg.jpg", bg));
    Picture street;
    ASSERT_TRUE(load(std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/Exterior/exterior_bg.jpg", street));
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-missing-media-test";
    const std::string binary = installWithout(dir / "install", {"audio/music/empty.mp3",
                                                                "graphics/MainMenu/MainMenu/MainMenuSprite_01.xml",
                                                                "audio/SoundFX/Gong/gong_v001a001.mp3"});
    struct Screen {
        int w, h, scale;
    } screens[] = {{200, 128, 4}, {800, 512, 1}};
    eachRow(screens, [&](const Screen& screen) {
        const std::string size = std::to_string(screen.w) + "x" + std::to_string(screen.h);
        SCOPED_TRACE(size);
        const std::string menu = (dir / ("menu-" + size + ".png")).string();
        const std::string play = (dir / ("play-" + size + ".png")).string();
        const std::string script = (dir / "script.txt").string();
        // The title is in by 11 s; the tap rolls the menu down by 19 s; the start button rolls it up
        // (2 s) and fades to black (1 s) before play, which opens with the opening sequence (its first
        // page by 32 s, the gong with the fourth missing); five taps take play into the street.
        std::ofstream(script) << "11 tap 400 256\n19 screenshot " << menu << "\n19.5 tap 200 120\n"
                              << openingTaps() << "46 screenshot " << play << "\n46.1 quit\n";
        const ProgramRun run = runBinary(binary, "--headless --draw-screenshots-only --screen " + size + " --fixed-step 60 --frames 3000 --script " +
                                              script + " --data-dir " + (dir / ("data-" + size)).string());
        ASSERT_EQ(run.status, 0);
        EXPECT_NE(run.output.find("audio/music/empty.mp3"), std::string::npos) << "the missing track is named";

        Picture rolled, started;
        ASSERT_TRUE(load(menu, rolled));
        ASSERT_EQ(rolled.w, screen.w);
        EXPECT_LT(rolledDownDifference(rolled, bg, screen.scale), screen.scale == 1 ? 0.5 : 12.0);

        // Play: the street, its background bare where nothing lies over it (the HUD is lower down).
        ASSERT_TRUE(load(play, started));
        for (auto [x, y] : {std::pair{100, 200}, {700, 170}, {620, 300}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_LT(distance(started.at(x / screen.scale, y / screen.scale), street.at(x, y)), 12);
        }
    });
}

// A new game as the program plays it: the opening sequence, its five pages tapped through 2 s apart
// once the first shows, hands over to the street with the HUD; the game is declared and the opening
// recorded no room of its own (the street records itself).
TEST(Program, NewGamePlaysTheOpeningIntoTheStreet) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-opening-test");
    const std::string shot = (dir / "street.png").string();
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"   // title
                          << "19.5 tap 200 120\n" // new game
                          << openingTaps() << "46 screenshot " << shot << "\n46.1 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 3000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = VANTREL_MEDIA_DIR;
    Picture street, menuButton, exterior;
    ASSERT_TRUE(load(shot, street));
    ASSERT_TRUE(load(media + "/graphics/HUD/Menu/element_hud_menu_v003a001.png", menuButton));
    ASSERT_TRUE(load(media + "/graphics/InGame/Exterior/exterior_bg.jpg", exterior));
    ASSERT_EQ(street.w, 800);
    // The HUD: the menu button's picture at (695, 407).
    int wrong = 0;
    for (int y = 4; y < menuButton.h - 4; y += 3)
        for (int x = 4; x < menuButton.w - 4; x += 3) wrong += street.at(695 + x, 407 + y) != menuButton.at(x, y);
    EXPECT_EQ(wrong, 0);
    // The street: its background bare where nothing lies over it.
    for (auto [x, y] : {std::pair{100, 200}, {700, 170}, {620, 300}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_LT(distance(street.at(x, y), exterior.at(x, y)), 12);
    }

    vantrel::SaveDatabase db((dir / "data").string());
    const vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_TRUE(game.get("DeclareSave").isTrue());
    const vantrel::SaveValue room = game.get("CurrentRoomClass");
    EXPECT_EQ(room, vantrel::SaveValue("Exterior")) << "the street's record, not the opening's";
}

// A program without its media folder says in one line where it looked, shows the fatal text in the
// window and ends with a failure, making nothing of its data folder.
TEST(Program, WithoutAMediaFolderItSaysWhereItLookedAndFails) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-no-media-test";
    const std::string binary = installWithout(dir / "install", {}, false);
    const std::string shot = (dir / "shot.png").string();
    // A start that ends so makes nothing of its data folder.
    const fs::path data = dir / "data";
    fs::remove_all(data);
    const std::string dataDir = " --data-dir " + data.string();
    const ProgramRun run =
        runBinary(binary, "--headless --screen 800x512 --frames 10 --screenshot " + shot + dataDir, "", true);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(fs::exists(data)) << "the data folder was made";
    const std::string folder = (dir / "install" / "media").string();
    size_t lines = 0;
    for (size_t at = run.output.find(folder); at != std::string::npos; at = run.output.find(folder, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << run.output;
    EXPECT_LT(std::count(run.output.begin(), run.output.end(), '\n'), 10) << run.output;
    Picture pic;
    ASSERT_TRUE(load(shot, pic));
    int fatal = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) fatal += pic.at(x, y) == 0x440000;
    EXPECT_GT(fatal, 1000) << "the fatal text's background";
    EXPECT_EQ(unlikeTheFatalText(pic, "Fatal error: the game's media folder is missing (" + folder + ")"), 0);

    // With no one at the window (headless without a frame count, or following a script), the run
    // ends at once rather than showing the text for ever.
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "1 tap 400 300\n2 quit\n";
    for (const std::string& args : {std::string("--headless"), "--headless --script " + script}) {
        SCOPED_TRACE(args);
        const ProgramRun unattended = runBinary(binary, args + dataDir, "", true, 60);
        EXPECT_EQ(unattended.status, 1) << unattended.output;
        EXPECT_FALSE(fs::exists(data)) << "the data folder was made";
        EXPECT_NE(unattended.output.find("no media folder at " + folder), std::string::npos) << unattended.output;
    }

    // An empty folder holds none of the game's media: it is no media folder either, and the window
    // says so. So does a folder whose first picture would not load, by the loader's whole rule: one
    // larger than it reads, or one that does not decode as a picture (text, an empty file, a PNG cut
    // short); the line says why. (The time limit is far above what the refusal takes; a game that
    // plays on is stopped by it.)
    fs::create_directories(folder);
    const std::string platePath = std::string(vantrel::StartUpScreen::PLATE_PATH).substr(sizeof("./media/") - 1);
    const std::string plateBytes = readFile(std::string(VANTREL_MEDIA_DIR) + "/" + platePath);
    ASSERT_GT(plateBytes.size(), 200u);
    struct Holder {
        std::string what, binary, folder, how, reason; // no reason: the picture is not there
    };
    std::vector<Holder> holders = {{"an empty media folder", binary, folder, "", ""}};
    // Each a copy of the program whose first picture is made by `plant`; the line says which rule
    // refused it (`how`) and why.
    struct Plate {
        const char* what;
        std::function<void(const fs::path&)> plant;
        std::string how, reason;
    };
    const Plate plates[] = {
        {"too large",
         [](const fs::path& plate) {
             std::ofstream(plate).close();
             fs::resize_file(plate, vantrel::platform::FileLoader::MAX_FILE_SIZE + 1); // sparse: nothing is written
         },
         "Cannot read '", "the file is too large"},
        {"text", [](const fs::path& plate) { std::ofstream(plate) << "not a picture\n"; }, "Cannot decode picture '",
         "not a PNG or JPEG file"},
        {"empty", [](const fs::path& plate) { std::ofstream(plate).close(); }, "Cannot decode picture '", "no data"},
        {"a PNG cut short",
         [&](const fs::path& plate) {
             std::ofstream(plate, std::ios::binary) << plateBytes.substr(0, plateBytes.size() / 2);
         },
         "Cannot decode picture '", "outofdata"},
    };
    for (size_t i = 0; i < std::size(plates); ++i) {
        const fs::path install = dir / ("plate-" + std::to_string(i));
        const std::string copy = installWithout(install, {platePath});
        plates[i].plant(install / "media" / platePath);
        holders.push_back({std::string("a first picture that is ") + plates[i].what, copy, (install / "media").string(),
                           plates[i].how, plates[i].reason});
    }
    const std::string emptyShot = (dir / "empty.png").string();
    eachRow(holders, [&](const Holder& holder) {
        eachRow({std::string("--headless"), "--headless --script " + script}, [&](const std::string& args) {
            SCOPED_TRACE(holder.what + ", " + args);
            fs::remove(emptyShot);
            const ProgramRun empty =
                runBinary(holder.binary, args + " --screen 800x512 --screenshot " + emptyShot + dataDir, "", true, 20);
            EXPECT_EQ(empty.status, 1) << empty.output;
            EXPECT_FALSE(fs::exists(data)) << "the data folder was made";
            const std::string line = "no media folder at " + holder.folder + " (the folder holds none of the game's media";
            EXPECT_NE(empty.output.find(line + (holder.reason.empty() ? ")" : ": ")), std::string::npos) << empty.output;
            if (!holder.reason.empty()) {
                EXPECT_NE(empty.output.find(line + ": " + holder.how), std::string::npos) << empty.output;
                EXPECT_NE(empty.output.find(holder.reason + "): "), std::string::npos) << empty.output;
            }
            EXPECT_EQ(empty.output.find("not found"), std::string::npos) << empty.output;
            // Of a picture that does not decode, the window says why too.
            const bool undecodable = holder.how == "Cannot decode picture '";
            Picture window;
            ASSERT_TRUE(load(emptyShot, window));
            EXPECT_EQ(unlikeTheFatalText(window, "Fatal error: the game's media folder holds none of the game's media (" +
                                                     holder.folder + ")" +
                                                     (undecodable ? ": its first picture does not decode (" +
                                                                        holder.reason + ")"
                                                                  : "")),
                      0);
        });
    });
    for (size_t i = 0; i < std::size(plates); ++i) fs::remove_all(dir / ("plate-" + std::to_string(i)));
}

// The media and fonts folders beside the program may be symbolic links to a build's folders, or
// folders whose entries are links (a distribution's shared files): a scripted start-up loads its
// media through them, refuses none of it and shows the plate.
TEST(Program, MediaAndFontsFoldersMayBeLinks) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-linked-media-test";
    const fs::path media = VANTREL_MEDIA_DIR, fonts = fs::path(VANTREL_MEDIA_DIR).parent_path() / "fonts";
    struct Layout {
        std::string name;
        std::function<void(const fs::path& install)> lay;
    };
    const std::vector<Layout> layouts = {
        {"the folders are links",
         [&](const fs::path& install) {
             fs::create_directory_symlink(media, install / "media");
             fs::create_directory_symlink(fonts, install / "fonts");
         }},
        {"every entry of media/ and every file of fonts/ is a link",
         [&](const fs::path& install) {
             fs::create_directories(install / "media");
             for (const fs::directory_entry& entry : fs::directory_iterator(media))
                 fs::create_symlink(entry.path(), install / "media" / entry.path().filename());
             for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fonts)) {
                 const fs::path here = install / "fonts" / entry.path().lexically_relative(fonts);
                 if (entry.is_directory()) {
                     fs::create_directories(here);
                 } else {
                     fs::create_directories(here.parent_path());
                     fs::create_symlink(entry.path(), here);
                 }
             }
         }},
    };
    Picture plate;
    ASSERT_TRUE(loadAll(
        {{(media / std::string(vantrel::StartUpScreen::PLATE_PATH).substr(sizeof("./media/") - 1)).string(), &plate}}));
    eachRow(layouts, [&](const Layout& layout) {
        SCOPED_TRACE(layout.name);
        const std::string binary = installWithout(dir / "install", {}, false);
        layout.lay(dir / "install");
        const std::string shot = (dir / "shot.png").string(), script = (dir / "script.txt").string();
        fs::remove(shot);
        std::ofstream(script) << "1 screenshot " << shot << "\n1 quit\n";
        const ProgramRun linked = runBinary(binary, "--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 "
                                                    "--frames 120 --script " + script);
        EXPECT_EQ(linked.status, 0) << linked.output;
        EXPECT_EQ(linked.output.find("leaves the media root"), std::string::npos) << linked.output.substr(0, 2000);
        EXPECT_EQ(linked.output.find("Cannot read"), std::string::npos) << linked.output.substr(0, 2000);
        Picture pic;
        ASSERT_TRUE(loadAll({{shot, &pic}}));
        ASSERT_EQ(pic.w, 800);
        // At 1 s the plate's picture (at 184, 125, drawn 1:1) is fading in: its rectangle stands out
        // from the stage's colour, which is all a start-up without its media shows there.
        const int plateX = 184, plateY = 125;
        const uint32_t stage = pic.at(0, 0);
        int shown = 0;
        for (int y = plateY; y < plateY + plate.h; ++y)
            for (int x = plateX; x < plateX + plate.w; ++x) shown += distance(pic.at(x, y), stage) > 24;
        EXPECT_GT(shown, plate.w * plate.h * 9 / 10);
    });
    fs::remove_all(dir);
}

namespace {

// A region of a stand-in sheet, by its descriptor.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};
Region regionOf(const std::string& sheetXml, const std::string& name) {
    pugi::xml_document doc;
    if (!doc.load_file(sheetXml.c_str())) return {};
    for (pugi::xml_node sub : doc.child("TextureAtlas").children("SubTexture"))
        if (name == sub.attribute("name").as_string())
            return {sub.attribute("x").as_int(), sub.attribute("y").as_int(), sub.attribute("width").as_int(),
                    sub.attribute("height").as_int()};
    return {};
}

// How many pixels of a grid over the middle of the region differ from the sheet's picture drawn 1:1
// at (atX, atY). The margins leave out the HUD pieces that lie over a page or a close-up.
int differences(const Picture& shot, int atX, int atY, const Picture& sheet, const Region& r) {
    int wrong = 0;
    for (int y = 100; y < r.h - 120; y += 7)
        for (int x = 60; x < r.w - 60; x += 7) wrong += shot.at(atX + x, atY + y) != sheet.at(r.x + x, r.y + y);
    return wrong;
}

// Plays the script (60 steps a second, at most `frames` frames) on the saved game in dir/data and
// returns the game store it leaves; a failed run fails the test.
vantrel::SaveValue playScript(const std::filesystem::path& dir, const std::string& script, int frames = 4000) {
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script;
    EXPECT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames " +
                         std::to_string(frames) + " --script " + scriptFile +
                         " --data-dir " + (dir / "data").string()),
              0);
    return vantrel::SaveDatabase((dir / "data").string()).stored(vantrel::Save::GAME_STORE);
}

// The notebook's pages in a game store.
std::vector<std::string> notesOf(const vantrel::SaveValue& game) {
    std::vector<std::string> notes;
    for (const vantrel::SaveValue& page : game.get("NoteBook").get("NotesArray").elements())
        notes.push_back(page.asString().value_or(""));
    return notes;
}

// How many points of a grid over a sheet's picture drawn 1:1 at (atX, atY) differ clearly from it
// (over its top `rows` pixels only, when given).
int unlike(const Picture& screen, int atX, int atY, const Picture& sheet, const Region& r, int rows = 0) {
    EXPECT_GT(r.w, 0);
    int wrong = 0;
    const int bottom = rows > 0 ? std::min(r.h - 2, rows) : r.h - 2;
    for (int y = 2; y < bottom; y += 3)
        for (int x = 2; x < r.w - 2; x += 3) wrong += distance(screen.at(atX + x, atY + y), sheet.at(r.x + x, r.y + y)) > 40;
    return wrong;
}

// A stand-in sheet, and how unlike its picture `name` a screenshot is at (x, y).
struct SheetLook {
    const Picture& sheet;
    std::string xml;
    int operator()(const Picture& screen, int x, int y, const char* name) const {
        return unlike(screen, x, y, sheet, regionOf(xml, name));
    }
};
} // namespace

// Play as the program shows it, on a seeded saved game at the drain grate (eyeglasses in slot 0, the
// tiny screwdriver in slot 1, three notebook pages), driven by a script: through the menu, open the
// bar, arm the glasses, combine them with the screwdriver (the lens in its close-up), close the
// close-up, open the notebook, leaf, and leave through the menu button.
TEST(Program, ScriptedPlayCombinesReadsTheNotebookAndLeaves) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-hud-test");
    {
        SaveValue game = SaveValue::map();
        game.set("DeclareSave", true);
        game.set("CurrentRoomClass", "ExteriorGrate");
        game.set("Inventory", SaveValue::list({SaveValue::list({"item_Eyeglasses", "inven_eyeglasses_sm", 0.0, 1}),
                                               SaveValue::list({"item_TinyDriver", "inven_tinyDriver_sm", 1.0, 1})}));
        SaveValue notebook = SaveValue::map();
        notebook.set("NotesArray", SaveValue::list({"vantreldyne", "gatc", "chalkboard"}));
        notebook.set("SingleFlag", 0);
        game.set("NoteBook", notebook);
        vantrel::SaveDatabase db((dir / "data").string());
        ASSERT_TRUE(db.write(vantrel::Save::GAME_STORE, game));
    }
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"           // title
                          << "20 tap 200 120\n"           // Resume
                          << "25 tap 30 420\n"            // the tab: the bar opens
                          << "25.5 tap 167 474\n"         // glasses armed
                          << "26 tap 237 474\n"           // with the screwdriver: the lens
                          << "27 screenshot " << shot("lens.png") << "\n"
                          << "27.5 tap 100 150\n"         // close-up closed
                          << "28.5 tap 30 360\n"          // the notebook's button, raised with the bar
                          << "29 screenshot " << shot("notebook.png") << "\n"
                          << "29.5 tap 777 235\n"         // next spread
                          << "30 screenshot " << shot("leafed.png") << "\n"
                          << "30.5 tap 747 460\n"         // the menu button
                          << "34.5 screenshot " << shot("menu.png") << "\n"
                          << "34.6 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = VANTREL_MEDIA_DIR;
    Picture lens, notebook, leafed, menu, details, pages1, pages2, menuBg;
    ASSERT_TRUE(load(shot("lens.png"), lens));
    ASSERT_TRUE(load(shot("notebook.png"), notebook));
    ASSERT_TRUE(load(shot("leafed.png"), leafed));
    ASSERT_TRUE(load(shot("menu.png"), menu));
    for (const Picture* p : {&lens, &notebook, &leafed, &menu}) {
        ASSERT_EQ(p->w, 800);
        ASSERT_EQ(p->h, 512);
    }

    // The lens's close-up at (160, 30), drawn as its picture over the dimmed screen.
    Region lensRegion;
    for (int v = 1; v <= 7 && lensRegion.w == 0; ++v) {
        const std::string sheet = media + "/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v00" + std::to_string(v);
        lensRegion = regionOf(sheet + ".xml", "inven_detail_lens");
        if (lensRegion.w) {
            ASSERT_TRUE(load(sheet + ".png", details));
        }
    }
    ASSERT_EQ(lensRegion.w, 392);
    EXPECT_EQ(differences(lens, 160, 30, details, lensRegion), 0);
    // The read-out bar is down with the lens's line: its picture differs from the room below it.
    EXPECT_NE(lens.at(670, 100), lens.at(670, 300));

    // The notebook: the first spread, then the second (the third page alone on the left).
    const std::string pages = media + "/graphics/HUD/NoteBook/NoteBook_Sprite_0";
    ASSERT_TRUE(load(pages + "1.png", pages1));
    ASSERT_TRUE(load(pages + "2.png", pages2));
    EXPECT_EQ(differences(notebook, 27, 7, pages1, regionOf(pages + "1.xml", "vantreldyne")), 0);
    EXPECT_EQ(differences(notebook, 400, 7, pages2, regionOf(pages + "2.xml", "gatc")), 0);
    EXPECT_EQ(differences(leafed, 27, 7, pages1, regionOf(pages + "1.xml", "chalkboard")), 0);
    EXPECT_GT(differences(leafed, 400, 7, pages2, regionOf(pages + "2.xml", "gatc")), 100)
        << "no right page on the last spread";

    // Back in the main menu: its background, rolled down, right of the buttons.
    ASSERT_TRUE(load(media + "/graphics/MainMenu/MainMenu/mainMenu_bg.jpg", menuBg));
    int wrong = 0;
    for (int y = 0; y < menu.h; y += 5)
        for (int x = 700; x < 800; x += 5) wrong += menu.at(x, y) != menuBg.at(x, y + 469);
    EXPECT_EQ(wrong, 0);
}

// The room kit end to end, on the test rooms: a saved game reopens in room A; its door cross-fades
// into the close-up B (the old room, then its fading snapshot, then B), whose book opens over it,
// turns a page and closes with the back button.
TEST(Program, TestRoomsWalkAndReadABook) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-rooms-test");
    vantrel::testing::writeSavedGame((dir / "data").string(),
                                     R"({"CurrentRoomClass": "TestRoomA", "TestRoomA": {"Door": "Open"}})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"  // title
                          << "20 tap 200 120\n"  // Resume
                          << "25 tap 660 270\n"  // A's door
                          << "25.25 screenshot " << shot("a.png") << "\n"
                          << "25.75 screenshot " << shot("fading.png") << "\n"
                          << "26.6 screenshot " << shot("b.png") << "\n"
                          << "27 tap 360 430\n"  // B's book
                          << "28 tap 600 250\n"  // the next page
                          << "28.5 screenshot " << shot("book.png") << "\n"
                          << "29 tap 740 40\n"   // back: the book closes
                          << "30 screenshot " << shot("closed.png") << "\n"
                          << "30.1 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --scene test-rooms --script " +
                         script + " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture a, fading, b, book, closed, bgA, bgB;
    ASSERT_TRUE(loadAll({{shot("a.png"), &a}, {shot("fading.png"), &fading}, {shot("b.png"), &b},
                         {shot("book.png"), &book}, {shot("closed.png"), &closed},
                         {media + "TestRoomA/testRoomA_bg.jpg", &bgA}, {media + "TestRoomB/testRoomB_bg.jpg", &bgB}}));
    // A point of the backgrounds that nothing covers in either room.
    const int x = 460, y = 300;
    ASSERT_GT(distance(bgA.at(x, y), bgB.at(x, y)), 40) << "the two stand-in backgrounds should differ there";
    EXPECT_LT(distance(a.at(x, y), bgA.at(x, y)), 12);      // the old room, still on top
    EXPECT_GT(distance(fading.at(x, y), bgA.at(x, y)), 12); // its snapshot half faded over B
    EXPECT_GT(distance(fading.at(x, y), bgB.at(x, y)), 12);
    EXPECT_LT(distance(b.at(x, y), bgB.at(x, y)), 12);      // B alone
    EXPECT_GT(distance(book.at(x, y), bgB.at(x, y)), 12);   // the book's backdrop darkens B
    EXPECT_LT(distance(closed.at(x, y), bgB.at(x, y)), 12); // closed again
}

// Five rooms whose backgrounds are missing from the media are still left by their exits, on a saved
// game in the second-floor hall (the fire escape's ladder let down): its stairs to the lobby, out to
// the street, the way to the yard, back to the street and to the yard again, up the ladder to the
// lower landing, its stairs up and the upper landing's stairs down. Where the walks led is in the
// data folder.
TEST(Program, RoomsWithoutTheirBackgroundsAreLeftByTheirExits) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "vantrel-no-backgrounds-test";
    const std::string binary = installWithout(dir / "install", {"graphics/InGame/SecondFloorHall/secondFloorHall_bg.jpg",
                                                                "graphics/InGame/Exterior/exterior_bg.jpg",
                                                                "graphics/InGame/ExteriorRear/exteriorRear_bg.jpg",
                                                                "graphics/InGame/ExteriorFireEscape/exteriorFireEscape_bg.jpg",
                                                                "graphics/InGame/ExteriorFireEscapeUpper/exteriorFireEscapeUpper_bg.jpg"});
    fs::create_directories(dir / "data");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "SecondFloorHall",
                                                                  "ExteriorFireEscape": {"LadderDown": "Yes"}})");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"  // title
                          << "20 tap 200 120\n"  // Resume
                          << "23.5 screenshot " << (dir / "hall.png").string() << "\n" // drawn without it
                          << "24 tap 82 342\n"   // the hall's stairs: the lobby
                          << "27 tap 745 30\n"   // the lobby's back button: the street
                          << "30.5 tap 724 319\n" // the street's side: the yard
                          << "33 screenshot " << (dir / "yard.png").string() << "\n"
                          << "33.5 tap 63 265\n"  // the yard's way out: the street
                          << "36.5 tap 724 319\n" // the yard again
                          << "39.5 tap 540 200\n" // the ladder: the lower landing
                          << "42.5 tap 392 148\n" // its stairs: the upper landing
                          << "45 screenshot " << (dir / "upper.png").string() << "\n"
                          << "45.5 tap 585 354\n" // its stairs: the lower landing
                          << "48.5 quit\n";
    const ProgramRun run = runBinary(binary, "--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 "
                                             "--frames 4000 --script " + script + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("secondFloorHall_bg.jpg"), std::string::npos) << "the missing picture is named";
    for (const char* shot : {"hall.png", "yard.png", "upper.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    vantrel::SaveDatabase db((dir / "data").string());
    const vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("CurrentRoomClass"), vantrel::SaveValue("ExteriorFireEscape")) << run.output;
    EXPECT_EQ(game.get("Exterior").get("ComingFromLobby"), vantrel::SaveValue("No")) << "the lobby led to the street";
}

// The hints as the program shows them, on a saved game at the calibrator stage resumed in the lift
// with hints on: the "?" button opens the hint, the title shows the solution, a touch away closes
// the dialogue. The three screenshots differ where the hint, the solution and the room show; the
// saved game is left as it was.
TEST(Program, HintButtonShowsHintAndSolution) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-hint-test");
    SaveValue game = vantrel::testing::storeBefore(vantrel::hints::hintChain(), "ContainmentCalibratorHint");
    const SaveValue solved = vantrel::testing::storeBefore(vantrel::hints::solutionChain(), "ContainmentCalibratorSolution");
    for (const auto& [name, record] : solved.entries())
        for (const auto& [key, value] : record.entries()) {
            if (!game.get(name).isMap()) game.set(name, SaveValue::map());
            game.get(name).set(key, value);
        }
    game.set("CurrentRoomClass", "Lift");
    vantrel::testing::writeSavedRecords((dir / "data").string(), game, R"({"Enabled": true})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"  // title
                          << "20 tap 200 120\n"  // Resume
                          << "25 tap 768 338\n"  // the "?" button
                          << "26 screenshot " << shot("hint.png") << "\n"
                          << "26.5 tap 390 285\n" // "See Solution?"
                          << "27 screenshot " << shot("solution.png") << "\n"
                          << "27.5 tap 100 100\n" // away: the dialogue closes
                          << "28.5 screenshot " << shot("closed.png") << "\n"
                          << "28.6 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    Picture hint, solution, closed;
    ASSERT_TRUE(loadAll({{shot("hint.png"), &hint}, {shot("solution.png"), &solution}, {shot("closed.png"), &closed}}));
    const auto yellow = [](const Picture& p, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = p.at(x, y);
                count += ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) < 90 ? 1 : 0;
            }
        return count;
    };
    // The hint's line and the title, then the solution's longer text in their place.
    EXPECT_GT(yellow(hint, 80, 100, 718, 230), 100) << "the hint";
    EXPECT_GT(yellow(hint, 270, 240, 520, 340), 50) << "See Solution?";
    const auto brightness = [](const Picture& p, int x, int y) {
        const uint32_t c = p.at(x, y);
        return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
    };
    // The title's letters lie on the plain panel: no box is drawn there that the solution would lie over.
    EXPECT_LT(std::abs(int(brightness(hint, 270, 244)) - int(brightness(hint, 150, 380))), 30) << "a box behind the title";
    EXPECT_GT(yellow(solution, 72, 85, 710, 345), yellow(hint, 72, 85, 710, 345)) << "the solution is the longer text";
    EXPECT_GT(changedPixels(hint, solution, 72, 85, 718, 345), 200);
    // Closed: the room again where the dialogue lay, and the button undimmed.
    EXPECT_GT(changedPixels(hint, closed, 0, 440, 600, 512), 1000) << "the dimming is gone";
    EXPECT_GT(changedPixels(solution, closed, 72, 85, 718, 345), 200);
    EXPECT_GT(changedPixels(hint, closed, 740, 310, 796, 366), 100) << "the button is no longer dimmed";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue stored = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(stored.get("CurrentRoomClass"), SaveValue("Lift"));
    EXPECT_EQ(stored.get("ContainmentConsole").get("SpinnerOn"), SaveValue("Yes"));
    EXPECT_TRUE(stored.get("ContainmentCalibrator").get("Solved").isNull());
}

// The front of the building office end to end, on a saved game in the office with the push box
// fitted: the desk (a drawer, the knob, the booklet turned and closed), the copier (the lid, the
// book), then the push box, where the code is typed and entered; 4 s later the office shows the
// back-office door open. The records in the data folder say what was done.
TEST(Program, OfficeFrontDeskCopierAndThePushBoxCode) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-office-front-test");
    vantrel::testing::writeSavedGame(
        (dir / "data").string(),
        R"({"CurrentRoomClass": "BuildingOffice", "BuildingOfficePushBox": {"PushBox": "Attached"}})");
    const auto shot = [&](const std::string& name) { return (dir / name).string(); };
    std::ostringstream script;
    double t = 24;
    const auto at = [&](double time) -> std::ostream& {
        t = time;
        return script << t << " ";
    };
    script << "11 tap 400 256\n"   // title
           << "20 tap 200 120\n";  // Resume
    at(24) << "screenshot " << shot("office.png") << "\n";
    at(25) << "tap 520 280\n";     // the desk
    at(27) << "tap 230 350\n";     // the upper drawer
    at(27.5) << "tap 240 380\n";   // the knob
    at(28) << "screenshot " << shot("knob.png") << "\n";
    at(28.5) << "tap 100 150\n";   // the knob's close-up goes
    at(29.5) << "tap 400 210\n";   // the booklet
    at(30.3) << "tap 400 250\n";   // its next page
    at(30.8) << "screenshot " << shot("booklet.png") << "\n";
    at(31) << "tap 740 40\n";      // back: the booklet closes
    at(32) << "tap 740 40\n";      // back to the office
    at(34) << "tap 90 250\n";      // the copier
    at(36) << "tap 350 150\n";     // its lid
    at(36.5) << "tap 380 200\n";   // the book on the glass
    at(37.3) << "screenshot " << shot("copier_book.png") << "\n";
    at(37.5) << "tap 740 40\n";    // back: the book closes
    at(38.5) << "tap 740 40\n";    // back to the office
    at(40.5) << "tap 325 150\n";   // the push box
    at(42.5) << "screenshot " << shot("push_box.png") << "\n";
    // Each character from "*", by the shorter way round the screens' cycle, then the next screen.
    const std::string_view cycle = "*9876543210abcdefghijklmnopqrstuvwxyz";
    for (char c : vantrel::answers::PushBoxCode) {
        const size_t down = cycle.find(c);
        const bool goDown = down <= cycle.size() - down;
        for (size_t n = goDown ? down : cycle.size() - down; n > 0; --n)
            at(t + 0.1) << (goDown ? "tap 637 116\n" : "tap 510 116\n");
        at(t + 0.1) << "tap 637 242\n";
    }
    at(t + 0.2) << "screenshot " << shot("code.png") << "\n";
    at(t + 0.3) << "tap 637 378\n"; // enter
    const double entered = t;
    at(entered + 4) << "screenshot " << shot("door.png") << "\n";
    at(t + 0.1) << "quit\n";
    const SaveValue game = playScript(dir, script.str());
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("BuildingOffice"));
    const SaveValue desk = game.get("BuildingOfficeDesk");
    EXPECT_EQ(desk.get("DrawerUpper"), SaveValue("open"));
    EXPECT_EQ(desk.get("Knob"), SaveValue("PickedUp"));
    EXPECT_EQ(desk.get("Book"), SaveValue("closed"));
    EXPECT_EQ(desk.get("BookCurrentPage"), SaveValue(1));
    const SaveValue copier = game.get("BuildingOfficeCopier");
    EXPECT_EQ(copier.get("Lid"), SaveValue("Open"));
    EXPECT_EQ(copier.get("Book"), SaveValue("closed"));
    const SaveValue box = game.get("BuildingOfficePushBox");
    EXPECT_EQ(box.get("Solved"), SaveValue("Yes"));
    for (size_t i = 0; i < vantrel::answers::PushBoxCode.size(); ++i)
        EXPECT_EQ(box.get("tBlock0" + std::to_string(i)), SaveValue(std::string(1, vantrel::answers::PushBoxCode[i])));
    const SaveValue office = game.get("BuildingOffice");
    EXPECT_EQ(office.get("BackOfficeDoorUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(office.get("BackOfficeDoor"), SaveValue("Open"));
    const std::vector<std::string> notes = notesOf(game);
    for (const char* page : {"morse_book_page_00", "morse_book_page_01", "drobelt"})
        EXPECT_NE(std::find(notes.begin(), notes.end(), page), notes.end()) << page;
    bool knob = false;
    for (const SaveValue& item : game.get("Inventory").elements()) knob = knob || item.at(0) == SaveValue("item_Knob");
    EXPECT_TRUE(knob);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture officeShot, door, booklet, officeBg, deskBg;
    ASSERT_TRUE(loadAll({{shot("office.png"), &officeShot}, {shot("door.png"), &door}, {shot("booklet.png"), &booklet},
                         {media + "BuildingOffice/buildingOffice_bg.jpg", &officeBg},
                         {media + "BuildingOfficeDesk/buildingOfficeDesk_bg.jpg", &deskBg}}));
    for (const std::string name : {"knob.png", "copier_book.png", "push_box.png", "code.png"})
        EXPECT_TRUE(fs::exists(shot(name))) << name;
    // Inside the back-office door's picture: drawn at first, gone once the door stands open.
    EXPECT_GT(distance(officeShot.at(270, 250), officeBg.at(270, 250)), 12);
    EXPECT_LT(distance(door.at(270, 250), officeBg.at(270, 250)), 12);
    // The open booklet's backdrop darkens the desk.
    EXPECT_GT(distance(booklet.at(650, 380), deskBg.at(650, 380)), 12);
}

// The lobby end to end: a saved game reopens in the hall; the counter, the desk (whose computer
// boots, then opens the console), the console's door and elevator locks, back three times, then the
// management door opens and so do the elevator doors. Each room shows its own background after its
// walk, and the saved records tell what was done.
TEST(Program, LobbyWalksUnlocksAndOpens) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-lobby-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "Lobby"})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"   // title
                          << "19.5 tap 200 110\n" // Resume: the hall
                          << "23.8 screenshot " << shot("hall") << "\n"
                          << "24 tap 300 320\n" // the counter
                          << "25.8 screenshot " << shot("counter") << "\n"
                          << "26 tap 510 200\n" // the desk
                          << "27.8 screenshot " << shot("desk") << "\n"
                          << "28 tap 520 250\n" // the computer boots
                          << "30.5 tap 520 250\n" // and opens the console
                          << "32.3 screenshot " << shot("console") << "\n"
                          << "32.5 tap 140 335\n" // the door page
                          << "33 tap 390 200\n"   // its lock
                          << "34.5 tap 140 260\n" // the elevator page
                          << "35 tap 390 200\n"   // its lock
                          << "35.5 tap 745 30\n"  // back to the desk
                          << "37.3 screenshot " << shot("desk-again") << "\n"
                          << "37.5 tap 745 30\n" // the counter
                          << "39.3 screenshot " << shot("counter-again") << "\n"
                          << "39.5 tap 745 30\n" // the hall
                          << "41.3 screenshot " << shot("hall-again") << "\n"
                          << "41.5 tap 60 290\n"  // the management door opens
                          << "42 tap 550 280\n"   // the elevator doors open
                          << "42.6 screenshot " << shot("open") << "\n"
                          << "42.7 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    // After each walk, a point that nothing covers in any of the four rooms shows that room's background.
    const int x = 540, y = 495;
    const std::pair<const char*, const char*> walks[] = {
        {"hall", "Lobby/lobby_bg.jpg"},         {"counter", "LobbyCounter/lobbyCounter_bg.jpg"},
        {"desk", "LobbyDesk/lobbyDesk_bg.jpg"}, {"console", "LobbyComputer/lobbyComputer_bg.jpg"},
        {"desk-again", "LobbyDesk/lobbyDesk_bg.jpg"}, {"counter-again", "LobbyCounter/lobbyCounter_bg.jpg"},
        {"hall-again", "Lobby/lobby_bg.jpg"},
    };
    uint32_t previous = 0;
    eachRow(walks, [&](const auto& walk) {
        const auto& [name, background] = walk;
        SCOPED_TRACE(name);
        Picture screen, bg;
        ASSERT_TRUE(load(shot(name), screen));
        ASSERT_TRUE(load(media + background, bg));
        EXPECT_LT(distance(screen.at(x, y), bg.at(x, y)), 12);
        if (previous) {
            EXPECT_GT(distance(screen.at(x, y), previous), 24) << "the rooms' stand-ins should differ there";
        }
        previous = screen.at(x, y);
    });
    // The management door and the elevator doors are open: the hall's background shows there.
    Picture closed, open, hallBg;
    ASSERT_TRUE(load(shot("hall-again"), closed));
    ASSERT_TRUE(load(shot("open"), open));
    ASSERT_TRUE(load(media + "Lobby/lobby_bg.jpg", hallBg));
    for (auto [px, py] : {std::pair{60, 300}, {560, 300}}) {
        SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
        EXPECT_GT(distance(closed.at(px, py), hallBg.at(px, py)), 12) << "a door stands there at first";
        EXPECT_LT(distance(open.at(px, py), hallBg.at(px, py)), 12);
    }

    vantrel::SaveDatabase db((dir / "data").string());
    const vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("CurrentRoomClass"), vantrel::SaveValue("Lobby"));
    EXPECT_EQ(game.get("Lobby").get("OfficeDoor"), vantrel::SaveValue("open"));
    EXPECT_EQ(game.get("Lobby").get("FirstTime"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(game.get("LobbyDesk").get("Screen"), vantrel::SaveValue("on"));
    const vantrel::SaveValue console = game.get("LobbyComputer");
    EXPECT_EQ(console.get("mgnt"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(console.get("elevator"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(console.get("currentPage"), vantrel::SaveValue("elevator"));
}

// A game resumed in the back office just after the bookcase puzzle: the bookcase slides aside, the
// way behind it leads to the lift, the cage is called up, the landing door opened, the cage entered,
// its gate shut, and it rides down; the records say so afterwards.
TEST(Program, BackOfficeToTheBottomOfTheLift) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-lift-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "BuildingOfficeBack",
                                                                  "BuildingOfficeBookCase": {"Solved": "Yes"}})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n" // title
                          << "20 tap 200 120\n" // Resume: the bookcase opens 2 s after the room is in
                          << "24.5 screenshot " << shot("open.png") << "\n"
                          << "25 tap 600 200\n" // the way behind it
                          << "26.5 screenshot " << shot("landing.png") << "\n"
                          << "27 tap 222 155\n" // the button: the cage rises after 1 s
                          << "29.5 screenshot " << shot("up.png") << "\n"
                          << "30 tap 520 250\n" // the landing door
                          << "30.5 screenshot " << shot("door.png") << "\n"
                          << "31 tap 540 250\n" // into the cage
                          << "33 screenshot " << shot("cage.png") << "\n"
                          << "33.5 tap 300 250\n" // the gate shuts
                          << "34 screenshot " << shot("gate.png") << "\n"
                          << "34.5 tap 590 340\n" // down: the trip starts after 0.5 s
                          << "36.5 screenshot " << shot("bottom.png") << "\n"
                          << "37 tap 300 250\n" // the gate opens
                          << "37.5 screenshot " << shot("out.png") << "\n"
                          << "37.6 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture open, landing, up, door, cage, gate, bottom, out, backBg;
    ASSERT_TRUE(loadAll({{shot("open.png"), &open}, {shot("landing.png"), &landing}, {shot("up.png"), &up},
                         {shot("door.png"), &door}, {shot("cage.png"), &cage}, {shot("gate.png"), &gate},
                         {shot("bottom.png"), &bottom}, {shot("out.png"), &out},
                         {media + "BuildingOfficeBack/buildingOfficeBack_bg.jpg", &backBg}}));
    EXPECT_GT(changedPixels(open, backBg, 565, 70, 710, 320), 10000) << "the bookcase slid aside";
    EXPECT_GT(changedPixels(landing, up, 406, 0, 646, 140), 10000) << "the cage came up";
    EXPECT_GT(changedPixels(up, door, 462, 142, 582, 382), 100) << "the door opened";
    EXPECT_GT(changedPixels(cage, gate, 0, 0, 422, 512), 100) << "the gate shut";
    EXPECT_GT(changedPixels(gate, bottom, 0, 60, 430, 512), 10000) << "the cage went down";
    EXPECT_GT(changedPixels(bottom, out, 0, 0, 422, 512), 100) << "the gate opened";

    vantrel::SaveDatabase db((dir / "data").string());
    const vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("CurrentRoomClass"), vantrel::SaveValue("LiftElevator"));
    EXPECT_EQ(game.get("BuildingOfficeBack").get("bookcase"), vantrel::SaveValue("open"));
    EXPECT_EQ(game.get("Lift").get("ElevatorUp"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(game.get("Lift").get("Door"), vantrel::SaveValue("Open"));
    EXPECT_EQ(game.get("LiftElevator").get("ElevatorDown"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(game.get("LiftElevator").get("Gate"), vantrel::SaveValue("Open"));
    fs::remove_all(dir);
}

// A new game played through the exterior as the program shows it: from the street round to the rear
// yard, into the drain grate (lifted, the key card taken, its close-up closed), back to the street,
// where the card opens the doors and a second tap walks into the lobby. One screenshot per screen;
// the saved records afterwards.
TEST(Program, ExteriorNewGameTakesTheKeyCardAndOpensTheDoors) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-exterior-test");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    // A new game opens with the opening sequence; its five taps take play into the street by 46 s.
    std::ofstream(script) << "11 tap 400 256\n"    // title
                          << "19.5 tap 200 120\n"  // new game
                          << openingTaps()
                          << "46 screenshot " << shot("street.png") << "\n"
                          << "46.5 tap 720 320\n"  // the passage: the rear yard
                          << "49 screenshot " << shot("yard.png") << "\n"
                          << "49.5 tap 500 420\n"  // the drain grate
                          << "52 tap 400 250\n"    // lifted
                          << "52.5 tap 380 280\n"  // the key card, shown close up
                          << "53.5 screenshot " << shot("card.png") << "\n"
                          << "56.5 tap 740 40\n"   // its description gone: the close-up closes
                          << "57.5 screenshot " << shot("grate.png") << "\n"
                          << "58 tap 740 40\n"     // back to the yard
                          << "60.5 tap 50 280\n"   // back to the street
                          << "63 tap 450 300\n"    // the armed card opens the doors
                          << "63.4 screenshot " << shot("doors.png") << "\n"
                          << "63.6 tap 450 300\n"  // into the lobby
                          << "66 screenshot " << shot("lobby.png") << "\n"
                          << "66.1 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4500 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture street, yard, card, grate, doors, lobby, streetBg, yardBg, grateBg, lobbyBg;
    ASSERT_TRUE(loadAll({{shot("street.png"), &street}, {shot("yard.png"), &yard}, {shot("card.png"), &card},
                         {shot("grate.png"), &grate}, {shot("doors.png"), &doors}, {shot("lobby.png"), &lobby},
                         {media + "Exterior/exterior_bg.jpg", &streetBg},
                         {media + "ExteriorRear/exteriorRear_bg.jpg", &yardBg},
                         {media + "ExteriorGrate/exteriorGrate_bg.jpg", &grateBg},
                         {media + "Lobby/lobby_bg.jpg", &lobbyBg}}));
    // Points where nothing lies over each room's background (the grate's lifted).
    expectSeen({
        {street, streetBg, 100, 250, true},
        {street, streetBg, 450, 300, false}, // the closed doors
        {yard, yardBg, 250, 150, true},
        {grate, grateBg, 600, 380, true},
        {card, grateBg, 600, 380, false},     // dimmed behind the card's close-up
        {doors, streetBg, 450, 300, true},    // the doors stand open
        {lobby, lobbyBg, 400, 380, true},
        {lobby, streetBg, 400, 380, false},
    });

    vantrel::SaveDatabase db((dir / "data").string());
    const vantrel::SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("ExteriorGrate").get("Grate"), vantrel::SaveValue("Open"));
    EXPECT_EQ(game.get("ExteriorGrate").get("Keys"), vantrel::SaveValue("PickedUp"));
    EXPECT_EQ(game.get("Exterior").get("FirstTime"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(game.get("Exterior").get("DoorUnlocked"), vantrel::SaveValue("Yes"));
    EXPECT_EQ(game.get("CurrentRoomClass"), vantrel::SaveValue("Lobby"));
    for (const vantrel::SaveValue& entry : game.get("Inventory").elements())
        EXPECT_NE(entry.at(0), vantrel::SaveValue("item_KeyCard")) << "the card was used up";
}

// The second floor played through by a script on a saved game resumed in the hall with the knob in
// the chain lock: the lock area opens the lock, six drags enter the answer, the lock opens and the
// hall's left door swings open by itself; the cart gives the paper towels and the painting is seen.
TEST(Program, SecondFloorOpensTheChainLockTakesTheTowelsAndSeesThePainting) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-secondfloor-test");
    vantrel::testing::writeSavedGame((dir / "data").string(),
                                     R"({"CurrentRoomClass": "SecondFloorHall", "DirLock": {"KnobAttached": "Yes"}})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    {
        std::ofstream out(script);
        out << "11 tap 400 256\n"  // title
            << "20 tap 200 120\n"  // Resume
            << "23 tap 476 220\n"; // the lock area
        // Left, right, up, right, down, down: a drag from the lock face into each arrow's sector.
        const char* drags[][2] = {{"290 321", "285 321"}, {"515 321", "520 321"}, {"400 200", "400 195"},
                                  {"515 321", "520 321"}, {"400 440", "400 445"}, {"400 440", "400 445"}};
        double t = 25;
        for (const auto& drag : drags) {
            out << t << " down " << drag[0] << "\n" << t + 0.1 << " move " << drag[1] << "\n"
                << t + 0.2 << " up " << drag[1] << "\n";
            t += 0.5;
        }
        // The sixth light at 27.6 s: the lock opens at 29.1 s, the hall comes at 30.6 s.
        out << "29.5 screenshot " << shot("lock.png") << "\n"
            << "33.1 screenshot " << shot("hall.png") << "\n"
            << "33.5 tap 300 400\n"  // the cart
            << "35.5 tap 200 50\n"   // the paper towels
            << "36.5 tap 100 150\n"  // away from the towels' close-up: it closes
            << "37.5 tap 740 40\n"   // back to the hall
            << "39.5 tap 650 130\n"  // the painting
            << "41.5 screenshot " << shot("painting.png") << "\n"
            << "41.6 quit\n";
    }
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture lock, hall, painting, lockSheet, hallBg, paintingBg;
    ASSERT_TRUE(loadAll({{shot("lock.png"), &lock}, {shot("hall.png"), &hall}, {shot("painting.png"), &painting},
                         {media + "DirLock/DirLock_Sprite_01.jpg", &lockSheet},
                         {media + "SecondFloorHall/secondFloorHall_bg.jpg", &hallBg},
                         {media + "SecondFloorPainting/secondFloorPainting_bg.jpg", &paintingBg}}));
    const auto near = [](uint32_t p, uint32_t q) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 12) return false;
        return true;
    };
    // The opened lock's outline over the lock's background, left of the dial.
    const Region bg = regionOf(media + "DirLock/DirLock_Sprite_01.xml", "dirLock_bg");
    ASSERT_EQ(bg.w, 800);
    EXPECT_FALSE(near(lock.at(120, 200), lockSheet.at(bg.x + 120, bg.y + 200)));
    EXPECT_TRUE(near(lock.at(60, 200), lockSheet.at(bg.x + 60, bg.y + 200)));
    // The hall: the left door open (the background shows through), the right one still shut.
    EXPECT_TRUE(near(hall.at(430, 200), hallBg.at(430, 200)));
    EXPECT_FALSE(near(hall.at(520, 200), hallBg.at(520, 200)));
    EXPECT_TRUE(near(painting.at(400, 300), paintingBg.at(400, 300)));

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue lockRecord = game.get("DirLock");
    EXPECT_EQ(lockRecord.get("Solved"), SaveValue("Yes"));
    for (size_t i = 0; i < vantrel::answers::ChainLockColours.size(); ++i)
        EXPECT_EQ(lockRecord.get("pos_0" + std::to_string(i)), SaveValue(std::string(vantrel::answers::ChainLockColours[i])));
    EXPECT_EQ(game.get("SecondFloorHall").get("chains"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("SecondFloorHall").get("door_left"), SaveValue("open"));
    EXPECT_EQ(game.get("SecondFloorCart").get("paperTowels"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("SecondFloorPainting").get("SeenIt"), SaveValue("Yes"));
    bool towels = false;
    for (const SaveValue& item : game.get("Inventory").elements()) towels |= item.at(0) == SaveValue("item_PaperTowels");
    EXPECT_TRUE(towels);
    bool page = false;
    for (const SaveValue& note : game.get("NoteBook").get("NotesArray").elements()) page |= note == SaveValue("hex_painting");
    EXPECT_TRUE(page);
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("SecondFloorPainting"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The containment cave as the program shows it, on a game saved in the cave with the grown hand
// carried: the panel's five swipes (each down on a slider, lifted 60 points higher or lower) solve it,
// the panel returns to the cave, whose hatch turns orange; in the hatch's close-up the armed hand
// unlocks the hatch, which then opens. A screenshot after each step; the records afterwards.
TEST(Program, ContainmentPanelTurnsTheHatchAndTheHandOpensIt) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-containment-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "Containment",
        "Inventory": [["item_Hand", "inven_hand_sm", 0, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    const std::string script = (dir / "script.txt").string();
    // Sliders 0, 1, 3, 4 and 5: where the finger goes down, and up (-60) or down (+60).
    const int swipes[][3] = {{130, 110, -60}, {290, 140, 60}, {120, 330, -60}, {295, 320, -60}, {420, 315, 60}};
    {
        std::ofstream out(script);
        out << "11 tap 400 256\n"  // title
            << "20 tap 200 120\n"  // Resume: the cave
            << "23.5 screenshot " << shot("cave") << "\n"
            << "24 tap 70 220\n"   // the control panel
            << "26 screenshot " << shot("panel") << "\n";
        double t = 26.5;
        for (size_t i = 0; i < std::size(swipes); ++i) {
            out << t << " down " << swipes[i][0] << " " << swipes[i][1] << "\n"
                << t + 0.1 << " up " << swipes[i][0] << " " << swipes[i][1] + swipes[i][2] << "\n"
                << t + 0.3 << " screenshot " << shot("swipe" + std::to_string(i)) << "\n";
            t += 0.5;
        }
        // The last swipe at 28.6 s: back in the cave by 30.6 s, the hatch orange 2 s later.
        out << "34.1 screenshot " << shot("orange") << "\n"
            << "34.5 tap 390 300\n"  // the hatch
            << "36.5 screenshot " << shot("hatch") << "\n"
            << "37 tap 30 420\n"     // the inventory's tab
            << "37.5 tap 167 474\n"  // the hand, armed
            << "38 screenshot " << shot("armed") << "\n"
            << "38.5 tap 400 230\n"  // on the palm screen
            << "38.8 screenshot " << shot("palm") << "\n"
            << "41 screenshot " << shot("unlocked") << "\n"
            << "41.2 tap 250 400\n"  // the hatch opens
            << "41.6 screenshot " << shot("open") << "\n"
            << "41.7 quit\n";
    }
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    const std::string caveSheet = media + "Containment/Containment_Sprite_02";
    const std::string panelSheet = media + "ContainmentControl/ContainmentControl_Sprite_01";
    const std::string hatchSheet = media + "ContainmentHatch/ContainmentHatch_Sprite_01";
    Picture cave, panel, orange, hatch, armed, palm, unlocked, open, caveBg, panelBg, caveSprites, panelSprites,
        hatchSprites;
    ASSERT_TRUE(loadAll({{shot("cave"), &cave}, {shot("panel"), &panel}, {shot("orange"), &orange},
                         {shot("hatch"), &hatch}, {shot("armed"), &armed}, {shot("palm"), &palm},
                         {shot("unlocked"), &unlocked}, {shot("open"), &open},
                         {media + "Containment/containment_bg.jpg", &caveBg},
                         {media + "ContainmentControl/containmentControl_bg.jpg", &panelBg},
                         {caveSheet + ".png", &caveSprites}, {panelSheet + ".png", &panelSprites},
                         {hatchSheet + ".png", &hatchSprites}}));
    // The top of a sheet's picture only: the HUD's tabs lie lower (it differs more than the hatch's
    // faint tint does).
    constexpr int kTop = 130;
    EXPECT_LT(distance(cave.at(600, 470), caveBg.at(600, 470)), 12) << "the cave";
    EXPECT_LT(distance(panel.at(600, 470), panelBg.at(600, 470)), 12) << "the panel";
    // Each swipe shows its slider's new picture: 0 high, 1 low, 3 high, 4 high, 5 low.
    const std::pair<const char*, std::pair<int, int>> moved[] = {
        {"pos_00_02", {37, 10}}, {"pos_01_00", {231, 59}}, {"pos_03_02", {38, 238}},
        {"pos_04_02", {228, 245}}, {"pos_05_00", {360, 249}}};
    eachRow(std::views::iota(size_t{0}, std::size(moved)), [&](size_t i) {
        SCOPED_TRACE(moved[i].first);
        Picture after;
        ASSERT_TRUE(load(shot("swipe" + std::to_string(i)), after));
        const auto [x, y] = moved[i].second;
        EXPECT_EQ(unlike(after, x, y, panelSprites, regionOf(panelSheet + ".xml", moved[i].first), kTop), 0);
        EXPECT_GT(unlike(panel, x, y, panelSprites, regionOf(panelSheet + ".xml", moved[i].first), kTop), 100);
    });
    // The cave: the green hatch first, the orange one after the turn (under the orange lock light).
    const Region green = regionOf(caveSheet + ".xml", "hatch_hatch_green");
    const Region orangeHatch = regionOf(caveSheet + ".xml", "hatch_hatch_orange");
    EXPECT_LT(unlike(cave, 293, 196, caveSprites, green, kTop), 300);
    EXPECT_LT(unlike(orange, 293, 196, caveSprites, orangeHatch, kTop), 300);
    EXPECT_GT(unlike(orange, 293, 196, caveSprites, green, kTop), 1000);
    // The palm screen: orange before the hand, the red disc while it reads it, red unlocked after.
    const auto screenLike = [&](const Picture& screen, const char* name) {
        return unlike(screen, 352, 183, hatchSprites, regionOf(hatchSheet + ".xml", name), kTop);
    };
    EXPECT_LT(std::min(screenLike(armed, "screen_orange_lock"), screenLike(armed, "screen_orange_hand")),
              screenLike(armed, "screen_green_lock"));
    EXPECT_LT(screenLike(palm, "screen_red_disc"), screenLike(palm, "screen_orange_x"));
    EXPECT_LT(screenLike(unlocked, "screen_red_unlock"), screenLike(unlocked, "screen_red_disc"));
    EXPECT_GT(changedPixels(unlocked, open, 160, 0, 660, 500), 10000) << "the hatch opened";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue panelRecord = game.get("ContainmentControl");
    for (size_t i : {0u, 1u, 3u, 4u, 5u})
        EXPECT_EQ(panelRecord.get("pos_0" + std::to_string(i)), SaveValue(std::string(vantrel::answers::SliderPattern[i])))
            << i;
    EXPECT_FALSE(panelRecord.has("pos_02")) << "slider 2 starts where the pattern has it";
    EXPECT_EQ(std::string(vantrel::answers::SliderPattern[2]), "1");
    EXPECT_EQ(panelRecord.get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(game.get("Containment").get("HatchOrange"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ContainmentHatch").get("Hand"), SaveValue("Attached"));
    EXPECT_EQ(game.get("ContainmentHatch").get("Hatch"), SaveValue("Open"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("ContainmentHatch"));
    for (const SaveValue& item : game.get("Inventory").elements()) EXPECT_NE(item.at(0), SaveValue("item_Hand"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The chamber into the ending as the program shows it, on a game saved at the calibrator, solved,
// with the three pearls in the core, the console's spinner on and the quanta on: the calibrator's
// screens (each glyph over its colour, named at its foot), back to the chamber, the console, its open
// grid screen (each cell's number faint on it), the fifteen primes (the grid solved, back in the
// chamber), the vortex opening on that arrival, and the core into the ending. A screenshot a step;
// the records.
TEST(Program, ChamberGridOpensTheVortexIntoTheEnding) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    namespace answers = vantrel::answers;
    const fs::path dir = freshRunDir("vantrel-chamber-test");
    std::string calibrator = R"("Solved": "Yes")";
    for (int i = 0; i < 8; ++i) {
        const std::string colour(answers::CalibratorColours[size_t(i)]);
        calibrator += ", \"" + vantrel::calibrator::colourKey(i) + "\": \"" + colour + "\", \"" +
                      vantrel::calibrator::letterKey(i) + "\": " + std::to_string(answers::CalibratorLetters[size_t(i)]) + ", \"" +
                      vantrel::calibrator::letterColourKey(i) + "\": \"" +
                      std::string(vantrel::calibrator::letterColourOn(colour)) + "\"";
    }
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "ContainmentCalibrator",
        "ContainmentCalibrator": {)" + calibrator + R"(}, "ContainmentConsole": {"SpinnerOn": "Yes", "PreviousStartUp": "Yes"},
        "ContainmentQuantum": {"RedAttached": "Yes", "GreenAttached": "Yes", "BlueAttached": "Yes", "WholeShine": "Yes"},
        "ContainmentInterior": {"PreviousStartUp": "Yes", "QuantaOn": "Yes", "FirstTime": "Yes"}})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    // The grid's numbers, row by row, and the middle of a number's cell.
    constexpr int spiral[] = {37, 36, 35, 34, 33, 32, 31, 38, 17, 16, 15, 14, 13, 30, 39, 18, 5,  4,  3,  12, 29, 40, 19, 6, 1,
                              2,  11, 28, 41, 20, 7,  8,  9,  10, 27, 42, 21, 22, 23, 24, 25, 26, 43, 44, 45, 46, 47, 48, 49};
    const auto corner = [&](int number) {
        const auto at = std::find(std::begin(spiral), std::end(spiral), number) - std::begin(spiral);
        return std::pair<int, int>{100 + 70 * int(at % 7), 12 + 70 * int(at / 7)};
    };
    const std::string script = (dir / "script.txt").string();
    {
        std::ofstream out(script);
        out << "11 tap 400 256\n"  // title
            << "20 tap 200 120\n"  // Resume: the calibrator
            << "23.5 screenshot " << shot("calibrator") << "\n"
            << "24 tap 740 40\n"   // back to the chamber
            << "26.5 screenshot " << shot("chamber") << "\n"
            << "27 tap 650 280\n"  // the console
            << "29 screenshot " << shot("console") << "\n"
            << "29.5 tap 200 280\n" // its grid screen, open
            << "31.5 screenshot " << shot("grid") << "\n";
        double t = 32;
        for (int prime : vantrel::answers::NumberGridPrimes) {
            const auto [x, y] = corner(prime);
            out << t << " tap " << x + 34 << " " << y + 34 << "\n";
            t += 0.3;
        }
        // The last prime at 36.2 s: back in the chamber by about 39 s, the vortex open 7 s later.
        out << "36.5 screenshot " << shot("solved") << "\n"
            << "46 screenshot " << shot("vortex") << "\n"
            << "46.2 tap 400 150\n" // the core: into the ending
            << "47.5 screenshot " << shot("ending") << "\n"
            << "47.6 quit\n";
    }
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    const std::string gridSheet = media + "ContainmentUlam/ContainmentUlam_Sprite_00";
    const std::string coreSheet = media + "ContainmentInterior/ContainmentInterior_Sprite_01";
    const std::string screenSheet = media + "ContainmentCalibrator/ContainmentCalibrator_Sprite_00";
    Picture calibratorShot, screens, chamber, console, grid, solved, vortex, ending, chamberBg, consoleBg, gridBg, cells, core;
    ASSERT_TRUE(loadAll({{shot("calibrator"), &calibratorShot}, {screenSheet + ".png", &screens},
                         {shot("chamber"), &chamber}, {shot("console"), &console}, {shot("grid"), &grid},
                         {shot("solved"), &solved}, {shot("vortex"), &vortex}, {shot("ending"), &ending},
                         {media + "ContainmentInterior/containmentInterior_bg.jpg", &chamberBg},
                         {media + "ContainmentConsole/containmentConsole_bg.jpg", &consoleBg},
                         {media + "ContainmentUlam/containmentUlam_bg.jpg", &gridBg}, {gridSheet + ".png", &cells},
                         {coreSheet + ".png", &core}}));
    // Each calibrator screen's colour picture (at its place in the calibrator) shows at its foot, where
    // its word is, past its letter.
    for (size_t i = 0; i < 8; ++i) {
        const std::string name = "pos_0" + std::to_string(i) + "_bg_" + std::string(answers::CalibratorColours[i]);
        const Region r = regionOf(screenSheet + ".xml", name);
        ASSERT_GT(r.w, 0) << name;
        const auto [left, top] = vantrel::calibrator::kScreenAt[i];
        int wrong = 0, seen = 0;
        for (int y = r.h - 18; y < r.h - 2; ++y)
            for (int x = 2; x < r.w - 2; ++x, ++seen)
                wrong += distance(calibratorShot.at(left + x, top + y), screens.at(r.x + x, r.y + y)) > 40;
        EXPECT_LT(wrong, seen / 20) << name;
    }
    EXPECT_LT(distance(chamber.at(400, 400), chamberBg.at(400, 400)), 12) << "the chamber";
    EXPECT_LT(distance(console.at(400, 400), consoleBg.at(400, 400)), 12) << "the console";
    EXPECT_LT(distance(grid.at(700, 300), gridBg.at(700, 300)), 12) << "the grid";
    // The lit cells: before, none; after, each prime's numbered picture and no other.
    const auto lit = [&](const Picture& screen, int number) {
        const auto [x, y] = corner(number);
        const Region r = regionOf(gridSheet + ".xml", "numBlock_" + std::string(number < 10 ? "0" : "") + std::to_string(number));
        EXPECT_GT(r.w, 0);
        int wrong = 0;
        for (int dy = 4; dy < r.h - 4; dy += 4)
            for (int dx = 4; dx < r.w - 4; dx += 4) wrong += distance(screen.at(x + dx, y + dy), cells.at(r.x + dx, r.y + dy)) > 40;
        return wrong < 10;
    };
    for (int n = 1; n <= 49; ++n) {
        const bool prime = std::find(vantrel::answers::NumberGridPrimes.begin(), vantrel::answers::NumberGridPrimes.end(),
                                     n) != vantrel::answers::NumberGridPrimes.end();
        EXPECT_FALSE(lit(grid, n)) << n;
        EXPECT_EQ(lit(solved, n), prime) << n;
    }
    // The vortex: the black hole grown over the core, the ending's white after it.
    EXPECT_GT(changedPixels(chamber, vortex, 230, 0, 570, 320), 5000) << "the black hole opened";
    EXPECT_GT(changedPixels(vortex, ending, 0, 0, 800, 400), 100000) << "the ending";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue grid_ = game.get("ContainmentUlam");
    EXPECT_EQ(grid_.get("Solved"), SaveValue("Yes"));
    ASSERT_EQ(grid_.get("posArray").size(), 49u);
    for (int n = 1; n <= 49; ++n) {
        const bool prime = std::find(vantrel::answers::NumberGridPrimes.begin(), vantrel::answers::NumberGridPrimes.end(),
                                     n) != vantrel::answers::NumberGridPrimes.end();
        EXPECT_EQ(grid_.get("posArray").at(size_t(n - 1)), SaveValue(prime)) << n;
    }
    const SaveValue chamberRecord = game.get("ContainmentInterior");
    EXPECT_EQ(chamberRecord.get("BlackHoleOn"), SaveValue("Yes"));
    EXPECT_EQ(chamberRecord.get("QuantaOn"), SaveValue("Yes"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("ContainmentInterior")) << "the ending resumes in the chamber";
    EXPECT_EQ(game.get("Outtro").get("SeenIt"), SaveValue("Yes"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The deep lab as the program shows it, on a game saved in the room with the full jar, the red metal,
// the iodine and the test tube carried (slots 0 to 3): the chemistry book read to its third page, the
// fridge's doors 1 and 5 opened and its four items taken, then the desk: the jar put on, metal and
// iodine added, the lid on, the burner's reaction, the DNA, the power supply's slime and the filled
// injector. A screenshot after each step; the three records afterwards.
TEST(Program, DeepLabFridgeBooksAndTheChemistryDesk) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-deeplab-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "DeepLab",
        "Inventory": [["item_JarFull", "inven_jarFull_sm", 0, 1], ["item_RedRock", "inven_redRock_sm", 1, 1],
                      ["item_Iodine", "inven_iodine_sm", 2, 1], ["item_TestTube", "inven_testTube_sm", 3, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    const auto at = [&](double time) -> std::ostream& { return script << time << " "; };
    // The open bar's slots 0 to 3 of the set on show, and its arrows.
    const char* slot[] = {"170 474", "240 474", "310 474", "380 474"};
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the deep lab
    at(23) << "screenshot " << shot("room") << "\n";
    at(23.5) << "tap 280 430\n"; // the chemistry book
    at(24.3) << "tap 400 200\n"; // page 1
    at(24.6) << "tap 400 200\n"; // page 2
    at(24.9) << "screenshot " << shot("book") << "\n";
    at(25.2) << "tap 740 40\n";  // closed
    at(26) << "tap 200 200\n";   // the fridge
    at(28) << "screenshot " << shot("fridge") << "\n";
    at(28.3) << "tap 550 150\n"; // door 1
    at(28.8) << "tap 550 150\n"; // the DNA jar
    at(29.8) << "tap 100 150\n"; // its close-up goes
    at(30.6) << "tap 690 320\n"; // door 5
    at(31.1) << "tap 690 320\n"; // the G bottle
    at(32.1) << "tap 100 150\n";
    at(32.9) << "tap 130 125\n"; // the injector
    at(33.9) << "tap 100 150\n";
    at(34.7) << "tap 280 310\n"; // the book
    at(35.7) << "tap 100 150\n";
    at(36.5) << "screenshot " << shot("fridge_taken") << "\n";
    at(36.8) << "tap 740 40\n";  // back to the room
    at(38.8) << "screenshot " << shot("room_after") << "\n";
    at(39.1) << "tap 600 220\n"; // the desk
    at(41.1) << "screenshot " << shot("desk") << "\n";
    at(41.4) << "tap 100 470\n"; // the bar's left arrow: the first set
    at(41.8) << "tap " << slot[0] << "\n"; // the full jar
    at(42.2) << "tap 265 110\n";           // on the stand
    at(42.6) << "screenshot " << shot("jar") << "\n";
    at(42.9) << "tap " << slot[1] << "\n"; // the red metal
    at(43.3) << "tap 265 110\n";
    at(43.7) << "tap " << slot[2] << "\n"; // the iodine
    at(44.1) << "tap 265 110\n";
    at(44.5) << "screenshot " << shot("recipe") << "\n";
    at(44.8) << "tap 345 270\n"; // the lid on
    at(45.2) << "tap 180 320\n"; // the burner: the reaction until 58.2 s
    at(51) << "screenshot " << shot("reaction") << "\n";
    at(58.8) << "screenshot " << shot("reacted") << "\n";
    at(59.1) << "tap " << slot[3] << "\n"; // the test tube
    at(59.5) << "tap 670 280\n";           // into the bowl: the half tube's close-up
    at(60.5) << "tap 100 150\n";           // it goes
    at(61.3) << "screenshot " << shot("dna") << "\n";
    at(61.6) << "tap 460 330\n";           // the power supply: the slime until 65.6 s
    at(66.2) << "screenshot " << shot("slime") << "\n";
    at(66.5) << "tap 580 470\n";           // the bar's right arrow: the second set
    at(66.9) << "tap " << slot[0] << "\n"; // the injector
    at(67.3) << "tap 670 280\n";           // filled: its close-up
    at(68.3) << "tap 100 150\n";           // it goes
    at(69.1) << "screenshot " << shot("injector") << "\n";
    at(69.2) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4260 --script " + scriptFile +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    const std::string roomSheet = media + "DeepLab/DeepLab_Sprite_01";
    const std::string fridgeSheet = media + "DeepLabFridge/DeepLabFridge_Sprite_01";
    const std::string deskSheet = media + "DeepLabDesk/DeepLabDesk_Sprite_01";
    Picture room, book, fridge, fridgeTaken, roomAfter, desk, jar, recipe, reaction, reacted, dna, slime, injector,
        roomBg, roomSprites, fridgeSprites, deskSprites;
    ASSERT_TRUE(loadAll({{shot("room"), &room}, {shot("book"), &book}, {shot("fridge"), &fridge},
                         {shot("fridge_taken"), &fridgeTaken}, {shot("room_after"), &roomAfter}, {shot("desk"), &desk},
                         {shot("jar"), &jar}, {shot("recipe"), &recipe}, {shot("reaction"), &reaction},
                         {shot("reacted"), &reacted}, {shot("dna"), &dna}, {shot("slime"), &slime},
                         {shot("injector"), &injector}, {media + "DeepLab/deepLab_bg.jpg", &roomBg},
                         {roomSheet + ".png", &roomSprites}, {fridgeSheet + ".png", &fridgeSprites},
                         {deskSheet + ".png", &deskSprites}}));
    const SheetLook roomLike{roomSprites, roomSheet + ".xml"};
    const SheetLook fridgeLike{fridgeSprites, fridgeSheet + ".xml"};
    const SheetLook deskLike{deskSprites, deskSheet + ".xml"};
    EXPECT_LT(distance(room.at(500, 80), roomBg.at(500, 80)), 12) << "the room";
    EXPECT_GT(distance(book.at(100, 300), room.at(100, 300)), 12) << "the book's backdrop";
    EXPECT_EQ(roomLike(room, 300, 112, "fridge_door_1_closed"), 0);
    EXPECT_GT(roomLike(roomAfter, 300, 112, "fridge_door_1_closed"), 50) << "door 1 open in the room";
    EXPECT_GT(roomLike(roomAfter, 361, 213, "fridge_door_5_closed"), 50) << "door 5 open in the room";
    EXPECT_EQ(roomLike(roomAfter, 59, 142, "fridge_injector") > 20, true) << "the injector taken";
    EXPECT_EQ(fridgeLike(fridge, 495, 67, "door_01_close"), 0);
    EXPECT_EQ(fridgeLike(fridge, 71, 113, "injector"), 0);
    EXPECT_GT(fridgeLike(fridgeTaken, 71, 113, "injector"), 50);
    EXPECT_GT(fridgeLike(fridgeTaken, 495, 67, "door_01_close"), 50);
    EXPECT_EQ(deskLike(desk, 221, 323, "cell_plate"), 0);
    EXPECT_EQ(deskLike(jar, 239, 91, "jar_water"), 0);
    EXPECT_EQ(deskLike(recipe, 239, 91, "jar_rock_water_iodine"), 0);
    EXPECT_GT(changedPixels(recipe, reaction, 232, 12, 700, 300), 1000) << "the reaction shows";
    EXPECT_GT(deskLike(reacted, 239, 91, "jar_rock_water_iodine"), 50) << "boiled away";
    EXPECT_LT(deskLike(dna, 602, 283, "base_red"), deskLike(dna, 602, 283, "base_orange"));
    EXPECT_GT(changedPixels(dna, slime, 600, 210, 770, 360), 1000) << "the slime";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_TRUE(game.get("DeepLab").deepEquals(vantrel::testing::saveValueFromJson(
        R"({"FirstTime": "Yes", "Book": "closed", "BookCurrentPage": 2})")));
    EXPECT_TRUE(game.get("DeepLabFridge").deepEquals(vantrel::testing::saveValueFromJson(
        R"({"Door_1": "Open", "DNA": "PickedUp", "Door_5": "Open", "Stone": "PickedUp", "Injector": "PickedUp",
            "Book": "PickedUp"})")));
    EXPECT_TRUE(game.get("DeepLabDesk").deepEquals(vantrel::testing::saveValueFromJson(
        R"({"JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes", "IodineAttached": "Yes", "Lid": "On",
            "RockMelted": "Yes", "DNAAttached": "Yes", "DNARockFried": "Yes", "SamplePickedUp": "Yes"})")));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("DeepLabDesk"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_BookMaldreth", "item_BottleG", "item_DNAJar", "item_InjectorFull",
                                                 "item_TestTubeHalf"}));
    std::vector<std::string> notes;
    for (const SaveValue& page : game.get("NoteBook").get("NotesArray").elements())
        notes.push_back(page.asString().value_or(""));
    for (const char* page : {"elements_page_00", "elements_page_01"})
        EXPECT_NE(std::find(notes.begin(), notes.end(), page), notes.end()) << page;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The lab on a seeded game (the full pot, the empty tube, the three stones and the orb carried; the
// hex board one cell off the target; the rings' stored angles two steps outside their windows):
// the printout, the desk's tube and syringe, the laptop and the board put right and run, the tube
// filled and taken, the storage door burnt open, the stones and the orb set, the rings turned into
// their windows by four short drags, the asteroid's break and its pearl. A screenshot per screen;
// the six records checked.
TEST(Program, LabPrintoutBoardDoorAndRings) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    using vantrel::testing::saveValueFromJson;
    namespace answers = vantrel::answers;
    const fs::path dir = freshRunDir("vantrel-lab-test");
    // The board of the answers header with cell 29 unturned, and the rings two steps short.
    SaveValue pieces = SaveValue::map(), steps = SaveValue::map();
    for (size_t i = 0; i < answers::HexBoardTarget.size(); ++i) {
        const std::string id = vantrel::twoDigits(int(i));
        pieces.set(id, std::string(answers::HexBoardTarget[i].piece));
        steps.set(id, i == 29 ? 0 : answers::HexBoardTarget[i].step);
    }
    const double ringSteps[] = {1, 0.75, 0.5, 0.25};
    const auto radians = [](double degrees) { return degrees / 180.0 * 3.141592653589793; };
    SaveValue records = saveValueFromJson(R"({"CurrentRoomClass": "Lab",
        "Inventory": [["item_CoffeePotFull", "inven_coffeePotFull_sm", 0, 1], ["item_TubeEmpty", "inven_tubeEmpty_sm", 1, 1],
                      ["item_StoneOne", "inven_stoneOne_sm", 2, 1], ["item_StoneTwo", "inven_stoneTwo_sm", 3, 1],
                      ["item_StoneThree", "inven_stoneThree_sm", 4, 1], ["item_Orb", "inven_orb_sm", 5, 1]],
        "LabHexPuzzle": {}, "LabAsteriodPuzzle": {}})");
    SaveValue boardRecord = records.get("LabHexPuzzle");
    boardRecord.set("HexArray", pieces);
    boardRecord.set("HexRotArray", steps);
    SaveValue ringsRecord = records.get("LabAsteriodPuzzle");
    for (size_t i = 0; i < 4; ++i)
        ringsRecord.set("ring_0" + std::to_string(i + 1) + "_pos", radians(answers::AsteroidWindows[i].low - 2 * ringSteps[i]));
    records.set("LabHexPuzzle", boardRecord);
    records.set("LabAsteriodPuzzle", ringsRecord);
    vantrel::testing::writeSavedRecords((dir / "data").string(), records);

    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    const auto at = [&](double time) -> std::ostream& { return script << time << " "; };
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the lab
    at(23) << "screenshot " << shot("lab") << "\n";
    at(23.5) << "tap 150 420\n"; // the printout
    at(24.3) << "screenshot " << shot("printout") << "\n";
    at(24.6) << "tap 740 40\n";  // closed
    at(25.4) << "tap 450 260\n"; // the desk
    at(27.4) << "screenshot " << shot("desk") << "\n";
    at(27.7) << "tap 30 420\n";  // the inventory's tab
    at(28.2) << "tap 240 474\n"; // the empty tube
    at(28.7) << "tap 480 200\n"; // into the holder
    at(29.2) << "tap 380 400\n"; // the syringe
    at(30) << "tap 100 150\n";   // its close-up goes
    at(30.6) << "tap 150 250\n"; // the laptop boots
    at(32.9) << "screenshot " << shot("laptop") << "\n";
    at(33.1) << "tap 150 250\n"; // the board
    at(35.1) << "screenshot " << shot("board") << "\n";
    at(35.3) << "tap 30 420\n";  // the bar away from the push button
    at(35.8) << "tap 667 58\n";  // cell 29
    at(36.2) << "tap 121 330\n"; // turned clockwise
    at(36.6) << "screenshot " << shot("board_right") << "\n";
    at(36.9) << "tap 166 444\n"; // push: in parameters at 38.15, the desk at 39.4
    at(38.4) << "screenshot " << shot("inparams") << "\n";
    at(42.5) << "screenshot " << shot("filling") << "\n";
    at(44) << "screenshot " << shot("filled") << "\n";
    at(44.2) << "tap 480 200\n"; // the blue tube
    at(45) << "tap 100 150\n";   // its close-up goes
    at(46) << "tap 740 40\n";  // back to the lab
    at(48) << "screenshot " << shot("lab_desk") << "\n";
    at(48.3) << "tap 600 220\n"; // the storage door
    at(50.3) << "screenshot " << shot("door") << "\n";
    at(50.6) << "tap 100 470\n"; // the bar's left arrow: the first set
    at(51) << "tap 170 474\n"; // the full pot
    at(51.4) << "tap 150 300\n"; // on the bar: 6.5 s
    at(53.8) << "screenshot " << shot("melting") << "\n";
    at(58.2) << "screenshot " << shot("melted") << "\n";
    at(58.5) << "tap 400 100\n";   // the door opens
    at(59) << "screenshot " << shot("open") << "\n";
    at(59.3) << "tap 740 40\n";  // back to the lab
    at(61.3) << "tap 250 200\n"; // the asteroid
    at(63.3) << "screenshot " << shot("asteroid") << "\n";
    at(63.6) << "tap 400 250\n"; // its face
    at(65.6) << "screenshot " << shot("sockets") << "\n";
    // The orb and the stones, each armed from the bar and set: the rings from 68.7 s to 71.7 s.
    const char* fittings[][2] = {{"520 474", "400 250"}, {"450 474", "560 250"}, {"310 474", "250 300"}, {"380 474", "460 100"}};
    double t = 65.9;
    for (const auto& fitting : fittings) {
        at(t) << "tap " << fitting[0] << "\n";
        at(t + 0.4) << "tap " << fitting[1] << "\n";
        t += 0.8;
    }
    at(70.3) << "screenshot " << shot("activating") << "\n";
    at(72.1) << "screenshot " << shot("rings") << "\n";
    at(72.3) << "tap 740 40\n";  // back to the asteroid and in again: the stored angles
    at(74.3) << "tap 400 250\n";
    at(76.3) << "screenshot " << shot("rings_stored") << "\n";
    // Four short drags above the centre, each four moved events of 3 degrees clockwise.
    const double radii[] = {40, 80, 140, 200};
    t = 76.6;
    for (double radius : radii) {
        for (int step = 0; step <= 4; ++step) {
            const double a = radians(-90 + 3 * step);
            at(t + 0.1 * step) << (step == 0 ? "down " : "move ") << 404 + radius * std::cos(a) << " "
                               << 252 + radius * std::sin(a) << "\n";
        }
        const double a = radians(-90 + 12);
        at(t + 0.5) << "up " << 404 + radius * std::cos(a) << " " << 252 + radius * std::sin(a) << "\n";
        t += 0.8;
    }
    // Solved at 79.5 s, the asteroid at 81.5 s: its break until 89.2 s.
    at(79.7) << "screenshot " << shot("solved") << "\n";
    at(83.5) << "screenshot " << shot("shaking") << "\n";
    at(87.7) << "screenshot " << shot("broken") << "\n";
    at(89.8) << "screenshot " << shot("pearl") << "\n";
    at(90.1) << "tap 418 220\n"; // the pearl
    at(90.8) << "screenshot " << shot("taken") << "\n";
    at(91) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 5640 --script " + scriptFile +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    const std::string labSheet = media + "Lab/Lab_Sprite_01";
    const std::string deskSheet = media + "LabDesk/LabDesk_Sprite_01";
    Picture lab, printout, desk, laptop, board, boardRight, filling, filled, labDesk, door, melted, open, sockets, rings,
        ringsStored, solved, shaking, broken, pearl, taken, labBg, labSprites, deskSprites;
    ASSERT_TRUE(loadAll({{shot("lab"), &lab}, {shot("printout"), &printout}, {shot("desk"), &desk},
                         {shot("laptop"), &laptop}, {shot("board"), &board}, {shot("board_right"), &boardRight},
                         {shot("filling"), &filling}, {shot("filled"), &filled}, {shot("lab_desk"), &labDesk},
                         {shot("door"), &door}, {shot("melted"), &melted}, {shot("open"), &open},
                         {shot("sockets"), &sockets}, {shot("rings"), &rings}, {shot("rings_stored"), &ringsStored},
                         {shot("solved"), &solved}, {shot("shaking"), &shaking}, {shot("broken"), &broken},
                         {shot("pearl"), &pearl}, {shot("taken"), &taken}, {media + "Lab/lab_bg.jpg", &labBg},
                         {labSheet + ".png", &labSprites}, {deskSheet + ".png", &deskSprites}}));
    const SheetLook labLike{labSprites, labSheet + ".xml"};
    const SheetLook deskLike{deskSprites, deskSheet + ".xml"};
    EXPECT_LT(distance(lab.at(400, 60), labBg.at(400, 60)), 12) << "the lab";
    EXPECT_EQ(labLike(lab, 546, 146, "storage_door_locked"), 0);
    EXPECT_EQ(labLike(lab, 499, 287, "desk_syringe"), 0);
    EXPECT_GT(distance(printout.at(700, 300), lab.at(700, 300)), 12) << "the printout's backdrop";
    EXPECT_EQ(deskLike(desk, 294, 332, "syringe"), 0);
    EXPECT_EQ(deskLike(laptop, 64, 146, "screen_puzzle"), 0);
    EXPECT_GT(deskLike(laptop, 294, 332, "syringe"), 50) << "the syringe taken";
    EXPECT_GT(changedPixels(board, boardRight, 627, 18, 707, 98), 20) << "cell 29 turned";
    EXPECT_GT(changedPixels(filling, filled, 501, 164, 561, 284), 500) << "the tube filled";
    EXPECT_EQ(deskLike(filled, 501, 164, "tube_blue"), 0);
    EXPECT_EQ(labLike(labDesk, 394, 248, "desk_screen"), 0);
    EXPECT_GT(labLike(labDesk, 499, 287, "desk_syringe"), 10);
    EXPECT_GT(changedPixels(door, melted, 175, 0, 525, 420), 2000) << "the bar burnt through";
    EXPECT_GT(changedPixels(melted, open, 221, 0, 655, 512), 2000) << "the door open";
    EXPECT_GT(changedPixels(sockets, rings, 170, 20, 640, 490), 2000) << "the rings shown";
    EXPECT_GT(changedPixels(rings, ringsStored, 170, 20, 640, 490), 500) << "the rings at their stored angles";
    EXPECT_GT(changedPixels(ringsStored, solved, 350, 0, 460, 250), 20) << "the marks moved up";
    EXPECT_GT(changedPixels(pearl, taken, 343, 145, 493, 291), 500) << "the pearl taken";
    EXPECT_GT(changedPixels(shaking, broken, 213, 65, 570, 400), 2000) << "broken";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_TRUE(game.get("Lab").deepEquals(saveValueFromJson(R"({"FirstTime": "Yes", "Letter": "closed"})")));
    EXPECT_TRUE(game.get("LabDesk").deepEquals(saveValueFromJson(
        R"({"TubeAttached": "Yes", "Syringe": "PickedUp", "ComputerOn": "Yes", "TubeFull": "Yes", "TubePickedUp": "Yes"})")));
    const SaveValue hex = game.get("LabHexPuzzle");
    EXPECT_EQ(hex.get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(hex.get("SelectedHex"), SaveValue("29"));
    EXPECT_EQ(hex.get("HexRotArray").get("29"), SaveValue(answers::HexBoardTarget[29].step));
    EXPECT_TRUE(hex.get("HexArray").deepEquals(pieces));
    EXPECT_TRUE(game.get("LabDoor").deepEquals(saveValueFromJson(R"({"Melted": "Yes", "Door": "Open"})")));
    const SaveValue puzzle = game.get("LabAsteriodPuzzle");
    for (const char* key : {"Piece00Attached", "Piece02Attached", "Piece04Attached", "PieceBallAttached", "RingsActive", "Solved"})
        EXPECT_EQ(puzzle.get(key), SaveValue("Yes")) << key;
    for (size_t i = 0; i < 4; ++i) {
        const double angle = puzzle.get("ring_0" + std::to_string(i + 1) + "_pos").asNumber().value_or(0);
        EXPECT_NEAR(angle, radians(answers::AsteroidWindows[i].low + 2 * ringSteps[i]), 1e-9) << i;
    }
    EXPECT_TRUE(game.get("LabAsteriod").deepEquals(saveValueFromJson(R"({"AsteroidBroken": "Yes", "Pearl": "PickedUp"})")));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("LabAsteriod"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_PearlBlue", "item_Syringe", "item_TubeBlue"}));
    const auto notes = game.get("NoteBook").get("NotesArray").elements();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), SaveValue("dna")), 1);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The robotics area by script on a game saved at the robot's dial lock with the dial on and every
// needle but the dial's in its window: a drag round the dial solves the lock and the robot lifts its
// hood by itself; the container is raised, the power supply taken; through the desk to the android,
// whose cavity takes the supply; closing its head over the programmed cube wakes it; its dialogue is
// paged, the question asked, and with the cable already in the head VEREZ opens the door and burns
// out. Screenshots along the way; the records afterwards.
TEST(Program, RoboticsDialLockAndTheAndroid) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-robotics-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "RoboticsRoomKomaPuzzle",
        "RoboticsRoomKomaPuzzle": {"Dial": "Attached", "00": -1.0821, "01": 0.17453, "02": 1.06465, "03": -2.05949,
                                   "04": -3.10669},
        "RocketRoomComputer": {"WriteSuccess": "Yes"},
        "RoboticsBody": {"Chest": "Open", "ChestHole": "Open", "Cord": "Attached", "Lid": "Open", "Cube": "Attached",
                         "Ethernet": "Attached"}})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    const auto at = [&](double time) -> std::ostream& { return script << time << " "; };
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the dial lock
    at(23.2) << "screenshot " << shot("lock") << "\n";
    // Round the dial, counter-clockwise: eight move events, eight degrees on its needle.
    at(23.5) << "down 476 146\n";
    const char* moves[] = {"476 140", "475 135", "474 129", "473 124", "471 119", "469 113", "467 108", "464 104"};
    double t = 23.55;
    for (const char* point : moves) {
        at(t) << "move " << point << "\n";
        t += 0.05;
    }
    at(t) << "up 464 104\n"; // solved: back to the robot at 25.5 s, its hood up 2 s after it is built
    at(t + 4) << "screenshot " << shot("hood") << "\n";
    at(28.3) << "tap 410 140\n";  // the container, raised
    at(28.8) << "tap 410 95\n";   // the power supply, shown close up
    at(31.8) << "tap 760 250\n";  // its line gone: the close-up closes
    at(32.8) << "tap 100 60\n";   // the desk
    at(35.3) << "tap 450 190\n";  // the android
    at(37.8) << "screenshot " << shot("android") << "\n";
    at(38) << "tap 440 150\n";    // the armed supply into the cavity
    at(38.5) << "tap 440 70\n";   // the cavity lid shut
    const double wake = 39;
    at(wake) << "tap 95 150\n";   // the head lid shut over the cube: it wakes
    at(wake + 3.5) << "screenshot " << shot("waking") << "\n";
    at(wake + 6) << "tap 400 100\n";   // the greeting turned
    at(wake + 6.5) << "screenshot " << shot("dialogue") << "\n";
    at(wake + 7.5) << "tap 400 100\n"; // the question comes
    at(wake + 8.5) << "tap 520 330\n"; // and is asked: the cable is in, VEREZ tries
    at(wake + 20) << "screenshot " << shot("static") << "\n";
    at(wake + 32) << "screenshot " << shot("burnt") << "\n";
    at(wake + 32.2) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4350 --script " +
                         scriptFile + " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture lock, hood, android, waking, dialogue, staticShot, burnt, lockBg, robotBg, bodyBg;
    ASSERT_TRUE(loadAll({{shot("lock"), &lock}, {shot("hood"), &hood}, {shot("android"), &android},
                         {shot("waking"), &waking}, {shot("dialogue"), &dialogue}, {shot("static"), &staticShot},
                         {shot("burnt"), &burnt},
                         {media + "RoboticsRoomKomaPuzzle/roboticsRoomKomaPuzzle_bg.jpg", &lockBg},
                         {media + "RoboticsRoomKoma/roboticsRoomKoma_bg.jpg", &robotBg},
                         {media + "RoboticsBody/roboticsBody_bg.jpg", &bodyBg}}));
    EXPECT_GT(changedPixels(lock, lockBg, 380, 30, 412, 146), 100) << "the dial's needle, near its window";
    EXPECT_LT(changedPixels(lock, lockBg, 700, 280, 790, 395), 50) << "nothing beside the lower disks";
    EXPECT_GT(changedPixels(hood, robotBg, 290, 5, 540, 140), 500) << "the hood up";
    EXPECT_GT(changedPixels(android, bodyBg, 220, 10, 650, 250), 500) << "the rib cage open";
    EXPECT_GT(changedPixels(waking, android, 167, 257, 257, 297), 100) << "the eyes change";
    EXPECT_GT(changedPixels(dialogue, waking, 150, 10, 650, 230), 3000) << "the dialogue's page";
    EXPECT_GT(changedPixels(staticShot, dialogue, 310, 170, 600, 360), 1000) << "the static over the page";
    EXPECT_LT(changedPixels(burnt, bodyBg, 665, 90, 790, 280), 50) << "the dialogue gone";
    EXPECT_GT(changedPixels(burnt, android, 172, 267, 248, 323), 100) << "the blood mark";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("RoboticsRoomKomaPuzzle").get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(game.get("RoboticsRoomKoma").get("PowerSupply"), SaveValue("PickedUp"));
    const SaveValue body = game.get("RoboticsBody");
    EXPECT_EQ(body.get("PowerSupply"), SaveValue("Attached"));
    EXPECT_EQ(body.get("VerezActive"), SaveValue("Yes"));
    EXPECT_EQ(body.get("VerezFried"), SaveValue("Yes"));
    EXPECT_EQ(body.get("Book"), SaveValue("Closed"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("RoboticsBody"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The rocket room on a saved game carrying the frozen cup, with the drive and the cube in the
// computer desk and the computer on: the escape door opened, the creature grown at the cup and its
// pearl taken, the cube written from the computer and taken from the machine after the desk's glow,
// the small key taken and the cipher book read to its second page and closed.
TEST(Program, RocketRoomCreatureCubeWriterAndDesk) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-rocketroom-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "RocketRoom",
        "Inventory": [["item_HandlerCup", "inven_handlerCup_sm", 0, 1]],
        "RocketRoomComputerDesk": {"HDD": "Attached", "Cube": "Attached", "ComputerOn": "Yes"}})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    const auto at = [&](double time) -> std::ostream& { return script << time << " "; };
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the rocket room
    at(24) << "screenshot " << shot("room") << "\n";
    at(24.5) << "tap 610 200\n";    // the escape door opens
    at(25) << "screenshot " << shot("door") << "\n";
    at(25.5) << "tap 30 420\n";     // the bar
    at(26.1) << "tap 170 474\n";  // the cup armed
    at(26.7) << "tap 740 200\n";  // the engine: blast, pause, growth until 32.75
    at(27.5) << "screenshot " << shot("blast") << "\n";
    at(31.5) << "screenshot " << shot("growing") << "\n";
    at(33.7) << "screenshot " << shot("grown") << "\n";
    at(34) << "tap 600 350\n";  // the creature
    at(36) << "screenshot " << shot("creature") << "\n";
    at(36.5) << "tap 330 260\n";    // its cover peels until 40
    at(40.5) << "tap 330 260\n";    // the pearl
    at(41.1) << "screenshot " << shot("pearl") << "\n";
    at(45) << "tap 100 150\n";  // its close-up goes, its line gone
    at(45.8) << "tap 745 30\n";   // back to the room
    at(48) << "screenshot " << shot("room_creature") << "\n";
    at(48.5) << "tap 80 250\n";     // the computer desk
    at(50.5) << "screenshot " << shot("computer_desk") << "\n";
    at(51) << "tap 400 230\n";  // the monitor
    at(53) << "screenshot " << shot("computer") << "\n";
    at(53.5) << "tap 140 278\n";    // the MPP tab
    at(54) << "tap 395 158\n";  // install: written at 57.6, back to the desk at 60.3
    at(58) << "screenshot " << shot("installing") << "\n";
    at(60) << "screenshot " << shot("installed") << "\n";
    at(64) << "screenshot " << shot("glow") << "\n";
    at(71) << "tap 145 225\n";  // the machine: the written cube
    at(71.6) << "screenshot " << shot("cube") << "\n";
    at(75.5) << "tap 100 150\n";
    at(76.3) << "tap 745 30\n";   // back to the room
    at(78.5) << "tap 380 300\n";    // the desk
    at(80.5) << "screenshot " << shot("desk") << "\n";
    at(81) << "tap 345 280\n";  // the key
    at(85) << "tap 100 150\n";
    at(85.8) << "tap 560 250\n";  // the book
    at(86.5) << "screenshot " << shot("book") << "\n";
    at(86.8) << "tap 480 250\n";  // its next page
    at(87.3) << "screenshot " << shot("book_page") << "\n";
    at(87.7) << "tap 745 30\n";   // back: the book closes
    at(88.5) << "tap 745 30\n";     // back to the room
    at(90.5) << "screenshot " << shot("room_end") << "\n";
    at(90.7) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 5500 --script " +
                         scriptFile + " --data-dir " + (dir / "data").string()),
              0);

    Picture room, door, blast, growing, grown, creature, pearl, roomCreature, computerDesk, computer, installing,
        installed, glow, cube, desk, book, bookPage, roomEnd;
    ASSERT_TRUE(loadAll({{shot("room"), &room}, {shot("door"), &door}, {shot("blast"), &blast},
                         {shot("growing"), &growing}, {shot("grown"), &grown}, {shot("creature"), &creature},
                         {shot("pearl"), &pearl}, {shot("room_creature"), &roomCreature},
                         {shot("computer_desk"), &computerDesk}, {shot("computer"), &computer},
                         {shot("installing"), &installing}, {shot("installed"), &installed}, {shot("glow"), &glow},
                         {shot("cube"), &cube}, {shot("desk"), &desk}, {shot("book"), &book},
                         {shot("book_page"), &bookPage}, {shot("room_end"), &roomEnd}}));
    // The door's left part and the engine's right part, each clear of the other and of the HUD.
    EXPECT_GT(changedPixels(room, door, 578, 118, 626, 298), 500) << "the door open";
    EXPECT_GT(changedPixels(door, grown, 692, 90, 798, 236), 100) << "the engine wrecked";
    EXPECT_LT(changedPixels(room, door, 692, 90, 798, 236), 20) << "the engine whole before";
    EXPECT_GT(changedPixels(door, blast, 624, 237, 774, 337), 1000) << "the blast";
    EXPECT_GT(changedPixels(door, growing, 500, 250, 690, 420), 1000) << "the creature growing";
    EXPECT_GT(changedPixels(growing, grown, 400, 100, 690, 420), 500) << "grown further";
    EXPECT_GT(changedPixels(creature, pearl, 0, 0, 800, 512), 1000) << "the pearl's close-up";
    EXPECT_GT(changedPixels(grown, roomCreature, 556, 293, 656, 383), 500) << "the opened cover in the room";
    EXPECT_GT(changedPixels(computerDesk, computer, 0, 0, 800, 512), 10000) << "the computer's screen";
    // The console's lines 3 and 4 (at 310, 297 and 310, 330).
    EXPECT_GT(changedPixels(computer, installing, 312, 299, 608, 325), 100) << "installing";
    EXPECT_GT(changedPixels(installing, installed, 312, 332, 608, 358), 100) << "success";
    EXPECT_GT(changedPixels(computerDesk, glow, 77, 171, 227, 281), 500) << "the glow and sparks";
    EXPECT_GT(changedPixels(glow, cube, 0, 100, 800, 400), 10000) << "the cube's close-up";
    EXPECT_GT(changedPixels(desk, book, 0, 0, 800, 400), 10000) << "the book's page over the desk";
    EXPECT_GT(changedPixels(book, bookPage, 0, 0, 800, 400), 500) << "the next page";
    EXPECT_GT(changedPixels(room, roomEnd, 692, 90, 798, 236), 100) << "the engine still wrecked";
    EXPECT_GT(changedPixels(room, roomEnd, 578, 118, 626, 298), 500) << "the door still open";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_TRUE(game.get("RocketRoom").deepEquals(
        vantrel::testing::saveValueFromJson(R"({"Door": "Open", "Creature": "Alive"})")));
    EXPECT_EQ(game.get("RocketRoomCreature").get("Pearl"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("RocketRoomComputer").get("WriteSuccess"), SaveValue("Yes"));
    EXPECT_EQ(game.get("RocketRoomComputerDesk").get("CubeWritten"), SaveValue("Yes"));
    EXPECT_EQ(game.get("RocketRoomComputerDesk").get("Cube"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("RocketRoomDesk").get("Key"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("RocketRoomDesk").get("Book"), SaveValue("closed"));
    EXPECT_EQ(game.get("RocketRoomDesk").get("BookCurrentPage"), SaveValue(1));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("RocketRoom"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_Cube", "item_PearlRed", "item_SmallKey"}));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The car with the wrench and the three fuses: the wrench takes the fuse panel's cover off, the fuses
// go into the box and the tiles step to the clue equations, which solves it; the car comes on, the
// floor panel sends it up and the player walks out into the third-floor hall, opens the greenhouse
// door and takes the cable.
TEST(Program, ElevatorFusesToTheThirdFloor) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-elevator-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "Elevator",
        "Elevator": {"ComingFrom": "No"},
        "Inventory": [["item_AllenWrench", "inven_allenWrench_sm", 0, 1], ["item_FuseRed", "inven_fuseRed_sm", 1, 1],
                      ["item_FuseGreen", "inven_fuseGreen_sm", 2, 1], ["item_FuseBlue", "inven_fuseBlue_sm", 3, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    const std::string script = (dir / "script.txt").string();
    {
        std::ofstream out(script);
        out << "11 tap 400 256\n"  // title
            << "20 tap 200 120\n"  // Resume: the car
            << "23.5 screenshot " << shot("car") << "\n"
            << "24 tap 30 420\n"     // the inventory's tab
            << "24.5 tap 167 474\n"  // the wrench, armed
            << "25 tap 530 350\n"    // on the fuse panel
            << "28.5 screenshot " << shot("cover") << "\n"
            << "29 tap 530 350\n"    // the open panel: the fuse box
            << "31 screenshot " << shot("box") << "\n";
        // Green, red and blue, each armed and put in its socket, 2.6 s apart.
        const int fuses[][3] = {{307, 376, 42}, {237, 130, 146}, {377, 623, 244}};
        double t = 31.5;
        for (const auto& fuse : fuses) {
            out << t << " tap " << fuse[0] << " 474\n" << t + 0.5 << " tap " << fuse[1] << " " << fuse[2] << "\n";
            t += 2.6;
        }
        out << "39.8 tap 30 420\n"  // the inventory's tab: the bar closes
            << "40 screenshot " << shot("circuits") << "\n";
        const int steps[][2] = {{89, 40},   {89, 40},   {89, 40},   {88, 352},  {164, 299}, {164, 299},
                                {338, 143}, {338, 246}, {338, 246}, {338, 246}, {583, 38},  {583, 38},
                                {585, 244}, {585, 244}, {652, 90},  {652, 90},  {654, 295}};
        t = 40.3;
        for (const auto& step : steps) {
            out << t << " tap " << step[0] << " " << step[1] << "\n";
            t += 0.3;
        }
        // The last step at 45.1 s: back in the car at 47.1 s, lit 2 s later.
        out << "49.5 screenshot " << shot("lit") << "\n"
            << "49.6 tap 530 240\n"  // the floor panel
            << "51.5 tap 206 98\n"   // the third floor
            << "56 tap 300 290\n"    // the doors stand open on the third floor
            << "58 screenshot " << shot("hall") << "\n"
            << "58.5 tap 115 250\n"  // the greenhouse door
            << "62.6 screenshot " << shot("gas") << "\n"
            << "62.7 tap 430 428\n"  // the cable
            << "63.5 quit\n";
    }
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4500 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture car, cover, box, circuits, lit, hall, gas, boxBg, hallBg;
    ASSERT_TRUE(loadAll({{shot("car"), &car}, {shot("cover"), &cover}, {shot("box"), &box},
                         {shot("circuits"), &circuits}, {shot("lit"), &lit}, {shot("hall"), &hall}, {shot("gas"), &gas},
                         {media + "ElevatorFuse/elevatorFuse_bg.jpg", &boxBg},
                         {media + "ThirdFloorHall/thirdFloorHall_bg.jpg", &hallBg}}));
    // The cover comes off the fuse panel; the box shows its background, then the three circuits.
    EXPECT_GT(changedPixels(car, cover, 479, 312, 589, 406), 2000) << "the cover is down";
    EXPECT_LT(distance(box.at(400, 250), boxBg.at(400, 250)), 12) << "the fuse box";
    for (const auto& [x0, x1] : {std::pair{43, 238}, {298, 449}, {523, 676}})
        EXPECT_GT(changedPixels(box, circuits, x0, 20, x1, 370), 3000) << "the circuit at " << x0;
    // Lit: the floor buttons and the display.
    EXPECT_GT(changedPixels(cover, lit, 493, 202, 573, 278), 1500) << "the buttons";
    EXPECT_GT(changedPixels(cover, lit, 482, 105, 582, 145), 1000) << "the display";
    EXPECT_LT(distance(hall.at(560, 480), hallBg.at(560, 480)), 12) << "the third-floor hall";
    EXPECT_GT(changedPixels(hall, gas, 63, 269, 173, 419), 1000) << "the gas";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue fuseBox = game.get("ElevatorFuse");
    for (const char* key : {"RedAttached", "GreenAttached", "BlueAttached", "Solved"})
        EXPECT_EQ(fuseBox.get(key), SaveValue("Yes")) << key;
    EXPECT_EQ(game.get("Elevator").get("SwitchedOn"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ThirdFloorHall").get("GreenHouseDoorOpen"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ThirdFloorHall").get("Ethernet"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("ThirdFloorHall"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// An impatient player in the switched-on car: the floor panel, and its third-floor button 0.4 s
// later (and again), while the panel still fades in. The walk back waits for the fade to end; the car
// rides up and its open doors lead out into the third-floor hall.
TEST(Program, ElevatorPanelPressedDuringItsFadeInRides) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-impatient-panel-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "Elevator",
        "ElevatorFuse": {"Solved": "Yes"}, "ElevatorPanel": {"Floor": 1, "PrevFloor": 1},
        "Elevator": {"ComingFrom": "No", "SwitchedOn": "Yes", "WorkFirstTime": "Yes"}})");
    const SaveValue game = playScript(dir, "11 tap 400 256\n"   // title
                                           "20 tap 200 120\n"   // Resume: the car
                                           "24 tap 530 240\n"   // the floor panel
                                           "24.4 tap 206 98\n"  // the third floor, the panel still fading in
                                           "24.6 tap 206 98\n"  // and again
                                           "30 tap 300 290\n"   // the doors stand open on the third floor
                                           "32.5 quit\n",
                                      2400);
    EXPECT_EQ(game.get("ElevatorPanel").get("Floor"), SaveValue(3));
    EXPECT_EQ(game.get("ElevatorPanel").get("PrevFloor"), SaveValue(3)) << "the car has ridden";
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("ThirdFloorHall"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The genetics wing played through by a script on a saved game in the genetics room with the nail
// clippings, the full test tube, the lens and the tongs carried and the spin wheel solved: the growth
// chamber's door, the clippings and the solution on the tray, the lens housing, the lens put in and
// the three holders dragged to the code; back in the chamber the lasers fire by themselves and grow
// the hand, which is taken; then the freezer desk unlocks its lid and the tongs lift the cup.
TEST(Program, GeneticsRoomGrowsTheHandAndLiftsTheCup) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-genetics-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "GeneticsRoom",
        "SpinWheel": {"Solved": "Yes", "TemplateAttached": "Yes"},
        "Inventory": [["item_SampleNails", "inven_sampleNails_sm", 0, 1], ["item_TestTube", "inven_testTube_sm", 1, 1],
                      ["item_Lens", "inven_lens_sm", 2, 1], ["item_Handler", "inven_handler_sm", 3, 1]]})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "11 tap 400 256\n"   // title
                          << "20 tap 200 120\n"   // Resume
                          << "23.5 screenshot " << shot("room.png") << "\n"
                          << "24 tap 400 190\n"   // the growth box
                          << "26.5 tap 380 300\n" // its door
                          << "27 tap 30 420\n"    // the bar opens
                          << "27.5 tap 167 474\n" // the clippings
                          << "28 tap 380 400\n"   // onto the tray
                          << "28.5 tap 237 474\n" // the test tube
                          << "29 tap 380 400\n"   // onto the tray: the half tube shows close up
                          << "29.5 tap 100 150\n" // away from the close-up: it closes
                          << "30.5 screenshot " << shot("tray.png") << "\n"
                          << "31 tap 385 160\n"   // the lens housing
                          << "33.5 tap 307 474\n" // the lens
                          << "34 tap 400 215\n"   // into the middle holder
                          << "34.5 down 400 120\n34.6 move 400 113\n34.7 up 400 113\n"
                          << "35 down 400 215\n35.1 move 400 206\n35.2 up 400 206\n"
                          << "35.5 down 400 315\n35.6 move 400 336\n35.7 up 400 336\n" // solved
                          << "37 screenshot " << shot("lens.png") << "\n"
                          << "48.5 screenshot " << shot("hand.png") << "\n" // fired and grown by itself
                          << "49 tap 380 330\n"   // the hand
                          << "53 tap 740 40\n"    // its description gone: the close-up closes
                          << "54 tap 740 40\n"    // back to the room
                          << "56.5 tap 520 290\n" // the desk: the lid unlocks
                          << "65.5 tap 377 474\n" // the tongs
                          << "66 tap 340 285\n"   // the cup
                          << "67 tap 100 150\n"   // the close-up closes
                          << "68 screenshot " << shot("desk.png") << "\n"
                          << "68.1 quit\n";
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4400 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture room, tray, lens, hand, desk, roomBg, boxBg, lensBg, deskBg;
    ASSERT_TRUE(loadAll({{shot("room.png"), &room}, {shot("tray.png"), &tray}, {shot("lens.png"), &lens},
                         {shot("hand.png"), &hand}, {shot("desk.png"), &desk},
                         {media + "GeneticsRoom/geneticsRoom_bg.jpg", &roomBg},
                         {media + "GeneticsRoomBox/geneticsRoomBox_bg.jpg", &boxBg},
                         {media + "GeneticsRoomLensPuzzle/geneticsRoomLensPuzzle_bg.jpg", &lensBg},
                         {media + "GeneticsRoomDesk/geneticsRoomDesk_bg.jpg", &deskBg}}));
    expectSeen({
        {room, roomBg, 690, 240, false}, // the exit door, shut
        {tray, boxBg, 200, 100, true},   // the chamber's door open
        {tray, boxBg, 396, 395, false},  // the clippings and the solution on the tray
        {lens, lensBg, 300, 215, false}, // the lens in the middle holder
        {hand, boxBg, 395, 200, false},  // the grown hand
        {hand, boxBg, 396, 395, true},   // nothing on the tray once it has grown
        {desk, deskBg, 200, 230, false}, // the lid open
        {desk, deskBg, 350, 300, true},  // the cup gone
    });

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue box = game.get("GeneticsRoomBox");
    EXPECT_EQ(box.get("Door"), SaveValue("Open"));
    EXPECT_EQ(box.get("Nails"), SaveValue("Attached"));
    EXPECT_EQ(box.get("GooAttached"), SaveValue("Yes"));
    EXPECT_EQ(box.get("FirstFire"), SaveValue("Yes"));
    EXPECT_EQ(box.get("HandGrown"), SaveValue("Yes"));
    EXPECT_EQ(box.get("Hand"), SaveValue("PickedUp"));
    const SaveValue lensRecord = game.get("GeneticsRoomLensPuzzle");
    EXPECT_EQ(lensRecord.get("GlassLensAttached"), SaveValue("Yes"));
    EXPECT_EQ(lensRecord.get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(lensRecord.get("lens_00_y"), SaveValue(113.0));
    EXPECT_EQ(lensRecord.get("lens_01_y"), SaveValue(206.0));
    EXPECT_EQ(lensRecord.get("lens_02_y"), SaveValue(336.0));
    const SaveValue deskRecord = game.get("GeneticsRoomDesk");
    EXPECT_EQ(deskRecord.get("LidUnlocked"), SaveValue("yes"));
    EXPECT_EQ(deskRecord.get("Lid"), SaveValue("Open"));
    EXPECT_EQ(deskRecord.get("Cup"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("GeneticsRoom").get("FirstTime"), SaveValue("Yes"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("GeneticsRoomDesk"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_Hand", "item_HandlerCup", "item_TestTubeHalf"}));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The DNA machine from a seeded visit with the jar and both bottles carried: the jar, the hose, the
// wheel, the bottles and all four levers; through the eye-piece the three sets are built from their
// targets; the machine then fills its tube, which is taken.
TEST(Program, DnaMachineAndMicroscopeFillTheTestTube) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-dnamachine-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "GeneticsRoomElectron",
        "Inventory": [["item_DNAJar", "inven_dnaJar_sm", 0, 1], ["item_BottleG", "inven_bottleG_sm", 1, 1],
                      ["item_BottleC", "inven_bottleC_sm", 2, 1]]})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    const std::string script = (dir / "script.txt").string();
    std::ofstream out(script);
    out << "11 tap 400 256\n"   // title
        << "20 tap 200 120\n"   // Resume
        << "23.5 screenshot " << shot("start.png") << "\n"
        << "24 tap 30 420\n"    // the bar opens
        << "24.5 tap 167 474\n" // the jar
        << "25 tap 120 385\n"   // into its slot
        << "25.5 tap 245 200\n" // the hose
        << "26 tap 450 40\n"    // the wheel: the DNA is drawn in
        << "30.5 tap 307 474\n" // bottle C
        << "31 tap 630 220\n"
        << "31.5 tap 237 474\n" // bottle G
        << "32 tap 562 220\n"
        << "32.5 tap 515 345\n33 tap 590 345\n33.5 tap 655 330\n34 tap 715 330\n" // the levers
        << "35.5 screenshot " << shot("machine.png") << "\n"
        << "36 tap 340 330\n"; // the eye-piece
    // Each set: its square, then each position touched once per step to its target base (a, t, g, c).
    constexpr double kSquareX[] = {145, 371, 481};
    constexpr double kColumnX[] = {85, 230, 384, 556, 718};
    double t = 38.5;
    for (size_t set = 0; set < 3; ++set) {
        out << t << " tap " << kSquareX[set] << " 27\n";
        t += 0.3;
        for (size_t p = 0; p < 10; ++p) {
            if (int(p) == vantrel::answers::MicroscopePresetPositions[set]) continue;
            const size_t taps = std::string_view("atgc").find(vantrel::answers::microscopeBase(set, p)) + 1;
            for (size_t i = 0; i < taps; ++i, t += 0.1) out << t << " tap " << kColumnX[p % 5] << " " << (p < 5 ? 180 : 315) << "\n";
        }
    }
    out << t + 0.5 << " screenshot " << shot("scope.png") << "\n"
        << t + 7.5 << " screenshot " << shot("filled.png") << "\n"
        << t + 8 << " tap 410 200\n"  // the full tube
        << t + 9 << " tap 100 150\n"  // its close-up closes
        << t + 10 << " screenshot " << shot("taken.png") << "\n"
        << t + 10.1 << " quit\n";
    out.close();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4000 --script " + script +
                         " --data-dir " + (dir / "data").string()),
              0);

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture start, machine, scope, filled, taken, machineBg, scopeBg;
    ASSERT_TRUE(loadAll({{shot("start.png"), &start}, {shot("machine.png"), &machine}, {shot("scope.png"), &scope},
                         {shot("filled.png"), &filled}, {shot("taken.png"), &taken},
                         {media + "GeneticsRoomElectron/geneticsRoomElectron_bg.jpg", &machineBg},
                         {media + "GeneticsRoomMicroscope/geneticsRoomMicroscope_bg.jpg", &scopeBg}}));
    expectSeen({
        {start, machineBg, 110, 300, true},    // no jar yet
        {start, machineBg, 567, 220, true},    // slot a empty
        {machine, machineBg, 110, 300, false}, // the jar in place
        {machine, machineBg, 567, 220, false}, // bottle a fitted
        {machine, machineBg, 365, 135, false}, // the indicator on
        {scope, scopeBg, 60, 170, false},      // position 0 holds its base
        {scope, scopeBg, 530, 170, false},     // and position 3
        {filled, machine, 416, 230, false},    // the tube full
        {taken, machineBg, 416, 230, true},    // and taken
    });

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    const SaveValue electron = game.get("GeneticsRoomElectron");
    for (const char* key : {"DNAAttached", "HoseAttached", "WheelTurned", "Bottle_a_Attached", "Bottle_c_Attached",
                            "lever_g", "lever_a", "lever_c", "lever_t", "TestTubeFilled", "TestTubePickedUp"})
        EXPECT_EQ(electron.get(key), SaveValue("Yes")) << key;
    const SaveValue microscope = game.get("GeneticsRoomMicroscope");
    for (const char* key : {"Set0Solved", "Set1Solved", "Set2Solved", "Solved"})
        EXPECT_EQ(microscope.get(key), SaveValue("yes")) << key;
    EXPECT_EQ(microscope.get("currentSet"), SaveValue("2"));
    EXPECT_EQ(microscope.get("pos_0_s1"), SaveValue("g"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("GeneticsRoomElectron"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_TestTube"}));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The spin wheel from a seeded visit with the template full: seven balls to the hood arm and six of
// them into the centre, then nine swipes each bringing the next arm to the hood, which takes its
// count from the retainer; the last ball solves the wheel, whose arms fade, whose hood turns red and
// which goes back to the desk.
TEST(Program, SpinWheelTakesTheArrangement) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const auto& arrangement = vantrel::answers::SpinWheelArrangement;
    const fs::path dir = freshRunDir("vantrel-spinwheel-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "SpinWheel",
        "SpinWheel": {"TemplateAttached": "Yes", "TemplateFull": "Yes"}})");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    std::ostringstream script;
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"  // Resume
           << "23.5 screenshot " << shot("start.png") << "\n";
    double t = 24;
    const auto hood = [&](int times) {
        for (int i = 0; i < times; ++i, t += 0.1) script << t << " tap 535 190\n";
    };
    hood(arrangement.arms[0] + arrangement.centre);
    for (int i = 0; i < arrangement.centre; ++i, t += 0.1) script << t << " tap 341 256\n";
    script << t << " screenshot " << shot("centre.png") << "\n";
    t += 0.2;
    for (size_t k = 1; k < 10; ++k) {
        script << t << " down 413 252\n" << t + 0.05 << " move 390 200\n" << t + 0.1 << " up 369 146\n";
        t += 0.3;
        hood(arrangement.arms[k]);
    }
    script << t << " screenshot " << shot("solved.png") << "\n"
           << t + 4.5 << " screenshot " << shot("closing.png") << "\n"
           << t + 7.5 << " quit\n";
    const SaveValue game = playScript(dir, script.str(), int((t + 8) * 60));

    Picture start, centre, solved, closing;
    ASSERT_TRUE(loadAll({{shot("start.png"), &start}, {shot("centre.png"), &centre}, {shot("solved.png"), &solved},
                         {shot("closing.png"), &closing}}));
    // The centre's first ball, the retainer's last, the balls on the arms, the red hood and the arms
    // gone.
    EXPECT_GT(changedPixels(start, centre, 255, 250, 271, 266), 100) << "the centre's first ball";
    EXPECT_GT(changedPixels(start, solved, 678, 343, 694, 359), 100) << "the retainer emptied";
    EXPECT_GT(changedPixels(solved, closing, 159, 166, 369, 346), 5000) << "the hood red, the arms gone";
    EXPECT_GT(changedPixels(start, solved, 60, 60, 460, 450), 2000) << "balls on every arm";
    EXPECT_LT(changedPixels(start, closing, 0, 0, 140, 150), 50) << "the background stays";

    const SaveValue wheel = game.get("SpinWheel");
    EXPECT_EQ(wheel.get("Solved"), SaveValue("Yes"));
    for (size_t k = 0; k < 10; ++k)
        EXPECT_EQ(wheel.get("Arm0" + std::to_string(k) + "Count"), SaveValue(arrangement.arms[k])) << k;
    EXPECT_EQ(wheel.get("CenterCount"), SaveValue(arrangement.centre));
    EXPECT_EQ(wheel.get("RetainerCount"), SaveValue(-1));
    EXPECT_EQ(wheel.get("currentPos"), SaveValue(9));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("GeneticsRoomDesk")) << "back at the desk";
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

namespace {

// The sanitizer runtime's leak check (gcc 12) scans each thread's dynamically allocated thread-local
// blocks at exit. It guesses a block's bounds from a header it expects in front of it when the block
// starts 16 bytes past a 4 KiB boundary; for a block that the C library simply took from the heap
// that header is garbage, and the check dies at exit ("LeakSanitizer has encountered a fatal error",
// exit status 1). The GL driver's compiler library (dlopen'ed with the driver, so its thread-local
// data lives in such a block) gets its main-thread block when the GL context is made, wherever the
// heap's history puts it: about one run in 256 died.
//
// The number of script lines that puts that block at the fatal offset for a run of `args` (with
// `script`'s lines first): a probe run with the runtime's own log tells where the block lands, and
// each line that names a file (of 24 characters) adds one 48-byte heap block before the GL context
// is made. 0 when the probe finds no such block (another runtime or driver).
int linesPuttingTheDriversThreadDataAtTheFatalOffset(const std::string& args, const std::string& scriptPath,
                                                     const std::string& script) {
    std::ofstream(scriptPath) << script;
    const ProgramRun probe = runBinary(VANTREL_BINARY, args + " --frames 1 --script " + scriptPath,
                                       "ASAN_OPTIONS=verbosity=2:intercept_tls_get_addr=1 LSAN_OPTIONS=detect_leaks=0",
                                       true);
    // "__tls_get_addr: 0x... {0xc,0x0} => 0x603000031540; tls_beg: ..." then "Can't guess glibc version"
    // for a block on the heap ("glibc >=2.19 suspected" for one at the fatal offset already, "static
    // tls" for one in the static area). The first such block is the main thread's.
    std::istringstream lines(probe.output);
    std::string line, block;
    while (std::getline(lines, line)) {
        const size_t arrow = line.find("__tls_get_addr: 0x") != std::string::npos ? line.find(" => 0x") : std::string::npos;
        if (arrow != std::string::npos) block = line.substr(arrow + 4, line.find(';', arrow) - arrow - 4);
        else if (line.find("__tls_get_addr: static tls") != std::string::npos) block.clear();
        else if (!block.empty() && (line.find("Can't guess glibc version") != std::string::npos ||
                                    line.find("glibc >=2.19 suspected") != std::string::npos))
            break;
    }
    if (block.empty() || !lines) return 0;
    const unsigned long long address = std::stoull(block, nullptr, 16);
    for (int n = 0; n < 256; ++n)
        if ((address + 48ull * unsigned(n)) % 4096 == 16) return n;
    return 0;
}

} // namespace

// A scripted run through the office's shape lock under the sanitizers exits 0: the office resumed,
// the robotics door leads to the lock, its back button back to the office, then the run ends. The
// script is padded so that the GL driver's thread-local data lies where the leak check used to die.
TEST(Program, ShapeLockBackTapExitsCleanlyUnderTheSanitizers) {
    namespace fs = std::filesystem;
    const fs::path dir = freshRunDir("vantrel-shape-lock-exit");
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    std::ostringstream script;
    script << "11 tap 400 256\n" // title
           << "20 tap 200 120\n" // Resume
           << "24 tap 720 200\n" // the robotics door: the shape lock
           << "26.5 screenshot " << shot("lock.png") << "\n"
           << "27 tap 740 40\n"  // its back button: the office
           << "29.5 screenshot " << shot("office.png") << "\n"
           << "30 quit\n";
    const std::string scriptPath = (dir / "script.txt").string();
    const std::string args = "--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --data-dir " + (dir / "data").string();
    const int padding = linesPuttingTheDriversThreadDataAtTheFatalOffset(args, scriptPath, script.str());
    for (int i = 0; i < padding; ++i) script << "9999 screenshot /tmp/never-written-24.png\n";
    std::ofstream(scriptPath) << script.str();
    fs::remove_all(dir / "data");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "BuildingOffice"})");

    const ProgramRun result = run(args + " --frames 4000 --script " + scriptPath);
    EXPECT_EQ(result.status, 0) << "padding " << padding << ":\n" << result.output;
    EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << result.output;

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture lock, office, officeBg;
    ASSERT_TRUE(loadAll({{shot("lock.png"), &lock}, {shot("office.png"), &office},
                         {media + "BuildingOffice/buildingOffice_bg.jpg", &officeBg}}));
    EXPECT_GT(changedPixels(lock, officeBg, 0, 0, 800, 512), 200000) << "the shape lock was shown";
    EXPECT_LT(changedPixels(office, officeBg, 0, 0, 800, 512), 100000) << "back in the office";
    vantrel::SaveDatabase db((dir / "data").string());
    EXPECT_EQ(db.stored(vantrel::Save::GAME_STORE).get("CurrentRoomClass"), vantrel::SaveValue("BuildingOffice"));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The kitchen, the bathroom and the air duct played through by a script on a saved game resumed in
// the kitchen with the spray can, the paper towels, the screwdriver, the stick, the claw and the
// spider robot in slots 0 to 5: the eggplant from the fridge, the slimed door sprayed, wiped, opened
// and walked through, the vent unscrewed and crawled into, the fan jammed and the hard drive taken,
// and the robot sent through the grate's hole; the grate kicked open, and the last touch walks down into
// the server room, dark (its boxes, vent and computer named on its background). A screenshot a step;
// the saved records.
TEST(Program, KitchenBathroomDuctToTheServerRoom) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-kitchenbath-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "OfficeKitchen",
        "OfficeKitchen": {"FirstTime": "Yes"},
        "Inventory": [["item_SprayCan", "inven_sprayCan_sm", 0, 1], ["item_PaperTowels", "inven_paperTowels_sm", 1, 1],
                      ["item_Screwdriver", "inven_screwdriver_sm", 2, 1], ["item_Stick", "inven_stick_sm", 3, 1],
                      ["item_Claw", "inven_claw_sm", 4, 1], ["item_Splat", "inven_splat_sm", 5, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    const auto at = [&](double time) -> std::ostream& { return script << time << " "; };
    // The open bar's slots 0 to 5 of the set on show.
    const char* slot[] = {"170 474", "240 474", "310 474", "380 474", "450 474", "520 474"};
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the kitchen
    at(23) << "screenshot " << shot("kitchen") << "\n";
    at(23.5) << "tap 610 350\n"; // the fridge
    at(24) << "tap 595 370\n";   // the eggplant, shown close up (the bar opens on its set)
    at(25) << "screenshot " << shot("eggplant") << "\n";
    at(28.8) << "tap 740 40\n";  // its line gone: the close-up closes
    at(29.3) << "tap 100 470\n"; // the bar's left arrow: the first set
    at(29.7) << "tap " << slot[0] << "\n"; // the spray can
    at(30.1) << "tap 250 200\n";           // on the door handle
    at(30.5) << "screenshot " << shot("sprayed") << "\n";
    at(30.8) << "tap " << slot[1] << "\n"; // the paper towels
    at(31.2) << "tap 250 200\n";           // wiped
    at(31.6) << "screenshot " << shot("wiped") << "\n";
    at(31.9) << "tap 250 200\n"; // the door opens
    at(32.3) << "screenshot " << shot("door") << "\n";
    at(32.6) << "tap 250 200\n"; // into the bathroom behind the black
    at(35) << "screenshot " << shot("bathroom") << "\n";
    at(35.3) << "tap " << slot[2] << "\n"; // the screwdriver
    at(35.7) << "tap 600 80\n";            // the vent's cover comes off
    at(36.1) << "screenshot " << shot("vent") << "\n";
    at(36.4) << "tap 600 80\n"; // into the duct behind the black
    at(39) << "screenshot " << shot("duct") << "\n";
    at(39.3) << "tap 290 190\n"; // the fan
    at(41.5) << "screenshot " << shot("fan") << "\n";
    at(41.8) << "tap " << slot[3] << "\n"; // the stick
    at(42.2) << "tap 450 150\n";           // jams it
    at(42.6) << "screenshot " << shot("jammed") << "\n";
    at(42.9) << "tap " << slot[4] << "\n"; // the claw
    at(43.3) << "tap 280 300\n";           // the hard drive, shown close up
    at(47.5) << "tap 740 40\n";            // its line gone: the close-up closes
    at(48) << "screenshot " << shot("emptied") << "\n";
    at(48.3) << "tap 740 40\n"; // back to the junction
    at(50.5) << "tap 490 200\n"; // the vent: the grate
    at(52.5) << "screenshot " << shot("grate") << "\n";
    at(52.8) << "tap " << slot[5] << "\n"; // the spider robot
    at(53.2) << "tap 275 290\n";           // on the hole: the walk, the crawl, asleep by 69.3 s
    at(58) << "screenshot " << shot("walk") << "\n";
    at(70.2) << "screenshot " << shot("asleep") << "\n";
    at(70.5) << "tap 450 150\n"; // kicked open
    at(70.9) << "screenshot " << shot("open") << "\n";
    at(71.2) << "tap 450 150\n"; // down into the server room, dark
    at(74) << "screenshot " << shot("server") << "\n";
    at(74.1) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    const ProgramRun result = run("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 4500 "
                                  "--script " + scriptFile + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(result.status, 0) << result.output;

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture kitchen, eggplant, sprayed, wiped, door, bathroom, vent, duct, fan, jammed, emptied, grate, walk, asleep,
        open, server, kitchenBg, bathroomBg, ductBg, fanBg, exitBg;
    ASSERT_TRUE(loadAll({{shot("kitchen"), &kitchen}, {shot("eggplant"), &eggplant}, {shot("sprayed"), &sprayed},
                         {shot("wiped"), &wiped}, {shot("door"), &door}, {shot("bathroom"), &bathroom},
                         {shot("vent"), &vent}, {shot("duct"), &duct}, {shot("fan"), &fan}, {shot("jammed"), &jammed},
                         {shot("emptied"), &emptied}, {shot("grate"), &grate}, {shot("walk"), &walk},
                         {shot("asleep"), &asleep}, {shot("open"), &open}, {shot("server"), &server},
                         {media + "OfficeKitchen/officeKitchen_bg.jpg", &kitchenBg},
                         {media + "Bathroom/bathroom_bg.jpg", &bathroomBg},
                         {media + "BathroomDuct/bathroomDuct_bg.jpg", &ductBg},
                         {media + "BathroomDuctFan/bathroomDuctFan_bg.jpg", &fanBg},
                         {media + "BathroomDuctExit/bathroomDuctExit_bg.jpg", &exitBg}}));
    // Each room over its own background, where nothing lies over it.
    EXPECT_LT(distance(kitchen.at(100, 200), kitchenBg.at(100, 200)), 12) << "the kitchen";
    EXPECT_LT(distance(bathroom.at(60, 250), bathroomBg.at(60, 250)), 12) << "the bathroom";
    EXPECT_LT(distance(duct.at(650, 300), ductBg.at(650, 300)), 12) << "the junction";
    EXPECT_LT(distance(fan.at(700, 300), fanBg.at(700, 300)), 12) << "the fan";
    EXPECT_GT(changedPixels(kitchen, eggplant, 610, 290, 740, 420), 1000) << "the fridge opened";
    EXPECT_GT(changedPixels(kitchen, sprayed, 286, 208, 316, 234), 100) << "the slime soaped";
    EXPECT_GT(changedPixels(sprayed, wiped, 286, 208, 316, 234), 100) << "the slime gone";
    EXPECT_GT(changedPixels(wiped, door, 195, 70, 315, 200), 1000) << "the door open";
    EXPECT_GT(changedPixels(bathroom, vent, 550, 10, 650, 140), 1000) << "the vent's cover off";
    EXPECT_GT(changedPixels(fan, jammed, 312, 60, 348, 350), 300) << "the stick in the fan";
    EXPECT_GT(changedPixels(jammed, emptied, 215, 280, 360, 345), 300) << "the drive gone";
    EXPECT_GT(changedPixels(grate, walk, 150, 250, 340, 340), 300) << "the robot at the hole";
    EXPECT_GT(changedPixels(asleep, open, 200, 80, 560, 360), 1000) << "the grate kicked open";
    // The dark server room: the vent (top right, left of its cover) stands out from the dark wall.
    EXPECT_GT(distance(server.at(681, 120), server.at(650, 60)), 40) << "the vent in the dark";

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    EXPECT_EQ(game.get("OfficeKitchen").get("SlimeCleaned"), SaveValue("Yes"));
    EXPECT_EQ(game.get("OfficeKitchen").get("Door"), SaveValue("Open"));
    EXPECT_EQ(game.get("OfficeKitchen").get("Eggplant"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("Bathroom").get("VentUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(game.get("BathroomDuctFan").get("Stick"), SaveValue("Attach"));
    EXPECT_EQ(game.get("BathroomDuctFan").get("HardDrive"), SaveValue("PickedUp"));
    EXPECT_TRUE(game.get("BathroomDuctExit").deepEquals(vantrel::testing::saveValueFromJson(
        R"({"Splat": "Attached", "GrateUnlocked": "Yes", "GrateOpen": "Yes"})")));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("ServerRoom")); // the last touch went down
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_Eggplant", "item_HDD", "item_Screwdriver"}));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The spider robot's chain as the program plays it, on a game saved at the programmer's desk with the
// controller carried: the controller into the desk's device, the computer booted and entered, the
// four legs coloured green, blue, red and yellow (ar, al, pr, pl) and installed; back at the desk the
// controller comes out again and, through the hub and the desk cluster, goes into the robot on the
// circuit tray; the glass leads to the wiring, whose four drags put each dial on its leg's contact;
// back on the tray the robot runs and is taken (its close-up closed once its line has gone). A
// screenshot after each step; the records afterwards.
TEST(Program, SpiderRobotProgrammedWiredAndTaken) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-spider-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "OfficeProgrammer",
        "Inventory": [["item_Controller", "inven_controller_sm", 0, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream out;
    {
        out << "11 tap 400 256\n"   // title
            << "20 tap 200 120\n"   // Resume: the programmer's desk
            << "23.5 screenshot " << shot("desk") << "\n"
            << "24 tap 430 210\n"   // the lid
            << "24.5 tap 30 420\n"  // the inventory's tab
            << "25 tap 167 474\n"   // the controller, armed
            << "25.5 tap 430 225\n" // into the slot
            << "25.8 tap 30 420\n"  // the bar closes
            << "26 screenshot " << shot("slot") << "\n"
            << "26.5 tap 225 120\n" // the computer boots
            << "29 tap 225 120\n"   // and leads on
            << "31 screenshot " << shot("computer") << "\n"
            << "31.5 tap 145 259\n"; // the motor tab
        // Legs ar once, al twice, pr three times, pl four times.
        const std::pair<const char*, int> legs[] = {{"620 174", 1}, {"620 370", 2}, {"425 174", 3}, {"427 370", 4}};
        double t = 32;
        for (const auto& [at, times] : legs)
            for (int i = 0; i < times; ++i, t += 0.3) out << t << " tap " << at << "\n";
        out << "35.5 screenshot " << shot("motor") << "\n"
            << "36 tap 145 336\n"   // the installer tab
            << "36.5 tap 399 158\n" // install: 5.3 s
            << "42.5 screenshot " << shot("installed") << "\n"
            << "43 tap 745 40\n"    // back to the desk
            << "45 tap 430 225\n"   // the controller out of the slot, armed, its close-up shown
            << "46 screenshot " << shot("out") << "\n"
            << "49 tap 740 40\n"    // its line gone: the close-up closes
            << "50 tap 745 40\n"    // back to the hub
            << "52 tap 400 300\n"   // the desk cluster
            << "54 tap 150 250\n"   // the circuit tray
            << "56 screenshot " << shot("tray") << "\n"
            << "56.5 tap 590 300\n" // the armed controller into the robot
            << "56.8 tap 30 420\n"  // the bar closes
            << "57 screenshot " << shot("robot") << "\n"
            << "57.5 tap 370 170\n" // the glass: the wiring
            << "59.5 screenshot " << shot("wiring") << "\n";
        // Each dial from its start onto its leg's contact.
        const char* drags[][2] = {{"35 122", "35 368"}, {"87 308", "87 176"}, {"139 229", "139 276"}, {"191 385", "191 78"}};
        t = 60;
        for (const auto& drag : drags) {
            out << t << " down " << drag[0] << "\n" << t + 0.1 << " move " << drag[1] << "\n"
                << t + 0.2 << " up " << drag[1] << "\n";
            t += 0.5;
        }
        // Solved at 61.7 s: the tray at 63.7 s, the robot running 2 s after it is built.
        out << "61.9 screenshot " << shot("wired") << "\n"
            << "67.7 screenshot " << shot("running") << "\n"
            << "68 tap 590 300\n"   // the robot taken, shown close up
            << "69 screenshot " << shot("splat") << "\n"
            << "72 tap 740 40\n"    // its line gone: the close-up closes
            << "73 screenshot " << shot("taken") << "\n"
            << "73.1 quit\n";
    }
    const SaveValue game = playScript(dir, out.str(), 4500);
    ASSERT_FALSE(::testing::Test::HasFailure());

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    const std::string computerSheet = media + "OfficeSplatComputer/OfficeSplatComputer_Sprite_01";
    const std::string wiringSheet = media + "OfficeBugWire/OfficeBugWire_Sprite_01";
    Picture motor, installed, wiring, wired, running, taken, trayBg, computerSprites, wiringSprites;
    ASSERT_TRUE(loadAll({{shot("motor"), &motor}, {shot("installed"), &installed}, {shot("wiring"), &wiring},
                         {shot("wired"), &wired}, {shot("running"), &running}, {shot("taken"), &taken},
                         {media + "OfficeCircuit/officeCircuit_bg.jpg", &trayBg},
                         {computerSheet + ".png", &computerSprites}, {wiringSheet + ".png", &wiringSprites}}));
    // How many points of a grid over the top left of a sheet's picture drawn 1:1 at (atX, atY) differ
    // clearly from it (the HUD's armed-item panel lies over the lower right of the page).
    const auto unlike = [](const Picture& screen, int atX, int atY, const Picture& sheet, const Region& r) {
        EXPECT_GT(r.w, 0);
        int wrong = 0;
        for (int y = 2; y < std::min(r.h - 2, 45); y += 3)
            for (int x = 2; x < std::min(r.w - 2, 260); x += 3)
                wrong += distance(screen.at(atX + x, atY + y), sheet.at(r.x + x, r.y + y)) > 40;
        return wrong;
    };
    const auto computerPicture = [&](const char* name) { return regionOf(computerSheet + ".xml", name); };
    // The four legs in their colours on the motor page.
    const std::tuple<const char*, int, int> legs[] = {
        {"leg_ar_green", 584, 102}, {"leg_al_blue", 585, 334}, {"leg_pr_red", 354, 102}, {"leg_pl_yellow", 354, 334}};
    for (const auto& [name, x, y] : legs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unlike(motor, x, y, computerSprites, computerPicture(name)), 0);
    }
    // The installer's last line: success.
    EXPECT_EQ(unlike(installed, 318, 371, computerSprites, computerPicture("line_05_success")), 0);
    EXPECT_GT(unlike(installed, 318, 371, computerSprites, computerPicture("line_05_canceling")), 50);
    // The dials: at their starts with the controller in, then each on its contact (green on ar's).
    const Region green = regionOf(wiringSheet + ".xml", "dial_green");
    EXPECT_EQ(unlike(wiring, 10, 97, wiringSprites, green), 0);
    EXPECT_EQ(unlike(wired, 10, 343, wiringSprites, green), 0);
    EXPECT_EQ(unlike(wired, 166, 53, wiringSprites, regionOf(wiringSheet + ".xml", "dial_yellow")), 0);
    // The robot on the tray while it runs, gone once taken.
    const auto robotGone = [&](const Picture& shot) { return distance(shot.at(580, 310), trayBg.at(580, 310)) < 12; };
    EXPECT_FALSE(robotGone(running));
    EXPECT_TRUE(robotGone(taken));

    const SaveValue program = game.get("OfficeSplatComputer");
    EXPECT_EQ(program.get("SplatProgrammed"), SaveValue("Yes"));
    const char* colours[] = {"green", "blue", "red", "yellow"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(program.get("OutColor0" + std::to_string(i)), SaveValue(colours[i])) << i;
    EXPECT_EQ(game.get("OfficeBugWire").get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(game.get("OfficeCircuit").get("Controller"), SaveValue("Attached"));
    EXPECT_EQ(game.get("OfficeCircuit").get("Spider"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("OfficeProgrammer").get("Controller"), SaveValue("PickedUp"));
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("OfficeCircuit"));
    bool splat = false, controller = false;
    for (const SaveValue& item : game.get("Inventory").elements()) {
        splat |= item.at(0) == SaveValue("item_Splat");
        controller |= item.at(0) == SaveValue("item_Controller");
    }
    EXPECT_TRUE(splat);
    EXPECT_FALSE(controller) << "the controller stays in the robot";
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The greenhouse as the program plays it, on a game saved there with the blue and red tubes, the
// slide, the syringe and the metal carried (slots 0 to 4): the table (tubes, syringe, slide, tongs,
// jar, the book), the microscope's crossing (wolf and cabbage, then the goat), the fill at the table,
// the spores injected and set to the answers header's colours, the door unlocked and opened, the
// lower greenhouse's bulb and shelf (pearl, book, vial, stone, water in the jar), and the plants'
// mouth wedged open for the disc. A screenshot of every room; the eight records afterwards.
TEST(Program, GreenhouseTableMicroscopeSporesAndBelow) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-greenhouse-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "GreenHouse",
        "Inventory": [["item_TubeBlue", "inven_tubeBlue_sm", 0, 1], ["item_TubeRed", "inven_tubeRed_sm", 1, 1],
                      ["item_Slide", "inven_slide_sm", 2, 1], ["item_Syringe", "inven_syringe_sm", 3, 1],
                      ["item_Metal", "inven_metal_sm", 4, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    double t = 0;
    const auto at = [&](double time) -> std::ostream& {
        t = time;
        return script << time << " ";
    };
    // A drag of a form: down, two moves, up, a tenth of a second apart.
    const auto drag = [&](double time, int x0, int y0, int x1, int y1) {
        at(time) << "down " << x0 << " " << y0 << "\n";
        at(time + 0.1) << "move " << (x0 + x1) / 2 << " " << (y0 + y1) / 2 << "\n";
        at(time + 0.2) << "move " << x1 << " " << y1 << "\n";
        at(time + 0.3) << "up " << x1 << " " << y1 << "\n";
    };
    const char* slot[] = {"170 474", "240 474", "310 474", "380 474", "450 474", "520 474"};
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the greenhouse
    at(23) << "screenshot " << shot("greenhouse") << "\n";
    at(23.3) << "tap 480 240\n"; // the table
    at(25.3) << "screenshot " << shot("table") << "\n";
    at(25.6) << "tap 30 420\n";  // the bar
    at(26) << "tap " << slot[0] << "\n";
    at(26.4) << "tap 400 120\n"; // the blue tube in
    at(26.8) << "tap " << slot[1] << "\n";
    at(27.2) << "tap 400 120\n"; // the red tube in
    at(27.6) << "tap " << slot[3] << "\n";
    at(28) << "tap 680 220\n";   // the syringe on its stand
    at(28.4) << "tap " << slot[2] << "\n";
    at(28.8) << "tap 480 200\n"; // the slide under the microscope
    at(29.2) << "screenshot " << shot("table_set") << "\n";
    at(29.5) << "tap 230 230\n"; // the tongs
    at(30.5) << "tap 100 150\n"; // their close-up goes
    at(31.3) << "tap 80 300\n";  // the jar
    at(32.3) << "tap 100 150\n";
    at(33.1) << "tap 300 400\n"; // the book
    at(33.9) << "tap 400 200\n"; // page 1
    at(34.2) << "screenshot " << shot("book") << "\n";
    at(34.5) << "tap 740 40\n";  // closed
    at(35.1) << "tap 30 420\n";  // the bar away: it lies over the microscope's nucleus
    at(35.5) << "tap 480 200\n"; // the microscope
    at(37.3) << "screenshot " << shot("microscope") << "\n";
    at(37.6) << "tap 450 44\n";  // the wolf
    at(37.9) << "tap 355 44\n";  // the goat
    at(38.2) << "tap 258 44\n";  // the cabbage
    at(38.5) << "screenshot " << shot("forms") << "\n";
    drag(38.8, 100, 139, 216, 244); // the wolf aboard
    drag(39.4, 94, 322, 216, 244);  // the cabbage aboard
    at(40) << "tap 400 430\n";      // across
    drag(41, 602, 245, 720, 360);   // the cabbage off
    drag(41.6, 602, 245, 700, 150); // the wolf off
    at(42.2) << "tap 400 430\n";    // back, empty
    drag(43.2, 55, 223, 216, 244);  // the goat aboard
    at(43.8) << "tap 400 430\n";    // across
    at(44.8) << "screenshot " << shot("crossing") << "\n";
    drag(45, 602, 245, 700, 280);   // the goat off: solved, the table 2 s later
    at(50) << "screenshot " << shot("filling") << "\n";
    at(57) << "screenshot " << shot("filled") << "\n";
    at(57.3) << "tap 680 220\n";    // the full syringe
    at(58.3) << "tap 100 150\n";
    at(59.1) << "tap 740 40\n";     // the greenhouse
    at(61.1) << "tap 700 200\n";    // the spores
    at(63.1) << "screenshot " << shot("spores_dark") << "\n";
    at(63.8) << "tap 480 230\n";    // the full syringe, armed since it was taken: injected, 9 s
    at(73) << "screenshot " << shot("spores") << "\n";
    // Each spore stepped to its colour of the answers header, from the first colours.
    const int spore[][2] = {{200, 80}, {400, 70}, {600, 95},  {105, 230}, {285, 240},
                            {480, 230}, {660, 270}, {190, 400}, {380, 395}, {560, 400}};
    const std::string_view cycle[] = {"black", "blue", "magenta", "red", "yellow", "cyan", "green", "white"};
    const std::string_view first[] = {"black", "magenta", "red", "white", "green", "white", "black", "magenta", "green", "black"};
    const auto place = [&](std::string_view colour) { return int(std::find(std::begin(cycle), std::end(cycle), colour) - std::begin(cycle)); };
    double time = 73.3;
    for (int i = 0; i < 10; ++i)
        for (int n = (place(vantrel::answers::SporeColours[size_t(i)]) - place(first[i]) + 8) % 8; n > 0; --n) {
            at(time) << "tap " << spore[i][0] << " " << spore[i][1] << "\n";
            time += 0.15;
        }
    const double solved = time - 0.15;
    at(solved + 1.8) << "screenshot " << shot("spores_white") << "\n";
    at(solved + 8) << "screenshot " << shot("door_unlocked") << "\n"; // back at +4.5 s, the clip ends 4 s later
    at(solved + 8.3) << "tap 700 200\n";                                 // the door opens
    at(solved + 8.6) << "screenshot " << shot("door_open") << "\n";
    at(solved + 8.9) << "tap 700 200\n";                                 // down
    const double deep = solved + 11;
    at(deep) << "screenshot " << shot("deep") << "\n";
    at(deep + 0.3) << "tap 560 220\n";   // the bulb
    at(deep + 2.3) << "tap 400 300\n";   // open: the orb risen 3 s later
    at(deep + 5.6) << "screenshot " << shot("bulb") << "\n";
    at(deep + 5.9) << "tap 370 195\n";   // the pearl
    at(deep + 6.9) << "tap 100 150\n";
    at(deep + 7.7) << "tap 740 40\n";    // back
    at(deep + 9.7) << "tap 100 200\n";   // the shelf
    at(deep + 11.7) << "screenshot " << shot("shelf") << "\n";
    at(deep + 12) << "tap 430 60\n";     // the right door
    at(deep + 12.4) << "tap 430 60\n";   // the book
    at(deep + 13.4) << "tap 100 150\n";
    at(deep + 14.2) << "tap 650 270\n";  // the cooler
    at(deep + 14.6) << "tap 650 270\n";  // the vial
    at(deep + 15.6) << "tap 100 150\n";
    at(deep + 16.4) << "tap 420 300\n";  // the stone
    at(deep + 17.4) << "tap 100 150\n";
    at(deep + 18.2) << "tap 100 470\n";  // the bar's first set
    at(deep + 18.6) << "tap " << slot[1] << "\n"; // the jar
    at(deep + 19) << "tap 200 340\n";    // filled
    at(deep + 19.8) << "screenshot " << shot("water") << "\n";
    at(deep + 21) << "tap 100 150\n";   // the full jar's close-up goes
    at(deep + 22.3) << "tap 740 40\n";   // back
    at(deep + 24.3) << "screenshot " << shot("deep_after") << "\n";
    at(deep + 24.6) << "tap 740 40\n";   // up
    at(deep + 27) << "tap 150 200\n";    // the plants
    at(deep + 29) << "screenshot " << shot("plants") << "\n";
    at(deep + 29.3) << "tap " << slot[4] << "\n"; // the metal
    // The mouth: wedged open (a shut one opens first), then the disc.
    at(deep + 29.7) << "tap 360 200\n";
    at(deep + 30.7) << "tap 360 200\n";
    at(deep + 31.7) << "tap 360 200\n";
    at(deep + 32.7) << "tap 100 150\n";
    at(deep + 33.5) << "screenshot " << shot("plants_after") << "\n";
    at(deep + 33.6) << "quit\n";
    const std::string scriptFile = (dir / "script.txt").string();
    std::ofstream(scriptFile) << script.str();
    ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames " +
                         std::to_string(int((t + 1) * 60)) + " --script " + scriptFile + " --data-dir " +
                         (dir / "data").string()),
              0);

    std::vector<std::string> shots = {"greenhouse", "table", "table_set", "book", "microscope", "forms", "crossing",
                                      "filling", "filled", "spores_dark", "spores", "spores_white", "door_unlocked",
                                      "door_open", "deep", "bulb", "shelf", "water", "deep_after", "plants",
                                      "plants_after"};
    for (const std::string& name : shots) EXPECT_TRUE(fs::exists(shot(name))) << name;

    vantrel::SaveDatabase db((dir / "data").string());
    const SaveValue game = db.stored(vantrel::Save::GAME_STORE);
    // A record as expected, leaving out "FirstTime" (whether a room's music started depends on what
    // still played when it was entered).
    const auto recordIs = [&](const char* room, const char* json) {
        SaveValue stored = game.get(room).isMap() ? game.get(room) : SaveValue::map();
        stored.remove("FirstTime");
        std::string error;
        EXPECT_TRUE(stored.deepEquals(vantrel::testing::saveValueFromJson(json)))
            << room << ": " << vantrel::SaveJson::encode(game.get(room), error).value_or(error);
    };
    recordIs("GreenHouse", R"({"DoorUnlocked": "Yes", "Door": "Open"})");
    recordIs("GreenHouseTable", R"({"BlueTube": "Attached", "RedTube": "Attached",
        "Syringe": "PickedUp", "Slide": "Attached", "Tongs": "PickedUp", "Jar": "PickedUp", "Book": "closed",
        "BookCurrentPage": 1, "SyringeFull": "PickedUp"})");
    recordIs("GreenHouseMicroscope", R"({"Solved": "Yes", "ToggleState": true,
        "wolfOnClose": false, "wolfOnTransporter": false, "wolfOnFar": true,
        "goatOnClose": false, "goatOnTransporter": false, "goatOnFar": true,
        "cabbageOnClose": false, "cabbageOnTransporter": false, "cabbageOnFar": true})");
    const SaveValue spores = game.get("GreenHouseSpore");
    EXPECT_EQ(spores.get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(spores.get("Syringe"), SaveValue("Attached"));
    for (size_t i = 0; i < 10; ++i) {
        if (vantrel::answers::SporeColours[i] == first[i]) continue;
        EXPECT_EQ(spores.get("pos_0" + std::to_string(i) + "_color"), SaveValue(std::string(vantrel::answers::SporeColours[i])));
    }
    const SaveValue plants = game.get("GreenHouseVenus");
    EXPECT_EQ(plants.get("MetalAttached"), SaveValue("Yes"));
    EXPECT_EQ(plants.get("Disc"), SaveValue("PickedUp"));
    EXPECT_EQ(plants.get("Mouth"), SaveValue("Open"));
    recordIs("GreenHouseDeep", "{}");
    recordIs("GreenHouseDeepBulb", R"({"BulbState": "Open", "Pearl": "PickedUp"})");
    recordIs("GreenHouseDeepShelf", R"({"Right": "Open", "Book": "PickedUp", "Fridge": "Open", "Vial": "PickedUp",
        "Stone": "PickedUp", "Water": "PickedUp"})");
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("GreenHouseVenus"));
    EXPECT_EQ(carriedItems(game), (std::vector<std::string>{"item_BookVarnoth", "item_BottleC", "item_JarFull", "item_KomaDial",
                                                 "item_LabTongs", "item_PearlGreen", "item_StoneThree"}));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// The offices as the program shows them, on a game saved in the hub: the desk cluster, the
// draftsman's desk, his computer switched on and entered (KORPUS, PAL and its second page), the book
// opened and turned once, the Verez rendering, back to the hub three times and the locked server
// door. A screenshot on each screen; the records and the notebook afterwards.
TEST(Program, OfficesDraftsmanBookAndComputers) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-offices-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "Office"})");
    const auto shot = [&](const std::string& name) { return (dir / name).string(); };
    std::ostringstream script;
    script << "11 tap 400 256\n"   // title
           << "20 tap 200 120\n"   // Resume
           << "24 screenshot " << shot("office.png") << "\n"
           << "25 tap 400 300\n"   // the desk cluster
           << "27 screenshot " << shot("desk.png") << "\n"
           << "27.5 tap 600 200\n" // the draftsman's desk
           << "29.5 screenshot " << shot("draftsman.png") << "\n"
           << "30 tap 500 150\n"   // the computer starts (2 s)
           << "32.5 tap 500 150\n" // and is entered
           << "34.5 screenshot " << shot("computer.png") << "\n"
           << "35 tap 145 278\n"   // KORPUS
           << "35.5 tap 145 355\n" // PAL
           << "36 tap 620 90\n"    // its second page
           << "36.5 screenshot " << shot("pal.png") << "\n"
           << "37 tap 745 40\n"    // back to the draftsman's desk
           << "39 tap 468 320\n"   // the book
           << "40 tap 550 250\n"   // its next page
           << "40.5 screenshot " << shot("book.png") << "\n"
           << "41 tap 745 40\n"    // back: the book closes
           << "42 tap 150 300\n"   // the Verez rendering
           << "44 screenshot " << shot("verez.png") << "\n"
           << "44.5 tap 560 200\n" // the head
           << "45 tap 745 40\n"    // back to the draftsman's desk
           << "47 tap 745 40\n"    // back to the desk cluster
           << "49 screenshot " << shot("desk_lit.png") << "\n"
           << "49.5 tap 745 40\n"  // back to the hub
           << "51.5 tap 610 210\n" // the locked server door
           << "52 screenshot " << shot("office_after.png") << "\n"
           << "52.5 quit\n";
    const SaveValue game = playScript(dir, script.str());
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(game.get("CurrentRoomClass"), SaveValue("Office"));
    EXPECT_EQ(game.get("OfficeComputer").get("currentPage"), SaveValue("pal_01"));
    EXPECT_TRUE(game.get("OfficeDraftsman").deepEquals(
        vantrel::testing::saveValueFromJson(R"({"Book": "closed", "BookCurrentPage": 1})")));
    EXPECT_TRUE(game.get("OfficeDeskDraftsman").deepEquals(vantrel::testing::saveValueFromJson(R"({"ComputerOn": "Yes"})")));
    EXPECT_EQ(game.get("Office").get("FirstTime"), SaveValue("Yes"));
    EXPECT_FALSE(game.has("ServerRoom")) << "the server door is locked";
    const std::vector<std::string> notes = notesOf(game);
    for (const char* page : {"korpy", "pal", "computer_book", "adimmzzz"})
        EXPECT_NE(std::find(notes.begin(), notes.end(), page), notes.end()) << page;
    EXPECT_EQ(std::find(notes.begin(), notes.end(), "hercy"), notes.end());

    const std::string media = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/";
    Picture office, desk, draftsman, computer, pal, book, verez, deskLit, officeAfter;
    Picture officeBg, deskBg, draftsmanBg, computerBg, verezBg;
    ASSERT_TRUE(loadAll({{shot("office.png"), &office}, {shot("desk.png"), &desk}, {shot("draftsman.png"), &draftsman},
                         {shot("computer.png"), &computer}, {shot("pal.png"), &pal}, {shot("book.png"), &book},
                         {shot("verez.png"), &verez}, {shot("desk_lit.png"), &deskLit},
                         {shot("office_after.png"), &officeAfter}, {media + "Office/office_bg.jpg", &officeBg},
                         {media + "OfficeDesk/officeDesk_bg.jpg", &deskBg},
                         {media + "OfficeDraftsman/officeDraftsman_bg.jpg", &draftsmanBg},
                         {media + "OfficeComputer/officeComputer_bg.jpg", &computerBg},
                         {media + "OfficeVerez/officeVerez_bg.jpg", &verezBg}}));
    const auto differs = [](const Picture& a, const Picture& b, int x, int y) { return distance(a.at(x, y), b.at(x, y)) > 12; };
    // The hub: the closed server door drawn; the draftsman's screen on the desk lit only at the end.
    EXPECT_TRUE(differs(office, officeBg, 610, 250));
    EXPECT_FALSE(differs(office, officeBg, 420, 250));
    EXPECT_TRUE(differs(officeAfter, officeBg, 420, 250));
    // The desk cluster: the draftsman's screen dark at first, lit on the way back.
    EXPECT_FALSE(differs(desk, deskBg, 620, 140));
    EXPECT_TRUE(differs(deskLit, deskBg, 620, 140));
    // The draftsman's desk with its screen dark; the computer's first page, then PAL's second.
    EXPECT_FALSE(differs(draftsman, draftsmanBg, 500, 180));
    EXPECT_TRUE(differs(computer, computerBg, 520, 250));
    EXPECT_GT(changedPixels(computer, pal, 310, 70, 750, 450), 200) << "another page";
    // The open book darkens the cubicle; the rendering is its own picture.
    EXPECT_TRUE(differs(book, draftsmanBg, 650, 450));
    EXPECT_FALSE(differs(verez, verezBg, 700, 300));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir); // kept for a look when it fails
}

// Both power boxes solved by tapping, one run each, resumed in the box: every tile tapped its solved
// stored value times (a straight the smaller of its two), 0.15 s apart. Half a second after the last
// tap every tile shows its lit picture (the middle of a tile, where its arms meet, is the same at
// every turn) and the finish picture is shown; two seconds later still, just before the way back.
TEST(Program, PowerBoxesSolvedByTapping) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    struct Box {
        const char* room;
        const char* sheet; // under graphics/InGame/
        std::vector<int> solved;
        std::vector<std::pair<int, int>> tapAt, centre; // by tile
        const char* finish;
        std::pair<int, int> finishAt;
        std::vector<const char*> types;
    };
    const std::vector<int> smallSolved = {3, 0, 1, 3, 0, 3, 1, 3, 0, 1, 1, 3, 2, 1, 2, 0, 1, 3, 1, 2, 0, 1, 2, 1};
    const std::vector<int> largeSolved = {3, 3, 0, 3, 0, 3, 0, 3, 3, 2, 1, 3, 2, 0, 3, 3, 0, 0, 2, 0, 1, 2, 1, 3, 0, 0,
                                          3, 3, 2, 1, 2, 0, 2, 1, 1};
    const int smallPlaces[4][7] = {{-1, 0, 1, 2, 3, 4, -1}, {5, 6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17, 18},
                                   {-1, 19, 20, 21, 22, 23, -1}};
    Box small{"ElectricBoxSmall", "ElectricBoxSmall/ElectricBoxSmall_Sprite_01", smallSolved, {}, {}, "finish_lit",
              {388, 0},
              {"bend", "straight", "bend", "bend", "bend", "end", "straight", "bend", "end", "straight", "straight",
               "end", "bend", "three", "bend", "three", "bend", "three", "bend", "bend", "straight", "three", "end",
               "bend"}};
    small.tapAt.resize(24);
    small.centre.resize(24);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c)
            if (smallPlaces[r][c] >= 0) {
                small.tapAt[size_t(smallPlaces[r][c])] = {112 * c + 59, 112 * r + 80};
                small.centre[size_t(smallPlaces[r][c])] = {58 + 112 * c, 83 + 112 * r};
            }
    Box large{"ElectricBox", "ElectricBox/ElectricBox_Sprite_01", largeSolved, {}, {}, "bottom", {385, 446},
              {"end", "bend", "bend", "three", "bend", "bend", "end", "straight", "straight", "bend", "bend",
               "straight", "bend", "bend", "straight", "three", "straight", "end", "bend", "three", "three", "bend",
               "three", "bend", "straight", "bend", "straight", "straight", "end", "bend", "bend", "bend", "bend",
               "bend", "end"}};
    for (int tile = 0; tile < 35; ++tile) {
        large.tapAt.push_back({134 + 85 * (tile % 7), 58 + 85 * (tile / 7)});
        large.centre.push_back({138 + 85 * (tile % 7), 63 + 85 * (tile / 7)});
    }

    eachRow({&small, &large}, [&](const Box* box) {
        SCOPED_TRACE(box->room);
        const fs::path dir = fs::path(::testing::TempDir()) /
                             ("vantrel-powerbox-test-" + std::string(box->room) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        vantrel::testing::writeSavedGame((dir / "data").string(),
                                         std::string(R"({"CurrentRoomClass": ")") + box->room + "\"}");
        const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
        const std::string script = (dir / "script.txt").string();
        std::vector<int> taps(box->solved.size());
        int total = 0;
        {
            std::ofstream out(script);
            out << "11 tap 400 256\n"  // title
                << "20 tap 200 120\n"; // Resume: the box
            double t = 23;
            for (size_t tile = 0; tile < box->solved.size(); ++tile) {
                const bool straight = std::string(box->types[tile]) == "straight";
                taps[tile] = straight ? box->solved[tile] % 2 : box->solved[tile];
                for (int i = 0; i < taps[tile]; ++i, t += 0.15, ++total)
                    out << t << " tap " << box->tapAt[tile].first << " " << box->tapAt[tile].second << "\n";
            }
            const double last = t - 0.15;
            out << last + 0.5 << " screenshot " << shot("lit") << "\n"
                << last + 2.5 << " screenshot " << shot("later") << "\n"
                << last + 2.6 << " quit\n";
        }
        EXPECT_EQ(total, box == &small ? 35 : 44);
        ASSERT_EQ(runProgram("--headless --draw-screenshots-only --screen 800x512 --fixed-step 60 --frames 3000 --script " + script +
                             " --data-dir " + (dir / "data").string()),
                  0);

        const std::string sheet = std::string(VANTREL_MEDIA_DIR) + "/graphics/InGame/" + box->sheet;
        Picture lit, later, sprites;
        ASSERT_TRUE(loadAll({{shot("lit"), &lit}, {shot("later"), &later}, {sheet + ".png", &sprites}}));
        for (const Picture* screen : {&lit, &later}) {
            for (size_t tile = 0; tile < box->solved.size(); ++tile) {
                // The HUD's armed-item box covers the bottom right (from 601, 382).
                if (box->centre[tile].first >= 601 && box->centre[tile].second >= 382) continue;
                const std::string type = box->types[tile];
                const Region on = regionOf(sheet + ".xml", "on_" + type), off = regionOf(sheet + ".xml", "off_" + type);
                const uint32_t seen = screen->at(box->centre[tile].first, box->centre[tile].second);
                EXPECT_LT(distance(seen, sprites.at(on.x + on.w / 2, on.y + on.h / 2)), 24) << "tile " << tile;
                EXPECT_GT(distance(seen, sprites.at(off.x + off.w / 2, off.y + off.h / 2)), 40) << "tile " << tile;
            }
            const Region finish = regionOf(sheet + ".xml", box->finish);
            EXPECT_LT(distance(screen->at(box->finishAt.first + finish.w / 2, box->finishAt.second + finish.h / 2),
                               sprites.at(finish.x + finish.w / 2, finish.y + finish.h / 2)),
                      24)
                << "the finish picture";
        }

        vantrel::SaveDatabase db((dir / "data").string());
        const SaveValue record = db.stored(vantrel::Save::GAME_STORE).get(box->room);
        for (size_t tile = 0; tile < box->solved.size(); ++tile) {
            char key[32];
            std::snprintf(key, sizeof key, "grid%02zu_pos", tile);
            if (taps[tile] == 0) {
                EXPECT_FALSE(record.has(key)) << key;
            } else {
                EXPECT_EQ(record.get(key), SaveValue(std::to_string(taps[tile]))) << key;
            }
        }
        EXPECT_EQ(record.get("Solved"), SaveValue("Yes"));
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    });
}

// The server room as the program shows it, lit and powered: the eggplant placed on the table, the
// damaged cube set in the computer's core under its closed lid, the post-it read, the passcode
// entered on the computer's screen, the four errors found and the repair accepted; back at the
// computer the hot lid opens on the clean cube, which is taken. A screenshot per step; the saved
// records afterwards.
TEST(Program, ServerRoomPasscodeAndRepair) {
    namespace fs = std::filesystem;
    using vantrel::SaveValue;
    const fs::path dir = freshRunDir("vantrel-serverroom-test");
    vantrel::testing::writeSavedGame((dir / "data").string(), R"({"CurrentRoomClass": "ServerRoom",
        "ServerRoom": {"FirstTime": "Yes", "Lights": "On", "Pal": "On"},
        "ElectricBox": {"Solved": "Yes"}, "ElectricBoxSmall": {"Solved": "Yes"},
        "Inventory": [["item_CubeDamage", "inven_cubeDamage_sm", 0, 1], ["item_Eggplant", "inven_eggplant_sm", 1, 1]]})");
    const auto shot = [&](const std::string& name) { return (dir / (name + ".png")).string(); };
    std::ostringstream script;
    double t = 0;
    const auto at = [&](double time) -> std::ostream& {
        t = time;
        return script << time << " ";
    };
    const auto taps = [&](const char* point, int times) {
        for (int i = 0; i < times; ++i) at(t + 0.12) << "tap " << point << "\n";
    };
    script << "11 tap 400 256\n"  // title
           << "20 tap 200 120\n"; // Resume: the server room, lit
    at(23) << "screenshot " << shot("room") << "\n";
    at(23.5) << "tap 360 300\n"; // the table
    at(26) << "screenshot " << shot("table") << "\n";
    at(26.3) << "tap 30 425\n";  // the inventory bar opens
    at(26.8) << "tap 240 474\n"; // the eggplant, armed
    at(27.3) << "tap 470 190\n"; // placed at the empty spot
    at(27.8) << "screenshot " << shot("eggplant") << "\n";
    at(28.1) << "tap 740 40\n";  // back to the room
    at(30.5) << "screenshot " << shot("room_after") << "\n";
    at(30.8) << "tap 520 180\n"; // the computer
    at(33.2) << "screenshot " << shot("computer") << "\n";
    at(33.5) << "tap 140 170\n"; // the lid opens
    at(34) << "tap 170 474\n";   // the damaged cube, armed
    at(34.5) << "tap 140 170\n"; // into the core
    at(35) << "tap 120 310\n";   // the lid closes
    at(35.4) << "screenshot " << shot("cube_in") << "\n";
    at(35.7) << "tap 410 140\n"; // the post-it
    at(36.5) << "screenshot " << shot("postit") << "\n";
    at(36.8) << "tap 740 40\n";  // put away
    at(37.6) << "tap 620 160\n"; // the screen
    at(40) << "screenshot " << shot("screen") << "\n";
    at(40.3) << "tap 100 280\n"; // the third tab: the passcode
    t = 40.5;
    taps("415 190", 8);  // position 0 up to S
    taps("526 320", 15); // position 1 selected, down to D
    taps("633 200", 13); // position 2 selected, up to O
    at(t + 0.3) << "screenshot " << shot("passcode") << "\n";
    const double entered = t + 0.3;
    at(entered) << "tap 387 412\n"; // enter: the diagnostic, its popup gone at 5.5 s
    at(entered + 6) << "tap 545 312\n";
    at(entered + 6.3) << "tap 443 244\n";
    at(entered + 6.6) << "tap 548 214\n";
    at(entered + 6.9) << "tap 461 337\n"; // the fourth error: the question
    at(entered + 7.6) << "screenshot " << shot("question") << "\n";
    const double yes = entered + 7.9;
    at(yes) << "tap 535 323\n"; // repaired at 2 s, back to the computer at 4 s, its lid open 8 s later
    at(yes + 4.5) << "screenshot " << shot("repairing") << "\n";
    at(yes + 14) << "tap 140 170\n"; // the clean cube
    at(yes + 14.5) << "screenshot " << shot("taken") << "\n";
    at(yes + 19) << "tap 100 150\n"; // its close-up goes
    at(yes + 19.8) << "screenshot " << shot("end") << "\n";
    at(yes + 20) << "quit\n";
    const SaveValue game = playScript(dir, script.str(), int((yes + 21) * 60));

    Picture room, table, eggplant, roomAfter, computer, cubeIn, postit, screen, passcode, question, repairing, taken, end;
    ASSERT_TRUE(loadAll({{shot("room"), &room}, {shot("table"), &table}, {shot("eggplant"), &eggplant},
                         {shot("room_after"), &roomAfter}, {shot("computer"), &computer}, {shot("cube_in"), &cubeIn},
                         {shot("postit"), &postit}, {shot("screen"), &screen}, {shot("passcode"), &passcode},
                         {shot("question"), &question}, {shot("repairing"), &repairing}, {shot("taken"), &taken},
                         {shot("end"), &end}}));
    EXPECT_GT(changedPixels(table, eggplant, 387, 104, 537, 254), 5000) << "the eggplant at the empty spot";
    EXPECT_GT(changedPixels(room, roomAfter, 360, 265, 400, 300), 100) << "the room shows the eggplant";
    EXPECT_GT(changedPixels(cubeIn, postit, 200, 30, 600, 480), 50000) << "the post-it";
    EXPECT_GT(changedPixels(screen, passcode, 300, 100, 760, 440), 20000) << "the passcode page";
    EXPECT_GT(changedPixels(passcode, question, 300, 100, 760, 440), 20000) << "the diagnostic's question";
    EXPECT_GT(changedPixels(repairing, taken, 56, 93, 232, 253), 1000) << "the lid opened on the clean cube";

    EXPECT_EQ(game.get("ServerRoomTable").get("EggplantAttached"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ServerRoomPal").get("PassCodeSolved"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ServerRoomPal").get("VerezRepaired"), SaveValue("Yes"));
    EXPECT_EQ(game.get("ServerRoomComputer").get("CubeDamage"), SaveValue("Gone"));
    EXPECT_EQ(game.get("ServerRoomComputer").get("Cube"), SaveValue("PickedUp"));
    bool cube = false;
    for (const SaveValue& row : game.get("Inventory").elements()) cube = cube || row.at(0) == SaveValue("item_Cube");
    EXPECT_TRUE(cube) << "the clean cube is carried";
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
