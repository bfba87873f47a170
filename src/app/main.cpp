// The program: parses the command line, starts the host and the entry object, runs the frames.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <SDL2/SDL.h>

#include "app/DataFolder.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/StagePointer.h"
#include "app/TestButtonScene.h"
#include "app/TestQuadsScene.h"
#include "app/TestRoomsScene.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "game/Main.h"
#include "platform/Clock.h"
#include "platform/DecodedMedia.h"
#include "platform/File.h"
#include "platform/FileLoader.h"
#include "platform/FileSizeSignal.h"
#include "platform/Log.h"
#include "platform/MediaRoot.h"
#include "platform/NativeDisplay.h"
#include "platform/PictureDecodeError.h"
#include "platform/Printable.h"
#include "platform/sdl/SdlHost.h"
#include "screens/StartUpScreen.h"
#include "services/save/DataFolderLock.h"
#include "services/save/SaveDatabase.h"

namespace {

using namespace vantrel;

// Puts a test scene over the game once the game's root exists; the game underneath is hidden so
// that the scene is seen on its own.
void showTestScene(Engine& engine, const std::string& scene) {
    if (scene == TestRoomsScene::NAME) TestRoomsScene::install(engine);
    if (scene != TestButtonScene::NAME && scene != TestQuadsScene::NAME) return;
    auto show = [&engine, scene] {
        if (auto root = engine.root()) root->setVisible(false);
        if (scene == TestQuadsScene::NAME) engine.stage().addChild(std::make_shared<TestQuadsScene>());
        else engine.stage().addChild(std::make_shared<TestButtonScene>());
    };
    if (engine.root()) show();
    else engine.addEventListener(Event::ROOT_CREATED, show);
}

// Whether the first screen's picture would load, by the asset manager's whole rule: read by the
// loader (the address resolves under the media root to a plain file, not too large), then decoded
// as a picture. Else false, and why; of bytes that do not decode, the decoder's reason alone too.
bool firstPictureLoads(const std::string& address, std::string& refused, std::string& undecodable) {
    const auto bytes = platform::FileLoader::read(address, &refused);
    if (!bytes) return false;
    try {
        platform::DecodedMedia::picture(*bytes);
        return true;
    } catch (const platform::PictureDecodeError& e) {
        undecodable = e.reason();
    } catch (const std::exception& e) {
        undecodable = e.what();
    }
    refused = "Cannot decode picture '" + address + "': " + undecodable;
    return false;
}

bool writeScreenshot(platform::SdlHost& host, const std::string& path) {
    auto frame = host.lastFrame();
    if (!frame) {
        std::fprintf(stderr, "vantrel: no frame was presented, no screenshot written to %s\n", path.c_str());
        return false;
    }
    return frame->savePng(path.c_str());
}

// Shows why the game cannot start in the window and gives the program's status, 1. Someone at the
// window reads it and closes the window; a run that no one sees (SdlHost::windowSeen) or that
// follows a script draws it once, for its screenshot, and ends.
int showFatalError(platform::SdlHost& host, bool attended, const std::string& screenshot, const std::string& text) {
    platform::NativeStage& stage = host.platform().stage();
    stage.displayList().addChild(platform::NativeTextField::fatalError(text, stage.stageWidth(), stage.stageHeight()));
    while (host.runFrame() && attended) {
    }
    if (!screenshot.empty()) writeScreenshot(host, screenshot);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    platform::ignoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // Everything given is checked before a window opens.
    auto options = Options::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "vantrel: %s (see vantrel --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Options::helpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(Options::versionLine().c_str(), stdout);
        return 0;
    }
    platform::setDebugEnabled(options->verbose);
    std::optional<InputScript> script;
    if (!options->script.empty()) {
        script = InputScript::load(options->script, error);
        if (!script) {
            std::fprintf(stderr, "vantrel: --script %s: %s\n", platform::printable(options->script).c_str(),
                         error.c_str());
            return 2;
        }
    }
    // The folder the player names, by the option or else by the variable, is judged alike; so is the
    // data home of the user's data folder.
    const auto environment = DataFolder::Environment::ofProcess();
    if (!DataFolder::checkChoice(options->dataDir, environment, error)) {
        std::fprintf(stderr, "vantrel: %s\n", error.c_str());
        return 2;
    }
    try {
        platform::SdlHostOptions hostOptions;
        hostOptions.screenWidth = options->screenWidth;
        hostOptions.screenHeight = options->screenHeight;
        hostOptions.headless = options->headless;
        hostOptions.fullscreen = options->fullscreen;
        hostOptions.maxFrames = options->frames > 0 ? int(options->frames) : 0; // at most Options::MAX_FRAMES

        // A fixed step makes every frame advance exactly 1/HZ s of game time.
        platform::ManualClock* stepClock = nullptr;
        std::unique_ptr<platform::Clock> clock;
        if (options->fixedStepHz > 0) {
            auto manual = std::make_unique<platform::ManualClock>();
            stepClock = manual.get();
            clock = std::move(manual);
        }
        // The window first: a start that cannot show the game (no display, no OpenGL) ends before
        // anything of the data folder is made.
        platform::SdlHost host(hostOptions, std::move(clock));
        // Someone sees the window and closes it; a run that no one sees (headless, on a driver that
        // shows nothing, or following a script) ends once a fatal error is drawn.
        const bool attended = host.windowSeen() && !script;
        // Without OpenGL nothing of the game can be drawn, and it would run blank for ever.
        if (!host.hasGl()) {
            if (options->headless)
                std::fprintf(stderr,
                             "vantrel: there is no OpenGL for a headless run (%s), and the game cannot draw without it\n",
                             host.glError().c_str());
            else
                std::fprintf(stderr,
                             "vantrel: there is no OpenGL on this display (%s), and the game cannot draw without it: "
                             "start it where OpenGL is available, or run it with --headless\n",
                             host.glError().c_str());
            const char* text = options->headless ? "Fatal error: there is no OpenGL for a headless run"
                                                 : "Fatal error: there is no OpenGL on this display (try --headless)";
            return showFatalError(host, attended, options->screenshot, text);
        }
        // Without its media folder the game has nothing to show: say where it looked, in the log and
        // in the window, and end with a failure, before anything of the data folder is made. A folder
        // without the picture of the game's first screen holds none of its media (an empty folder,
        // another program's) and counts as none; so does one whose picture would not load (the reason
        // is said), judged by the loader's whole rule, decoding included, on the address the screen
        // asks for.
        const std::filesystem::path root(platform::MediaRoot::get());
        const std::string media = (root / "media").string();
        const std::string plate = platform::File::applicationDirectory().resolvePath(StartUpScreen::PLATE_PATH).url();
        std::string refused, undecodable;
        if (!firstPictureLoads(plate, refused, undecodable)) {
            std::error_code ec;
            const bool folder = std::filesystem::is_directory(media, ec);
            // Of a picture that is there but refused, the line says why.
            const bool present =
                std::filesystem::exists(std::filesystem::symlink_status(root / StartUpScreen::PLATE_PATH, ec));
            const std::string detail =
                folder ? " (the folder holds none of the game's media" + (present ? ": " + refused : "") + ")" : "";
            std::fprintf(stderr, "vantrel: no media folder at %s%s: the game cannot start without it\n", media.c_str(),
                         detail.c_str());
            const std::string what = folder ? "holds none of the game's media" : "is missing";
            const std::string why =
                undecodable.empty() ? "" : ": its first picture does not decode (" + undecodable + ")";
            return showFatalError(host, attended, options->screenshot,
                                  "Fatal error: the game's media folder " + what + " (" + media + ")" + why);
        }
        // A move an earlier version cut short: neither of its folders is opened, nor changed.
        const auto refuseCutShort = [&](const DataFolder::Move& move) {
            const std::string from = platform::printable(move.from, 400), to = platform::printable(move.to, 400);
            std::string beside;
            for (const std::string& companion : move.companions)
                beside += (beside.empty() ? "" : " and ") +
                          platform::printable(std::filesystem::path(companion).filename().string());
            std::fprintf(stderr,
                         "vantrel: a move of the saved game from %s to %s was cut short: %s holds %s but not %s, which "
                         "is in %s, and whether they belong together cannot be told, so both folders are left as "
                         "they are\n",
                         from.c_str(), to.c_str(), to.c_str(), beside.c_str(), SaveDatabase::FILE_NAME, from.c_str());
            return showFatalError(host, attended, options->screenshot,
                                  "Fatal error: a move of the saved game was cut short (" + from + " to " + to + ")");
        };
        // The older saved game left where it is, as another copy of the game plays there.
        const std::string chosenFolder = DataFolder::chosen(options->dataDir, environment);
        const auto refusePreviousInUse = [&](const std::string& previous) {
            const std::string shownFolder = platform::printable(previous, 400);
            std::fprintf(stderr,
                         "vantrel: the saved game in %s, where earlier versions kept it, is in use by another copy of "
                         "the game, so it is left there and not moved to %s; only one copy can run on it at a time\n",
                         shownFolder.c_str(), platform::printable(chosenFolder, 400).c_str());
            return showFatalError(host, attended, options->screenshot,
                                  "Fatal error: another copy of the game is using its data folder (" + shownFolder + ")");
        };
        // Both are looked at before anything is made (so that a start refused changes nothing), and
        // again under the locks.
        if (const auto cut = DataFolder::cutShort(options->dataDir, environment)) return refuseCutShort(*cut);
        if (const std::string previous = DataFolder::previousInUse(options->dataDir, environment); !previous.empty())
            return refusePreviousInUse(previous);
        // One copy of the game per data folder: its lock is taken before anything of it is touched
        // (an older saved game's move, the clean-up, the opening) and held until the end. A copy that
        // finds it in use says so and touches nothing; so does a start refused for another reason,
        // which takes away what its lock made (the folder, the lock file).
        DataFolderLock lock(chosenFolder);
        if (lock.state() == DataFolderLock::State::InUse) {
            lock.removeWhatItMade();
            const std::string shownFolder = platform::printable(chosenFolder, 400);
            std::fprintf(stderr,
                         "vantrel: the data folder %s is in use by another copy of the game, and only one copy can "
                         "run on it at a time\n",
                         shownFolder.c_str());
            return showFatalError(host, attended, options->screenshot,
                                  "Fatal error: another copy of the game is using its data folder (" + shownFolder + ")");
        }
        // The older saved game's move, under the older folder's lock too; a copy playing there keeps it.
        const DataFolder::Location location = DataFolder::locate(options->dataDir, environment);
        if (!location.previousInUse.empty()) {
            lock.removeWhatItMade();
            return refusePreviousInUse(location.previousInUse);
        }
        if (location.cutShort) {
            lock.removeWhatItMade();
            return refuseCutShort(*location.cutShort);
        }
        Main entry(host.platform().stage(), location.folder);
        Engine& engine = entry.engine();
        showTestScene(engine, options->scene);

        bool ok = true;
        for (;;) {
            if (stepClock) stepClock->advance(1000.0 / options->fixedStepHz);
            std::vector<std::string> screenshots;
            bool quit = false;
            if (script) {
                const double gameTime = host.platform().clock().getTimer() / 1000.0;
                for (const auto& c : script->takeDue(gameTime)) {
                    switch (c.kind) {
                    case InputScript::Kind::Tap:
                        feedStagePointer(host, engine, SDL_MOUSEBUTTONDOWN, {c.x, c.y});
                        feedStagePointer(host, engine, SDL_MOUSEBUTTONUP, {c.x, c.y});
                        break;
                    case InputScript::Kind::Down: feedStagePointer(host, engine, SDL_MOUSEBUTTONDOWN, {c.x, c.y}); break;
                    case InputScript::Kind::Move: feedStagePointer(host, engine, SDL_MOUSEMOTION, {c.x, c.y}); break;
                    case InputScript::Kind::Up: feedStagePointer(host, engine, SDL_MOUSEBUTTONUP, {c.x, c.y}); break;
                    case InputScript::Kind::Screenshot: screenshots.push_back(c.file); break;
                    case InputScript::Kind::Quit: quit = true; break;
                    }
                }
            }
            // Frames that nothing reads are not drawn, when asked: only those a screenshot is taken
            // of, the last one included.
            if (options->drawScreenshotsOnly) {
                const bool last = quit || (hostOptions.maxFrames > 0 && host.frameCount() + 1 >= hostOptions.maxFrames);
                const bool read = !screenshots.empty() || (last && !options->screenshot.empty());
                engine.setDrawing(read);
                host.setDrawing(read);
            }
            if (!host.runFrame()) break;
            for (const auto& file : screenshots) ok = writeScreenshot(host, file) && ok;
            if (quit) break;
        }
        if (!options->screenshot.empty()) ok = writeScreenshot(host, options->screenshot) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel: %s\n", e.what());
        return 1;
    }
}
