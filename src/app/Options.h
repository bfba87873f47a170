#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// The program's command line.
struct Options {
    int screenWidth = 1024;
    int screenHeight = 768;
    bool headless = false;
    bool drawScreenshotsOnly = false; // headless: only the frames a screenshot reads are drawn
    bool fullscreen = false;   // the whole display, letterboxed (F11 toggles)
    long frames = -1;          // quit after this many frames; -1 runs until closed
    std::string screenshot;    // PNG of the last presented frame, written when quitting
    double fixedStepHz = 0;    // > 0: every frame advances exactly 1/HZ s of game time
    std::string script;        // input script file (see InputScript)
    std::string dataDir;       // folder of the saved game; empty: VANTREL_DATA_DIR, else the user's data folder
    std::string scene;         // a test scene shown over the game ("test-button", "test-quads", "test-rooms"); empty: none
    bool verbose = false;      // the log's debug channel is on
    bool help = false;
    bool version = false;

    static constexpr long MAX_FRAMES = 2147483647;

    // One line of the help: the option, its value's name (empty: none), what it does, its default.
    struct Description {
        const char* option;
        const char* value;
        const char* meaning;
        const char* byDefault;
    };
    static std::span<const Description> descriptions();

    // Parses argv; on a bad argument returns nullopt and sets error (one line).
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    // The --help text: usage and one line per option.
    static std::string helpText();
    // The --version line.
    static std::string versionLine();
};

} // namespace vantrel
