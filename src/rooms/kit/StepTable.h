#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/geom/Point.h"
#include "rooms/kit/Room.h"
#include "screens/common/ScreenParts.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

// The console an installer writes into: its install button, lit while a run goes on, and its lines,
// pictures in a sprite of their own (line 0 shown when built, the others hidden until a step shows
// them). The console is built hidden: it is the overlay of the page it stands on.
struct ConsoleLine {
    std::string_view texture{}; // the texture it is made with
    double y = 0;               // its place in the console (x 0)
};
struct StepConsole {
    std::string_view button{}; // texture of the lit button ({}: none)
    Point buttonAt{};
    Point at{};
    std::span<const ConsoleLine> lines{};
    // What a failed check and the cancel after it play.
    void (SoundFX::*errorSound)() = &SoundFX::PlaySFX_ErrorTwo;
    void (SoundFX::*cancelSound)() = &SoundFX::PlaySFX_ClickTiny;
};

// One step of a run, `after` seconds after the step before it (the first: after the start). When its
// check holds (or it has none) the action runs, its line shows (with `shows`, when given) and its
// sounds play, and the next step follows. When the check fails, the line shows `error` with the
// console's error sound, and `cancelAfter` seconds later the next line shows `cancel` with the
// cancel sound: the run is over.
template <class R>
struct CheckedStep {
    double after = 0;
    bool (R::*check)() const = nullptr;
    int line = -1; // -1: the step shows no line
    std::string_view shows{};
    std::array<void (SoundFX::*)(), 2> sounds{};
    void (R::*action)() = nullptr; // runs before its line shows (a record, the walk away)
    std::string_view error{};
    std::string_view cancel{};
    double cancelAfter = 0;
};

// An installer's run as a table: ordered steps, each with a check, timed one after another in the
// room's own time (so none runs once the room is leaving or has gone). A run makes the room
// `Animating` (touches wait), lights the button and hides lines 1 onwards; it ends after its last
// step or a cancel, putting the button out and taking touches again, unless the room is leaving
// by then (a last step that walks away).
//
//     constexpr ConsoleLine kLines[] = {{"line_00_waiting", 0}, {"line_01_error", 35}, ...};
//     constexpr StepConsole kConsole{.button = "install_highlight", .buttonAt = {312, 130},
//                                    .at = {310, 197}, .lines = kLines};
//     const RocketRoomComputer::Step RocketRoomComputer::kInstall[] = {     // using Step = CheckedStep<...>
//         {.line = 0, .shows = "line_00_looking",
//          .sounds = {&SoundFX::PlaySFX_ComputerBeepsTwo, &SoundFX::PlaySFX_Click}},
//         {.after = 1.2, .check = &RocketRoomComputer::hasDrive, .line = 1, .shows = "line_01_detecting",
//          .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_01_error", .cancel = "line_02_cancel",
//          .cancelAfter = 1.2},
//         ...
//         // the walk away, whose sound its action plays once the walk is accepted:
//         {.after = 1.5, .action = &RocketRoomComputer::RunSolve},
//     };
//     RocketRoomComputer::RocketRoomComputer(...) : RoomOf(...), installer(*this, kConsole, kInstall) {}
//     // build(): installer.build(); pages.addOverlay("console", installer.console);
//     // the install hotspot: installer.run();
template <class R>
class StepTable {
public:
    using Step = CheckedStep<R>;

    StepTable(R& room, const StepConsole& console, std::span<const Step> steps)
        : mRoom(room), mConsole(console), mSteps(steps) {}
    StepTable(const StepTable&) = delete;
    StepTable& operator=(const StepTable&) = delete;

    // Adds the button (hidden) and the console (hidden, with its lines) on top of the room's pictures.
    void build() {
        Room& room = mRoom;
        if (!mConsole.button.empty())
            button = room.picture(std::string(mConsole.button), mConsole.buttonAt.x, mConsole.buttonAt.y, 0);
        console = std::make_shared<Sprite>();
        console->setTouchable(false);
        console->setX(mConsole.at.x);
        console->setY(mConsole.at.y);
        console->setAlpha(0);
        for (const ConsoleLine& spec : mConsole.lines) {
            auto line = pictureOf(room.assets(), std::string(spec.texture));
            line->setTouchable(false);
            line->setY(spec.y);
            line->setAlpha(lines.empty() ? 1 : 0);
            console->addChild(line);
            lines.push_back(line);
        }
        room.addChild(console);
    }

    // Shows the console as a run that went through to its end leaves it: each step's line with the
    // picture it shows (the installer found done on a later visit). Nothing runs and nothing plays.
    void showDone() {
        for (const Step& step : mSteps) showLine(step.line, step.shows);
    }

    // Starts a run (a run under way goes on instead).
    void run() {
        if (mRunning || mSteps.empty()) return;
        mRunning = true;
        mRoom.Animating = true;
        if (button) button->setAlpha(1);
        for (std::size_t i = 1; i < lines.size(); ++i) lines[i]->setAlpha(0);
        schedule(0);
    }
    bool running() const { return mRunning; }

    std::shared_ptr<Image> button;
    std::shared_ptr<Sprite> console;
    std::vector<std::shared_ptr<Image>> lines;

private:
    void schedule(std::size_t index) {
        const double after = mSteps[index].after;
        if (after > 0) static_cast<Room&>(mRoom).later(after, [this, index] { runStep(index); });
        else runStep(index);
    }

    void runStep(std::size_t index) {
        if (mRoom.isLeaving()) return;
        const Step& step = mSteps[index];
        if (step.check && !(mRoom.*step.check)()) {
            fail(step);
            return;
        }
        if (step.action) (mRoom.*step.action)();
        showLine(step.line, step.shows);
        for (auto sound : step.sounds)
            if (sound) (static_cast<Room&>(mRoom).sfx().*sound)();
        if (index + 1 < mSteps.size()) schedule(index + 1);
        else finish();
    }

    void fail(const Step& step) {
        showLine(step.line, step.error);
        play(mConsole.errorSound);
        auto cancel = [this, line = step.line + 1, texture = step.cancel] {
            if (mRoom.isLeaving()) return;
            showLine(line, texture);
            play(mConsole.cancelSound);
            finish();
        };
        if (step.cancelAfter > 0) static_cast<Room&>(mRoom).later(step.cancelAfter, cancel);
        else cancel();
    }

    void finish() {
        mRunning = false;
        if (mRoom.isLeaving()) return;
        if (button) button->setAlpha(0);
        mRoom.Animating = false;
    }

    void showLine(int line, std::string_view texture) {
        if (line < 0 || line >= static_cast<int>(lines.size())) return;
        Image& picture = *lines[static_cast<std::size_t>(line)];
        if (!texture.empty()) static_cast<Room&>(mRoom).show(picture, std::string(texture));
        picture.setAlpha(1);
    }

    void play(void (SoundFX::*sound)()) {
        if (sound) (static_cast<Room&>(mRoom).sfx().*sound)();
    }

    R& mRoom;
    StepConsole mConsole;
    std::span<const Step> mSteps;
    bool mRunning = false;
};

} // namespace vantrel
