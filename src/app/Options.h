#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The program's command line.
struct Options {
    int screenWidth = 1024;
    int screenHeight = 768;
    bool headless = false;
    bool fullscreen = false;   // the whole display instead of a window
    long frames = -1;          // quit after this many frames; -1 runs until closed
    std::string screenshot;    // PNG of the last presented frame, written when quitting
    double fixedStepHz = 0;    // > 0: every frame advances exactly 1/HZ s of game time
    std::string script;        // input script file (see InputScript)
    std::string dataDir;       // folder of the saved game; empty: VANTREL_DATA_DIR, else the user's data folder
    std::string scene;         // a test scene shown over the game ("test-button", "test-quads"); empty: none
    bool help = false;

    // Parses argv; on a bad argument returns nullopt and sets error.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace vantrel
