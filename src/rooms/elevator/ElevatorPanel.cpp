#include "rooms/elevator/ElevatorPanel.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/display/Image.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

// The sheet stays loaded and tracked: a later visit queues only the background.
constexpr RoomFile kFiles[] = {
    {"elevatorPanel_01", "ElevatorPanel/elevatorPanel_bg.jpg"},
    {"elevatorPanel_02", "ElevatorPanel/ElevatorPanel_Sprite_01.png", true},
    {"elevatorPanel_03", "ElevatorPanel/ElevatorPanel_Sprite_01.xml", true},
};
constexpr RoomSpec kSpec{room::ElevatorPanel, kFiles};

// Screens top to bottom; buttons for floors 1 (bottom) to 3 (top).
constexpr Point kScreen01[] = {{283, 50}, {644, 52}, {636, 140}, {283, 138}};
constexpr Point kScreen02[] = {{278, 197}, {640, 199}, {636, 281}, {280, 280}};
constexpr Point kScreen03[] = {{282, 339}, {635, 345}, {635, 426}, {276, 425}};
constexpr Point kButton01[] = {{132, 326}, {268, 326}, {268, 455}, {132, 455}};
constexpr Point kButton02[] = {{146, 183}, {266, 183}, {266, 304}, {146, 304}};
constexpr Point kButton03[] = {{147, 33}, {266, 33}, {266, 163}, {147, 163}};

// The dead panel's lines: buttons and screens take turns on one counter.
constexpr LookLines kDeadButtonLines = {"hmmm... seems like the elevator is switched off.",
                                        "The button seems to be dead.",
                                        "Nothing happens when I press any of the buttons."};
constexpr LookLines kDeadScreenLines = {"The screen is off.",
                                        "There is a blank display behind a thick piece of plexiglass.",
                                        "Nothing on the elevator panel seems to be switched on."};
// The working panel's button of the floor the car is at.
constexpr std::string_view kHereLines[] = {"I'm currently on the lobby level.", "I'm currently on the second floor.",
                                           "I'm currently on the third floor."};

} // namespace

const ElevatorPanel::Tap ElevatorPanel::kTaps[] = {
    back(&ElevatorPanel::onBack),
    spot("button_01", kButton01, &ElevatorPanel::dead, &ElevatorPanel::BrokenButtonHandler),
    spot("button_02", kButton02, &ElevatorPanel::dead, &ElevatorPanel::BrokenButtonHandler),
    spot("button_03", kButton03, &ElevatorPanel::dead, &ElevatorPanel::BrokenButtonHandler),
    spot("screen_01", kScreen01, &ElevatorPanel::dead, &ElevatorPanel::BrokenScreenHandler),
    spot("screen_02", kScreen02, &ElevatorPanel::dead, &ElevatorPanel::BrokenScreenHandler),
    spot("screen_03", kScreen03, &ElevatorPanel::dead, &ElevatorPanel::BrokenScreenHandler),
    spot("button_01", {}, &ElevatorPanel::button1),
    spot("button_02", {}, &ElevatorPanel::button2),
    spot("button_03", {}, &ElevatorPanel::button3),
    says("screen_01", {}, "'Exogenentic Studies'"),
    says("screen_02", {}, "'Research & Applied Design'"),
    says("screen_03", {}, "'Lobby'"),
};

ElevatorPanel::ElevatorPanel(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ElevatorPanel::build() {
    background();
    ElevatorWorking = recordOf(room::ElevatorFuse).is("Solved", "Yes");
    const double lit = ElevatorWorking ? 1 : 0;
    lit_button = picture("buttons_on", 158, 51, lit);
    // The labels' pictures count floors from the bottom.
    label_3 = picture("lable_1", 311, 372, lit);
    label_2 = picture("lable_2", 311, 228, lit);
    label_1 = picture("lable_3", 311, 84, lit);
    CurrentFloor = static_cast<int>(record().integer("Floor", 1, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

void ElevatorPanel::onBack() {
    leaveTo(room::Elevator);
}

void ElevatorPanel::BrokenButtonHandler() {
    sfx().PlaySFX_Click();
    lookAt(kDeadButtonLines);
}

void ElevatorPanel::BrokenScreenHandler() {
    sfx().PlaySFX_Click();
    lookAt(kDeadScreenLines);
}

void ElevatorPanel::button(int floor) {
    if (floor == CurrentFloor) say(kHereLines[floor - 1]);
    else ButtonHandler(floor);
}

// The ride is stored at once (the floor left and the one chosen); the car rides at its next visit.
// The ride sound comes with the walk back; a refused walk (play being left) leaves the panel idle.
void ElevatorPanel::ButtonHandler(int floor) {
    sfx().PlaySFX_Click();
    Animating = true;
    write({{"PrevFloor", CurrentFloor}, {"Floor", floor}});
    later(kRideSoundSeconds, [this] {
        if (walk(room::Elevator, Walk::Cross)) sfx().PlaySFX_ElevatorMove();
        else Animating = false;
    });
}

} // namespace vantrel
