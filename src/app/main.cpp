// The program: parses the command line, starts the host and the entry object, runs the frames.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Options.h"
#include "game/Main.h"
#include "platform/Log.h"
#include "platform/sdl/SdlHost.h"

int main(int argc, char** argv) {
    using namespace vantrel;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Options::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "vantrel: %s\n%s", error.c_str(), Options::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(Options::usage(), stdout);
        return 0;
    }
    try {
        platform::SdlHostOptions hostOptions;
        hostOptions.screenWidth = options->screenWidth;
        hostOptions.screenHeight = options->screenHeight;
        hostOptions.headless = options->headless;
        hostOptions.maxFrames = options->frames > 0 ? int(options->frames) : 0;
        hostOptions.keepLastFrame = !options->screenshot.empty();
        platform::SdlHost host(hostOptions);
        Main entry(host.platform().stage());
        host.run();
        if (!options->screenshot.empty()) {
            const platform::BitmapData* frame = host.lastFrame();
            if (!frame) {
                std::fprintf(stderr, "vantrel: no frame was presented, no screenshot written\n");
                return 1;
            }
            if (!frame->savePng(options->screenshot.c_str())) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel: %s\n", e.what());
        return 1;
    }
    return 0;
}
