/*
 * Runs the security desk, where a computer is booted once and a phone can be lifted and put down.
 * The computer's state lives in ScreenOn and in the record, which build() reads to choose the
 * picture and ComputerHandler() updates. The phone has no flag in this class: the overlay
 * openPhone holds its state, enter() restores it, and the tap table asks PhoneIsOpen() to decide
 * whether the handset or the desk answers a touch.
 */
#include "rooms/lobby/LobbyDesk.h"

#include <string_view>

#include "engine/display/Image.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"lobbyDesk_01", "LobbyDesk/lobbyDesk_bg.jpg"},
    {"lobbyDesk_02", "LobbyDesk/LobbyDesk_Sprite_01.png"},
    {"lobbyDesk_03", "LobbyDesk/LobbyDesk_Sprite_01.xml"},
    {"lobbyDesk_04", "LobbyDesk/LobbyDesk_Sprite_02.png"},
    {"lobbyDesk_05", "LobbyDesk/LobbyDesk_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::LobbyDesk, kFiles};

constexpr Point kComputer[] = {{328, 320}, {364, 230}, {385, 34}, {674, 87}, {691, 104}, {641, 325}, {518, 424}};
constexpr Point kPhone[] = {{158, 268}, {186, 199}, {223, 154}, {346, 170}, {311, 285}};
constexpr Point kLamp[] = {{52, 52}, {103, 3}, {185, 7}, {213, 47}, {128, 94}, {170, 202}, {111, 229}, {43, 191}};
constexpr Point kCoffee[] = {{592, 395}, {641, 350}, {713, 364}, {732, 394}, {592, 472}};
constexpr Point kChair[] = {{0, 356}, {122, 322}, {161, 384}, {226, 403}, {285, 505}, {75, 506}};
constexpr Point kOpenPhone[] = {{110, 84}, {208, 25}, {592, 22}, {705, 109}, {749, 358}, {602, 435}, {413, 417}};
constexpr Point kOpenHeadSet[] = {{18, 48}, {82, 20}, {210, 26}, {349, 508}, {131, 504}};

constexpr LookLines kChairLines = {"The chair is made from a faux leather.",
                                   "Is it just my imagination... or is the chair still warm...",
                                   "There is nothing unusual about the chair."};
constexpr LookLines kLampLines = {"An electric lamp.", "The lamp has an odd design.", "Lamp is warm and buzzes quietly."};
constexpr LookLines kCoffeeLines = {"An empty coffee cup.", "The coffee cup is stained and clearly well used.",
                                    "Whomever works here must enjoy coffee from time to time."};

// Length of the screen's fade-in, and so also the time Animating stays set after the first touch
// of the computer.
constexpr double kBootSeconds = 2;

// The handset, with the phone's tone repeated until it is put down.
constexpr std::string_view kPhonePages[] = {"openPhone"};
constexpr OverlaySpec kPhoneSpec{.pages = kPhonePages,
                                 .pageX = 33,
                                 .pageY = 30,
                                 .openKey = "Phone",
                                 .noteLeft = "morse_one",
                                 .wave = "waves",
                                 .waveX = 115,
                                 .waveY = 30,
                                 .tone = &SoundFX::PlaySFX_MorseOne,
                                 .toneId = "MorseOne"};

} // namespace

// Row order matters: the handset's rows stand before the stop row and the desk's after it. The two
// handset outlines overlap, for instance at (200, 60), and there the spoken line comes before the
// row that puts the phone down.
const LobbyDesk::Tap LobbyDesk::kTaps[] = {
    // The handset, while the phone is up: the back button puts it down.
    back(&LobbyDesk::putPhoneDown, &LobbyDesk::PhoneIsOpen),
    says("openPhone", kOpenPhone, "Repeating tones are beeping continuously out of the phone", &LobbyDesk::PhoneIsOpen),
    spot("openHeadSet", kOpenHeadSet, &LobbyDesk::PhoneIsOpen, &LobbyDesk::putPhoneDown),
    stopIf(&LobbyDesk::PhoneIsOpen),
    // The desk.
    back(&LobbyDesk::onBack),
    spot("computer", kComputer, &LobbyDesk::ComputerHandler),
    spot("phone", kPhone, &LobbyDesk::pickUpPhone),
    look("lamp", kLamp, kLampLines),
    look("chair", kChair, kChairLines),
    look("coffee", kCoffee, kCoffeeLines),
};

LobbyDesk::LobbyDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), openPhone(*this, kPhoneSpec) {}

void LobbyDesk::build() {
    background();
    ScreenOn = record().is("Screen", "on");
    // A computer that is off gets the blue picture at alpha 0, invisible but ready for
    // ComputerHandler() to fade in. One that is on gets the final picture at alpha 1 straight
    // away.
    screen = picture(ScreenOn ? "screen" : "screen_blue", 384, 59, ScreenOn ? 1 : 0);
    phone = picture("phone", 175, 169);
}

void LobbyDesk::enter() { openPhone.restore(); }

void LobbyDesk::onBack() {
    leaveTo(room::LobbyCounter);
}

void LobbyDesk::ComputerHandler() {
    if (ScreenOn) {
        walk(room::LobbyComputer, Walk::Cross);
        return;
    }
    sfx().PlaySFX_BootUp();
    // Recorded before the fade starts, so the computer counts as booted even if the two seconds
    // are never played to the end.
    write("Screen", "on");
    ScreenOn = true;
    Animating = true;
    // The blue picture fades from 0 to 1. When it is fully visible it is exchanged for the normal
    // screen, and Animating is cleared last, which ends the busy state set above.
    linearTween(screen, kBootSeconds, "alpha", 1, [this] {
        show(*screen, "screen");
        sfx().PlaySFX_Click();
        sfx().PlaySFX_ComputerBeepsTwo();
        Animating = false;
    });
}

void LobbyDesk::pickUpPhone() {
    sfx().PlaySFX_PhonePickUp();
    // The handset fades in silently; then the tone starts while its sound wave fades in.
    openPhone.open();
}

// Reached from the back button and from a touch on the handset. Both rows require PhoneIsOpen(),
// so there is an open overlay to close.
void LobbyDesk::putPhoneDown() {
    sfx().PlaySFX_PhonePutDown();
    openPhone.close();
}

} // namespace vantrel
