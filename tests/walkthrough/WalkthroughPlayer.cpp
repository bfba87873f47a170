/*
 * Drives a headless game from outside, one clock step at a time. The constructor points the media
 * root at the install folder and builds the host, then the game on the host's stage. Waits and
 * touches all pass through `frame`, which advances the clock, runs the host and notes the current
 * room. `switching` and `atRest` read the game's state between frames, and `settle` repeats frames
 * until they allow the next touch.
 */
#include "WalkthroughPlayer.h"

#include <algorithm>

#include "app/StagePointer.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "game/Game.h"
#include "game/Main.h"
#include "platform/Clock.h"
#include "platform/DecodedMedia.h"
#include "platform/MediaRoot.h"
#include "platform/sdl/SdlHost.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "support/FileSoundAssets.h"

namespace vantrel::testing {

WalkthroughPlayer::WalkthroughPlayer(const std::string& dataFolder) {
    // The stand-in media of the build tree, each file decoded once for the process.
    platform::DecodedMedia::keepForProcess(true);
    mPreviousRoot = platform::MediaRoot::get();
    platform::MediaRoot::set(installDirectory().string());
    platform::SdlHostOptions options;
    options.screenWidth = Main::STAGE_WIDTH;
    options.screenHeight = Main::STAGE_HEIGHT;
    options.headless = true;
    auto clock = std::make_unique<platform::ManualClock>();
    // The host takes ownership of the clock, so this pointer is good only while `mHost` lives.
    mClock = clock.get();
    mHost = std::make_unique<platform::SdlHost>(options, std::move(clock));
    // Without GL `mMain` stays null, so callers must check `hasGl` before using anything that goes
    // through `engine`.
    if (!mHost->hasGl()) return;
    mMain = std::make_unique<Main>(mHost->platform().stage(), dataFolder);
    engine().setDrawing(false);
    mHost->setDrawing(false);
}

WalkthroughPlayer::~WalkthroughPlayer() {
    // The game stands on the host's stage, so it goes first.
    mMain.reset();
    mHost.reset();
    platform::MediaRoot::set(mPreviousRoot);
}

bool WalkthroughPlayer::hasGl() const { return mHost->hasGl(); }
const std::string& WalkthroughPlayer::glError() const { return mHost->glError(); }

Engine& WalkthroughPlayer::engine() const { return mMain->engine(); }

Game& WalkthroughPlayer::game() const { return *std::dynamic_pointer_cast<Game>(engine().root()); }

GamePlayHandler* WalkthroughPlayer::play() const { return GamePlayHandler::current(); }

Room* WalkthroughPlayer::room() const {
    GamePlayHandler* handler = play();
    return handler ? dynamic_cast<Room*>(handler->Loaded.get()) : nullptr;
}

std::string WalkthroughPlayer::roomName() const {
    const Room* current = room();
    return current ? std::string(current->roomName()) : std::string();
}

void WalkthroughPlayer::frame(double ms) {
    mClock->advance(ms);
    mSeconds += ms / 1000;
    mHost->runFrame();
    // A room is noted only when it differs from the last one noted: A, A, B, A gives A, B, A.
    if (const Room* current = room(); current && (mEntered.empty() || mEntered.back() != current->roomName()))
        mEntered.emplace_back(current->roomName());
}

void WalkthroughPlayer::run(double seconds) {
    // The last frame takes the remainder: 20 ms runs as 16.67 and 3.33. The small threshold keeps
    // rounding residue from adding a frame.
    for (double left = seconds * 1000; left > 1e-6; left -= FRAME_MS) frame(std::min(FRAME_MS, left));
}

bool WalkthroughPlayer::switching() const {
    GamePlayHandler* handler = play();
    const Room* current = room();
    // The black of a black-out walk lies over play until it has lifted.
    const std::shared_ptr<Quad>& black = game().BlackOutRect;
    const bool blackedOut = black && black->parent() == handler;
    // Without play this is false, so `atRest` tests `play` itself; once both pass, its `room()`
    // cannot be null.
    return handler && (!current || !current->isBuilt() || handler->switchRunningOrWalkHeld() || blackedOut);
}

bool WalkthroughPlayer::atRest() const { return play() && !switching() && !room()->Animating; }

bool WalkthroughPlayer::settle(double most) {
    for (double waited = 0; waited < most; waited += FRAME_MS / 1000) {
        if (atRest()) return true;
        frame(FRAME_MS);
    }
    return atRest();
}

void WalkthroughPlayer::down(Point at) {
    feedStagePointer(*mHost, engine(), SDL_MOUSEBUTTONDOWN, at);
    frame(FRAME_MS);
}

void WalkthroughPlayer::move(Point at) {
    feedStagePointer(*mHost, engine(), SDL_MOUSEMOTION, at);
    frame(FRAME_MS);
}

void WalkthroughPlayer::up(Point at) {
    feedStagePointer(*mHost, engine(), SDL_MOUSEBUTTONUP, at);
    frame(FRAME_MS);
}

void WalkthroughPlayer::tap(Point at) {
    down(at);
    up(at);
}

std::optional<platform::BitmapData> WalkthroughPlayer::draw() {
    // Bypasses `frame`, so neither the clock nor `mSeconds` moves.
    engine().setDrawing(true);
    mHost->setDrawing(true);
    mHost->runFrame();
    engine().setDrawing(false);
    mHost->setDrawing(false);
    return mHost->lastFrame();
}

} // namespace vantrel::testing
