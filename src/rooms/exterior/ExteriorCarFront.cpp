/*
 * Plays the van's cabin as a small chain of conditions: keys in the ignition release the glove box
 * and let the engine start, and a running engine lets the radio view open. build loads the flags
 * and sets each picture's alpha from them, and enter restores what pictures alone cannot carry:
 * the glove box's tap area, the radio view and its sounds. After that the handlers called from
 * kTaps change a flag, its picture and its record entry together, so that a rebuilt room looks the
 * same.
 */
#include "rooms/exterior/ExteriorCarFront.h"

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorCarFront_01", "ExteriorCarFront/exteriorCarFront_bg.jpg"},
    {"exteriorCarFront_02", "ExteriorCarFront/ExteriorCarFront_Sprite_01.png"},
    {"exteriorCarFront_03", "ExteriorCarFront/ExteriorCarFront_Sprite_01.xml"},
    {"exteriorCarFront_04", "ExteriorCarFront/ExteriorCarFront_Sprite_02.png"},
    {"exteriorCarFront_05", "ExteriorCarFront/ExteriorCarFront_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorCarFront, kFiles};

constexpr Point kStick[] = {{351, 236}, {405, 221}, {475, 322}, {378, 342}, {361, 312}};
constexpr Point kWheel[] = {{346, 128}, {388, 47}, {428, 39}, {513, 96}, {386, 197}, {350, 185}};
constexpr Point kDoor[] = {{100, 0}, {346, 0}, {393, 42}, {330, 241}, {223, 247}};
constexpr Point kAirbags[] = {{545, 176}, {566, 110}, {740, 160}, {723, 248}};
constexpr Point kFloor[] = {{446, 384}, {554, 337}, {638, 397}, {563, 509}, {488, 506}};
constexpr Point kInterior[] = {{30, 170}, {123, 81}, {223, 250}, {335, 239}, {481, 449}, {441, 508}, {209, 505}};
constexpr Point kGloveBoxClosed[] = {{542, 204}, {546, 185}, {687, 241}, {687, 342}, {543, 266}};
constexpr Point kGloveBoxOpen[] = {{518, 313}, {523, 290}, {591, 244}, {674, 273}, {706, 344}, {640, 396}};
constexpr Point kKeyCard[] = {{570, 321}, {598, 274}, {670, 302}, {641, 359}};
constexpr Point kBook[] = {{236, 359}, {230, 283}, {351, 291}, {355, 361}};
constexpr Point kKeySlot[] = {{391, 179}, {438, 105}, {470, 126}, {462, 212}};
constexpr Point kRadio[] = {{474, 115}, {498, 96}, {563, 113}, {543, 182}, {535, 273},
                            {489, 318}, {457, 286}, {462, 194}, {466, 132}};
constexpr Point kOpenPhone[] = {{110, 84}, {208, 25}, {592, 22}, {705, 109}, {749, 358}, {602, 435}, {413, 417}, {100, 417}};

constexpr LookLines kFloorLines = {"Muddy footprints mark the floor mat.",
                                   "The mud has a reddish hue and doesn't look to be from the local area...",
                                   "I wonder where this van has been recently...?"};
constexpr LookLines kWheelOffLines = {
    "The steering wheel not move while the van is parked.",
    "I should turn on the van's battery if I want to see information on the dashboard", "The steering wheel."};
constexpr LookLines kWheelOnLines = {"The dash indicates the van is extremely low on gas.",
                                     "The van has been driven over 100,000 kilometers...",
                                     "The fuel light is on... The van's gas tank is virtually empty."};
constexpr LookLines kStickOffLines = {"The van has a manual transmission...", "A 'stick' shift.'",
                                      "I should turn the engine on before attempting to put the van into gear."};
constexpr LookLines kStickOnLines = {"I think I'll leave the van parked here for now.",
                                     "The van has little gas. Driving it anywhere would no make sense.",
                                     "I'll leave the van here for now."};

constexpr std::string_view kMorse[] = {"morse"};
constexpr OverlaySpec kPhoneSpec{
    .pages = kMorse,
    .pageX = 33,
    .pageY = 30,
    .openKey = "Phone",
    .noteLeft = "morse_three",
};

constexpr double kDashFadeSeconds = 2.5;
constexpr double kAmbientDelaySeconds = 0.5;
constexpr double kMusicDelaySeconds = 1.5;

} // namespace

// Order matters where areas meet. The key slot partly covers the wheel and comes before it, and
// the key card spot lies inside the open glove box's area, so it must be asked first. Stick and
// wheel appear twice: the first entry holds the shape and needs the engine on, the second has no
// corners and gives the engine-off lines.
const ExteriorCarFront::Tap ExteriorCarFront::kTaps[] = {
    // The radio's close view: its back button closes it, its picture answers, nothing else does.
    back(&ExteriorCarFront::closePhone, &ExteriorCarFront::phoneOpen),
    says("openPhone", kOpenPhone, "Every position on the radio dial is blarring the same repeating tones...",
         &ExteriorCarFront::phoneOpen),
    stopIf(&ExteriorCarFront::phoneOpen),
    back(&ExteriorCarFront::onBack),
    spot("book", kBook, &ExteriorCarFront::BookHandler),
    spot("keySlot", kKeySlot, &ExteriorCarFront::KeySlotHandler),
    spot("radio", kRadio, &ExteriorCarFront::RadioHandler),
    look("stick", kStick, kStickOnLines, &ExteriorCarFront::carOn),
    look("stick", {}, kStickOffLines),
    look("wheel", kWheel, kWheelOnLines, &ExteriorCarFront::carOn),
    look("wheel", {}, kWheelOffLines),
    says("door", kDoor, "The van's driver's side door."),
    look("floor", kFloor, kFloorLines),
    says("interior", kInterior, "The cabin interior is made of faux leather and grey platic."),
    says("airbags", kAirbags, "Airbags are stored above the glove compartment."),
    spot("keyCard", kKeyCard, &ExteriorCarFront::gloveBoxOpen, &ExteriorCarFront::KeyCardHandler),
    spot("glovebox", kGloveBoxClosed, &ExteriorCarFront::GloveBoxHandler),
};

ExteriorCarFront::ExteriorCarFront(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), openPhone(*this, kPhoneSpec) {}

void ExteriorCarFront::build() {
    background();
    const RoomRecord saved = record();
    CardPickedUp = saved.is("Card", "PickedUp");
    GloveBoxOpen = saved.is("GloveBox", "Open");
    BookPickedUp = saved.is("Book", "PickedUp");
    KeysAttached = saved.is("KeysAttached", "Yes");
    // The engine cannot run without the keys, so a record with "CarOn" but no "KeysAttached" loads
    // as off.
    CarOn = KeysAttached && saved.is("CarOn", "Yes");
    gloveBox = picture("glovebox", 504, 205, GloveBoxOpen ? 1 : 0);
    // The picture held in card is the screwdriver; it shows only in an open box from which it has
    // not been taken.
    card = picture("screwdriver", 559, 313, GloveBoxOpen && !CardPickedUp ? 1 : 0);
    dash = picture("dash", 433, 84, CarOn ? 1 : 0);
    keys = picture(CarOn ? "keys_on" : "keys", 435, 136, KeysAttached ? 1 : 0);
    book = picture("book_c", 239, 297, BookPickedUp ? 0 : 1);
    // A visit while a song is playing does not count: "FirstTime" stays unwritten, and a later
    // silent visit can still start the music.
    mFirstVisit = !saved.is("FirstTime", "Yes") && !music().currentSong;
    if (mFirstVisit) write("FirstTime", "Yes");
}

void ExteriorCarFront::enter() {
    // The tap table starts with the closed shape, so a box saved as open needs its area swapped
    // here.
    if (GloveBoxOpen) hotspots().reshape("glovebox", kGloveBoxOpen);
    openPhone.restore();
    // No callback is passed to restore, so a view that comes back open needs its sounds started
    // separately.
    if (openPhone.isOpen()) startPhoneSounds();
    // This callback and the next work on the Services passed to them and capture nothing of the
    // room, so they do not depend on it when they run.
    if (mFirstVisit) gameAfter(kMusicDelaySeconds, [](Services& services) { services.MusicObj->LoadSubBop(true, 3); });
    gameAfter(kAmbientDelaySeconds, [](Services& services) { services.AmbientObj->LoadCityHum(true, 999); });
}

void ExteriorCarFront::onBack() {
    leaveTo(room::ExteriorRear);
}

void ExteriorCarFront::RadioHandler() {
    if (!CarOn) {
        sfx().PlaySFX_ThakThree();
        say("I need to turn the van's battery on use the radio.");
        return;
    }
    openPhone.open([this] { startPhoneSounds(); });
}

// The morse tones loop over the radio's static while the view is open.
void ExteriorCarFront::startPhoneSounds() {
    ambient().LoadTVStatic(true, 999);
    // Set after the static is loaded, so that the city hum and not the static is the ambient name
    // left standing.
    ambient().currentAmbient = "CityHum";
    sfx().PlaySFX_MorseThree();
    ownLoop("MorseThree");
}

// Ends both sounds that startPhoneSounds began, from the callback passed to close. The city hum is
// left alone.
void ExteriorCarFront::closePhone() {
    sfx().PlaySFX_PageTurn();
    openPhone.close([this] {
        stopEffect(sfx(), "MorseThree");
        ambient().soundManager->tweenVolumeComplex("TVStatic", 0, 0.5, "stop");
    });
}

void ExteriorCarFront::GloveBoxHandler() {
    // Keys in the ignition are what releases the box; whether the engine runs is not checked. An
    // open box passes the test by itself, so it can be shut in any case.
    if (GloveBoxOpen || KeysAttached) {
        BoxHandler();
        return;
    }
    sfx().PlaySFX_LockedDoor();
    say("The glove box won't open...and there's no key slot.");
}

// Flips the state first and derives the rest from the new value. With the box shut and the
// screwdriver already taken, a call gives box alpha 1, card alpha 0, the open shape and "Open" in
// the record.
void ExteriorCarFront::BoxHandler() {
    GloveBoxOpen = !GloveBoxOpen;
    GloveBoxOpen ? sfx().PlaySFX_DrawerOpen() : sfx().PlaySFX_DrawerClose();
    gloveBox->setAlpha(GloveBoxOpen ? 1 : 0);
    card->setAlpha(GloveBoxOpen && !CardPickedUp ? 1 : 0);
    // The two shapes are arrays of six and five points, so one side is turned into a span to give
    // the conditional a common type.
    hotspots().reshape("glovebox", GloveBoxOpen ? std::span<const Point>(kGloveBoxOpen) : kGloveBoxClosed);
    write("GloveBox", GloveBoxOpen ? "Open" : "Closed");
}

// The tap table asks gloveBoxOpen first, which is why the toggle in BoxHandler closes the box here
// and does not open it.
void ExteriorCarFront::KeyCardHandler() {
    if (CardPickedUp) {
        BoxHandler(); // the empty spot closes the glove box
        return;
    }
    // A refused item leaves flag, picture and record as they were, so the screwdriver can be tried
    // again.
    if (!switcher().InventoryObj->AddItemToInventory(Item::Screwdriver)) return;
    CardPickedUp = true;
    card->setAlpha(0);
    write("Card", "PickedUp");
}

// The taken test comes first and cuts off the inventory call, so a second tap cannot add the book
// twice.
void ExteriorCarFront::BookHandler() {
    if (BookPickedUp || !switcher().InventoryObj->AddItemToInventory(Item::BookTessily)) return;
    BookPickedUp = true;
    book->setAlpha(0);
    write("Book", "PickedUp");
}

// Moves one step per tap: with the car keys armed the first tap puts them in, the second starts
// the engine, the third stops it, and later taps alternate between the last two. No path takes the
// keys out again.
void ExteriorCarFront::KeySlotHandler() {
    if (!KeysAttached) {
        Inventory& inventory = *switcher().InventoryObj;
        if (!inventory.isArmed(Item::CarKeys)) {
            say("The van's ignition...");
            return;
        }
        sfx().PlaySFX_CarIgnition();
        KeysAttached = true;
        keys->setAlpha(1);
        write("KeysAttached", "Yes");
        inventory.removeItemFromInventory(Item::CarKeys);
        return;
    }
    if (!CarOn) {
        // Keeps a start sound that is still playing from being laid over itself.
        if (!sfx().soundManager->soundIsPlaying("CarStart")) sfx().PlaySFX_CarStart();
        CarOn = true;
        show(*keys, "keys_on");
        keys->setAlpha(1);
        // Written before the dashboard has finished fading in, so a rebuilt room draws it at full
        // alpha at once.
        write("CarOn", "Yes");
        // The dashboard lights up; no touch meanwhile.
        Animating = true;
        // The fade starts from alpha 0, which build and the switch-off below both set while the
        // engine is off. Its completion gives touch back.
        auto fade = tween(dash, kDashFadeSeconds);
        fade->fadeTo(1);
        fade->setOnComplete([this] { Animating = false; });
        return;
    }
    sfx().PlaySFX_CarIgnition();
    stopEffect(sfx(), "CarStart");
    CarOn = false;
    dash->setAlpha(0);
    show(*keys, "keys");
    keys->setAlpha(1);
    write("CarOn", "No");
}

} // namespace vantrel
