#include "app/Options.h"

#include <charconv>

#include "app/TestButtonScene.h"
#include "app/TestQuadsScene.h"

namespace vantrel {

static bool parseInt(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--screen") {
            auto* v = value("--screen");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v->substr(0, x), w) || !parseInt(v->substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > 16384 || h > 16384) {
                error = "--screen takes WxH, e.g. 1024x768";
                return std::nullopt;
            }
            o.screenWidth = int(w);
            o.screenHeight = int(h);
        } else if (a == "--frames") {
            auto* v = value("--frames");
            if (!v) return std::nullopt;
            if (!parseInt(*v, o.frames) || o.frames <= 0) {
                error = "--frames takes a positive whole number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            auto* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--fixed-step") {
            auto* v = value("--fixed-step");
            if (!v) return std::nullopt;
            long hz = 0;
            if (!parseInt(*v, hz) || hz <= 0 || hz > 1000) {
                error = "--fixed-step takes frames per second, 1 to 1000";
                return std::nullopt;
            }
            o.fixedStepHz = double(hz);
        } else if (a == "--data-dir") {
            auto* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir takes a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--script") {
            auto* v = value("--script");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--scene") {
            auto* v = value("--scene");
            if (!v) return std::nullopt;
            if (*v != TestButtonScene::NAME && *v != TestQuadsScene::NAME) {
                error = "unknown scene: " + *v;
                return std::nullopt;
            }
            o.scene = *v;
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    return o;
}

const char* Options::usage() {
    return "usage: vantrel [--screen WxH] [--headless] [--frames N] [--screenshot FILE] [--fixed-step HZ] [--script FILE]\n"
           "               [--data-dir DIR] [--scene test-button|test-quads (test only)]\n";
}

} // namespace vantrel
