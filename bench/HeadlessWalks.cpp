/*
 * Plays the whole game without a window and records its resident memory while it changes rooms.
 * runHeadlessWalks() writes a saved game into a temporary folder, starts the host and the game on
 * it, then moves a manual clock and runs one frame at a time. Taps go in as SDL mouse events, and
 * currentRoom() tells whether they worked. A run that gets stuck puts the reason in error.
 */
#include "HeadlessWalks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "ResidentMemory.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "game/Game.h"
#include "game/Main.h"
#include "platform/Clock.h"
#include "platform/sdl/SdlHost.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/save/Save.h"
#include "services/save/SaveDatabase.h"

namespace vantrel::bench {

namespace {

constexpr double kStepMs = 1000.0 / 60.0;
constexpr double kWalkEverySeconds = 3;
// Where the taps go (stage points): the title, Resume, the way behind the open bookcase, the back button.
constexpr double kTitle[] = {400, 256}, kResume[] = {200, 120}, kToLift[] = {600, 200}, kBack[] = {740, 40};

// A saved game in the back office with the bookcase slid aside for good.
void writeSavedGame(const std::string& folder) {
    SaveValue bookCase = SaveValue::map();
    bookCase.set("Solved", "Yes");
    SaveValue backOffice = SaveValue::map();
    backOffice.set("bookcase", "open");
    SaveValue game = SaveValue::map();
    game.set("CurrentRoomClass", std::string(room::BuildingOfficeBack));
    game.set("BuildingOfficeBookCase", bookCase);
    game.set("BuildingOfficeBack", backOffice);
    game.set("DeclareSave", true);
    SaveDatabase(folder).write(Save::GAME_STORE, game);
}

// A tap through the host's own input path, at the window pixel the stage point maps to.
void tap(platform::SdlHost& host, Engine& engine, const double (&point)[2]) {
    const Rectangle& vp = engine.viewPort();
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    // Scales from stage to viewport and adds the viewport's corner: with a viewport at x 100, 1600
    // wide, on a stage 800 wide, stage x 200 lands on pixel 500.
    e.button.x = int(std::lround(vp.x + point[0] * vp.width / engine.stage().stageWidth()));
    e.button.y = int(std::lround(vp.y + point[1] * vp.height / engine.stage().stageHeight()));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e.type = type;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        host.handleEvent(e);
    }
}

// Empty when the root is not a Game, play has not begun or what is loaded is not a Room, so it can
// be polled after any frame.
std::string_view currentRoom(Engine& engine) {
    auto game = std::dynamic_pointer_cast<Game>(engine.root());
    if (!game || !game->screenGamePlayHandler) return {};
    auto* room = dynamic_cast<Room*>(game->screenGamePlayHandler->Loaded.get());
    return room ? room->roomName() : std::string_view{};
}

} // namespace

HeadlessWalks runHeadlessWalks(double gameMinutes) {
    HeadlessWalks run;
    char folderTemplate[] = "/tmp/vantrel-rooms-bench-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        run.error = "no temporary data folder";
        return run;
    }
    const std::string folder = folderTemplate;
    // Written before Main is constructed on the same folder, so the save is there when the game
    // starts.
    writeSavedGame(folder);
    const auto realStart = std::chrono::steady_clock::now();
    {
        platform::SdlHostOptions options;
        options.screenWidth = Main::STAGE_WIDTH;
        options.screenHeight = Main::STAGE_HEIGHT;
        options.headless = true;
        auto clock = std::make_unique<platform::ManualClock>();
        // The reference is taken before the clock moves into the host, which then owns it, so it
        // must not be used once the host is gone.
        platform::ManualClock& time = *clock;
        platform::SdlHost host(options, std::move(clock));
        Main entry(host.platform().stage(), folder);
        Engine& engine = entry.engine();

        long frame = 0;
        // Game time comes from the frame count rather than a running sum, so rounding errors do
        // not pile up.
        const auto seconds = [&] { return double(frame) * kStepMs / 1000.0; };
        const auto step = [&] {
            ++frame;
            time.advance(kStepMs);
            host.runFrame();
        };
        while (seconds() < 11) step();
        tap(host, engine, kTitle);
        while (seconds() < 20) step();
        tap(host, engine, kResume);
        while (seconds() < 24 && currentRoom(engine) != room::BuildingOfficeBack) step();
        if (currentRoom(engine) != room::BuildingOfficeBack) {
            run.error = "play did not resume in the back office";
        } else {
            // Black-out walks; the measured stretch starts once both rooms have been shown.
            std::string_view shown = room::BuildingOfficeBack;
            // A negative origin means the measured stretch has not begun.
            double nextWalk = seconds() + kWalkEverySeconds, origin = -1, nextMinute = 0;
            int walks = 0;
            double lastWalkAt = seconds();
            while (origin < 0 || seconds() < origin + gameMinutes * 60) {
                if (seconds() >= nextWalk) {
                    tap(host, engine, shown == room::Lift ? kBack : kToLift);
                    nextWalk += kWalkEverySeconds;
                }
                step();
                const std::string_view now = currentRoom(engine);
                // Having no room loaded is not counted as a change; shown keeps the last real one.
                if (!now.empty() && now != shown) {
                    shown = now;
                    ++walks;
                    lastWalkAt = seconds();
                }
                if (origin < 0 && walks == 2) {
                    origin = seconds();
                    nextMinute = origin + 60;
                    run.startMiB = residentMiB();
                }
                if (origin >= 0 && seconds() >= nextMinute) {
                    run.minuteMiB.push_back(residentMiB());
                    nextMinute += 60;
                }
                // Four walk intervals, 12 s, without a change of room end the run. This is also
                // what ends the loop when origin is never set.
                if (seconds() - lastWalkAt > 4 * kWalkEverySeconds) {
                    run.error = "the walks stopped in " + std::string(shown) + " at " + std::to_string(int(seconds())) + " s";
                    break;
                }
            }
            // Leaves out the two walks made before origin was set.
            run.walks = walks - 2;
            run.endMiB = residentMiB();
        }
    }
    // The host and the game are already destroyed here, so their teardown is part of the time, and
    // the folder is removed after them.
    run.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    // The highest of the readings taken; a rise and fall between two readings does not show.
    run.peakMiB = std::max(run.startMiB, run.endMiB);
    for (double m : run.minuteMiB) run.peakMiB = std::max(run.peakMiB, m);
    std::filesystem::remove_all(folder);
    return run;
}

} // namespace vantrel::bench
