/*
 * Parses the program's arguments into an Options value and builds the texts of --help and
 * --version. parse walks the arguments once, left to right, and stops at the first bad one; it
 * only records what was asked and prints nothing itself. helpText is laid out from kDescriptions,
 * while parse has its own chain of comparisons, so a new option has to be added in both places.
 */
#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/TestButtonScene.h"
#include "app/TestQuadsScene.h"
#include "app/TestRoomsScene.h"
#include "platform/Context3DChecks.h"
#include "platform/Printable.h"

namespace vantrel {

namespace {

// The order here is the order of the help. An empty value prints no value name, and an empty
// default leaves out the "(default: ...)" part. The ranges and scene names are plain text, so a
// change to the checks in parse has to be repeated here.
constexpr std::array kDescriptions{
    Options::Description{"--screen", "WxH",
                         "the game's screen size in pixels, each side 1 to 4096; the window opens at this size, "
                         "scaled down to fit the desktop",
                         "1024x768"},
    Options::Description{"--fullscreen", "", "show the game on the whole display, letterboxed; F11 toggles",
                         "a window"},
    Options::Description{"--headless", "", "no window: SDL's offscreen driver with a real GL context", "a window"},
    Options::Description{"--draw-screenshots-only", "",
                         "with --headless: draw only the frames a screenshot is taken of (--screenshot, a script's "
                         "screenshot); the others only advance the game, so long scripted runs take less time",
                         "every frame is drawn"},
    Options::Description{"--frames", "N", "quit after N frames, 1 to 2147483647", "run until closed"},
    Options::Description{"--screenshot", "FILE", "write the last presented frame as a PNG when quitting", "none"},
    Options::Description{"--data-dir", "DIR", "the folder of the saved game",
                         "$VANTREL_DATA_DIR, else $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel"},
    Options::Description{"--fixed-step", "HZ", "every frame advances exactly 1/HZ s of game time, 1 to 1000",
                         "the real clock"},
    Options::Description{"--script", "FILE",
                         "scripted input, a text file of at most 4 MiB, one command a line: T tap|down|move|up X Y, "
                         "T screenshot FILE, T quit (T: seconds of game time; X Y: points of the 800x512 stage)",
                         "none"},
    Options::Description{"--scene", "NAME",
                         "a test scene over the game, for end-to-end tests: test-button, test-quads, test-rooms",
                         "none"},
    Options::Description{"--verbose", "", "also print the debug lines (files loaded, sound bookkeeping, driver)",
                         "off"},
    Options::Description{"--version", "", "print the version and exit", ""},
    Options::Description{"--help", "", "print this help and exit (also -h)", ""},
};

// Accepts the text only when the number takes up all of it: for "12x" from_chars reads 12 but
// stops at the x, so the result is false. Empty text, a leading space or plus sign, and a value
// too big for a long fail as well. A minus sign is accepted, so callers check the lower bound
// themselves.
bool parseWhole(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

// The span points at a constant with static lifetime, so it stays valid for the whole run.
std::span<const Options::Description> Options::descriptions() { return kDescriptions; }

std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns nullopt so that a caller can set the error and leave parse in one statement.
        auto fail = [&](const std::string& why) {
            error = why;
            return std::nullopt;
        };
        // The option's value; nullptr (and the error set) when it is missing or, unless allowed, empty.
        auto value = [&](const char* name, const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " takes " + what;
                return nullptr;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken as it stands, even when it starts with dashes. The pointer leads into args,
            // which parse does not change.
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-screenshots-only") {
            o.drawScreenshotsOnly = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--screen") {
            const char* what = "WxH, each side 1 to 4096, e.g. 1024x768";
            auto* v = value("--screen", what);
            if (!v) return std::nullopt;
            // Splits at the first x: "1024x768" gives 1024 and 768, while "1024x768x2" leaves
            // "768x2" for the height, which parseWhole refuses.
            auto x = v->find('x');
            long w = 0, h = 0;
            constexpr long most = platform::kMaxTextureSize;
            // A missing x has to be ruled out first, since npos + 1 wraps to 0. The range is
            // checked while the sides are still long, so the casts to int below lose nothing.
            if (x == std::string::npos || !parseWhole(v->substr(0, x), w) || !parseWhole(v->substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > most || h > most)
                return fail("--screen takes " + std::string(what) + ", not " + platform::printable(*v));
            o.screenWidth = int(w);
            o.screenHeight = int(h);
        } else if (a == "--frames") {
            const char* what = "a whole number from 1 to 2147483647";
            auto* v = value("--frames", what);
            if (!v) return std::nullopt;
            // Zero and negative numbers are refused, so -1, which means no limit, can only come
            // from the default.
            if (!parseWhole(*v, o.frames) || o.frames <= 0 || o.frames > MAX_FRAMES)
                return fail("--frames takes " + std::string(what) + ", not " + platform::printable(*v));
        } else if (a == "--screenshot") {
            auto* v = value("--screenshot", "a file name");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--fixed-step") {
            const char* what = "frames per second, 1 to 1000";
            auto* v = value("--fixed-step", what);
            if (!v) return std::nullopt;
            long hz = 0;
            // Whole rates only: "59.94" fails at the point. As 0 is refused too, a fixedStepHz of
            // 0 still means that the option was not given.
            if (!parseWhole(*v, hz) || hz <= 0 || hz > 1000)
                return fail("--fixed-step takes " + std::string(what) + ", not " + platform::printable(*v));
            o.fixedStepHz = double(hz);
        } else if (a == "--data-dir") {
            auto* v = value("--data-dir", "a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--script") {
            auto* v = value("--script", "a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--scene") {
            auto* v = value("--scene", "a scene name");
            if (!v) return std::nullopt;
            // Checked here so that a misspelt name is reported as a bad argument.
            if (*v != TestButtonScene::NAME && *v != TestQuadsScene::NAME && *v != TestRoomsScene::NAME)
                return fail("unknown scene: " + platform::printable(*v));
            o.scene = *v;
        } else {
            return fail("unknown argument: " + platform::printable(a));
        }
    }
    // In a window every frame is seen.
    if (o.drawScreenshotsOnly && !o.headless) {
        // Checked after the loop, so the two options may come in either order.
        error = "--draw-screenshots-only needs --headless";
        return std::nullopt;
    }
    return o;
}

std::string Options::helpText() {
    std::string text = "usage: vantrel [OPTION]...\n"
                       "A point-and-click adventure. It runs from its build folder, whose media/ it loads.\n\n";
    // Two columns: the option, then its meaning and default wrapped at 80 columns.
    constexpr size_t indent = 22, width = 80;
    for (const auto& d : kDescriptions) {
        std::string line = std::string("  ") + d.option + (*d.value ? std::string(" ") + d.value : "");
        // Pads to column 22 but keeps at least two spaces: "  --frames N" grows from 12 to 22
        // characters, while the 25 of "  --draw-screenshots-only" become 27 and its meaning starts
        // further right.
        line.resize(std::max(line.size() + 2, indent), ' ');
        std::string meaning = d.meaning;
        if (*d.byDefault) meaning += std::string(" (default: ") + d.byDefault + ")";
        size_t start = 0;
        bool first = true;
        while (start < meaning.size()) {
            size_t end = meaning.find(' ', start);
            if (end == std::string::npos) end = meaning.size();
            const std::string word = meaning.substr(start, end - start);
            // The 1 is the space before the word, so a line may reach exactly 80 characters. The
            // first word never wraps, as it follows the option's padding directly and needs no
            // space.
            if (!first && line.size() + 1 + word.size() > width) {
                text += line + "\n";
                line = std::string(indent, ' ') + word;
            } else {
                line += (first ? "" : " ") + word;
            }
            first = false;
            // Steps over the space; after the last word, start lies past the end and the loop
            // stops.
            start = end + 1;
        }
        // The loop writes a line only when it wraps, so the last one is still to be added.
        text += line + "\n";
    }
    return text;
}

std::string Options::versionLine() { return std::string("vantrel ") + VANTREL_VERSION + "\n"; }

} // namespace vantrel
