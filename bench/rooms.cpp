// The cost of walking between rooms: the main-thread CPU of one walk (the new room's files loaded
// and decoded, the room built, the old one's exit), over the cost of the same frames without a
// walk, and the resident memory over 1000 walks between the test rooms, and between the containment
// chamber and its console (it must stay flat). Runs the whole game on the fake host (no GPU work)
// with the stand-in media of the build tree.
//
// Before that, the long headless run: the game on the real host as `vantrel --headless --fixed-step
// 60` runs it, black-out walks between the back office and the lift for 20 minutes of game time (or
// the minutes given), resident memory at the start and the end (flat: the end within 10% of the
// start).
//
//     vantrel_rooms_bench [game-minutes]   (0: the fake host's walks only)
//
// Build in Release: the sanitizer build's figures mean nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "HeadlessWalks.h"
#include "ResidentMemory.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "platform/MediaRoot.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"
#include "engine/geom/Point.h"
#include "rooms/kit/Room.h"
#include "rooms/testrooms/TestRooms.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace {

using namespace vantrel;
using bench::residentMiB;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Rig {
    std::unique_ptr<platform::FakeHost> host = std::make_unique<platform::FakeHost>(800, 512);
    std::unique_ptr<platform::ManualAudioDevice> device =
        std::make_unique<platform::ManualAudioDevice>(host->platform().audioMixer());
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Game> game;

    void step(double ms) {
        device->pumpMs(ms);
        host->advance(ms);
        host->context()->calls.clear(); // the fake context's record of calls would grow for ever
    }
    void tap(double x, double y) {
        host->mouse("mouseDown", x, y);
        step(16);
        host->mouse("mouseUp", x, y);
        step(16);
    }
};

// The frames of one walk: 1.5 s, with a margin.
constexpr int WALK_FRAMES = 100;

// The game on the fake host, started into play in `room` on the given records (the test rooms when
// `testRooms`), the sounds loaded. Null when play did not resume there.
GamePlayHandler* startPlay(Rig& rig, bool useTestRooms, const char* room, const char* recordsRoom,
                           const SaveValue& records) {
    rig.engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &rig.host->stage());
    rig.engine->start();
    rig.host->grantContext();
    rig.game = std::dynamic_pointer_cast<Game>(rig.engine->root());
    Game& game = *rig.game;
    game.mainMenuFactory = [](Game&, const std::shared_ptr<AssetManager>&, bool) { return std::make_shared<Sprite>(); };
    if (useTestRooms)
        game.gamePlayFactory = [](Game& g, const std::shared_ptr<AssetManager>& assets, const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, assets, quad);
            handler->setRegistry(testRooms());
            return handler;
        };
    for (int i = 0; i < 4000 && !game.mainMenu(); ++i) rig.step(16);
    for (int i = 0; i < 4000 && !game.SoundFXObj->soundManager->soundIsAdded("Powm"); ++i) rig.step(4);
    game.SavedGame->SaveRoomData(recordsRoom, records);
    game.SavedGame->SavedGameObj.data().set("CurrentRoomClass", room);
    game.addGamePlay();
    for (int i = 0; i < 400; ++i) rig.step(16);
    auto& play = static_cast<GamePlayHandler&>(*game.screenGamePlayHandler);
    const auto* loaded = dynamic_cast<const Room*>(play.Loaded.get());
    if (!loaded || loaded->roomName() != room) {
        std::fprintf(stderr, "rooms bench: play did not resume in %s\n", room);
        return nullptr;
    }
    return &play;
}

// 1000 walks, each a tap at `there` in the first room or at `back` in the other, and the frames of
// the walk; the main-thread CPU per walk and the resident memory after 100 and 1000 walks.
int walkBetween(Rig& rig, GamePlayHandler& play, const char* description, std::string_view first, Point there,
                Point back) {
    // The frames alone.
    std::vector<double> idle;
    for (int i = 0; i < 20; ++i) {
        const double start = threadCpuMs();
        for (int f = 0; f < WALK_FRAMES + 2; ++f) rig.step(16);
        idle.push_back(threadCpuMs() - start);
    }

    std::vector<double> walks;
    double memoryAfter100 = 0;
    for (int walk = 1; walk <= 1000; ++walk) {
        const double start = threadCpuMs();
        const auto* loaded = dynamic_cast<const Room*>(play.Loaded.get());
        const Point at = loaded && loaded->roomName() == first ? there : back;
        rig.tap(at.x, at.y);
        for (int f = 0; f < WALK_FRAMES; ++f) rig.step(16);
        walks.push_back(threadCpuMs() - start);
        if (walk == 100) memoryAfter100 = residentMiB();
    }
    const double memoryAfter1000 = residentMiB();
    const double frames = median(idle);
    std::printf("rooms bench: %zu walks %s (cross-fades)\n", walks.size(), description);
    // The frames alone are counted in the first room; a walk's frames run half in each, so where the
    // rooms differ the difference says little and the whole walk is printed too.
    std::printf("  main-thread CPU per walk, median: %.2f ms (frames of a walk without walking: %.2f ms; the whole "
                "walk: %.2f ms)\n",
                median(walks) - frames, frames, median(walks));
    std::printf("  resident memory after 100 walks: %.1f MiB, after 1000 walks: %.1f MiB\n", memoryAfter100,
                memoryAfter1000);
    rig.game.reset();
    rig.engine.reset();
    return 0;
}

// The fake host's part: 1000 cross-fades between test rooms A and B.
int walkTestRooms() {
    Rig rig;
    SaveValue door = SaveValue::map();
    door.set("Door", "Open");
    GamePlayHandler* play = startPlay(rig, true, "TestRoomA", "TestRoomA", door);
    if (!play) return 1;
    return walkBetween(rig, *play, "between test rooms A and B", "TestRoomA", {660, 270}, {740, 40});
}

// 1000 cross-fades between the containment chamber and its console, whose kept particle files
// (the vortex's descriptor and texture) stay loaded across the visits.
int walkChamberConsole() {
    Rig rig;
    SaveValue chamber = SaveValue::map();
    chamber.set("FirstTime", "Yes");
    GamePlayHandler* play = startPlay(rig, false, "ContainmentInterior", "ContainmentInterior", chamber);
    if (!play) return 1;
    return walkBetween(rig, *play, "between the containment chamber and its console", "ContainmentInterior",
                       {650, 280}, {740, 40});
}

// The real host's part: the long headless run.
int walkHeadless(double minutes) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bench::HeadlessWalks run = bench::runHeadlessWalks(minutes);
    if (!run.error.empty()) {
        std::fprintf(stderr, "rooms bench: long headless run: %s\n", run.error.c_str());
        return 1;
    }
    const double growth = run.startMiB > 0 ? (run.endMiB / run.startMiB - 1) * 100 : 0;
    std::printf("rooms bench: long headless run, %d black-out walks between the back office and the lift, "
                "%.0f game minutes at a fixed 60 Hz step in %.0f s\n",
                run.walks, minutes, run.realSeconds);
    std::printf("  resident memory at the start: %.1f MiB, at the end: %.1f MiB (%+.1f%%, peak %.1f MiB): %s\n",
                run.startMiB, run.endMiB, growth, run.peakMiB, std::abs(growth) <= 10 ? "flat" : "NOT FLAT");
    std::printf("  after each game minute (MiB):");
    for (double m : run.minuteMiB) std::printf(" %.0f", m);
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 20;
    platform::MediaRoot::set(VANTREL_BUILD_DIR);
    if (minutes > 0) {
        // The long run first, in a process of its own, so that the resident memory it reads is its own.
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            const int status = walkHeadless(minutes);
            std::fflush(stdout);
            _exit(status);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    if (const int status = walkTestRooms(); status != 0) return status;
    return walkChamberConsole();
}
