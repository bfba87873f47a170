/*
 * Shows the hatch's close-up in one of three looks (secure, awaiting a palm, unlocked) and moves
 * it between them. build turns the panel's record and the room's own into three flags, picks the
 * look from them and makes the pictures. Touches come in through kTaps, where guards on HatchOpen
 * separate the open hatch from the closed one. ScreenHandler uses up the hand, saves the unlock
 * and leaves the closing pictures to UnlockHatch two seconds later. HatchOpen is the state that
 * showHatch draws, so showHatch has to run after a change to it.
 */
#include "rooms/containment/ContainmentHatch.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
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
    {"containmentHatch_01", "ContainmentHatch/containmentHatch_bg.jpg"},
    {"containmentHatch_02", "ContainmentHatch/ContainmentHatch_Sprite_01.png"},
    {"containmentHatch_03", "ContainmentHatch/ContainmentHatch_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ContainmentHatch, kFiles};

constexpr Point kScreen[] = {{307, 225}, {345, 165}, {406, 145}, {468, 174},
                             {495, 232}, {465, 295}, {400, 320}, {331, 289}};
constexpr Point kHatchClosed[] = {{148, 256}, {196, 140}, {321, 56},  {476, 58},  {595, 135},
                                  {651, 260}, {621, 400}, {495, 503}, {316, 505}, {188, 403}};
// The open hatch answers on its lid, which ends at y 97, while kHole starts at y 113. The two
// don't overlap, so a touch either closes the hatch or enters the chamber.
constexpr Point kLid[] = {{258, 0}, {548, 0}, {482, 97}, {292, 88}};
constexpr Point kHole[] = {{208, 277}, {266, 161}, {400, 113}, {529, 167},
                           {579, 288}, {523, 428}, {411, 467}, {250, 400}};
constexpr Point kLight[] = {{310, 0}, {493, 0}, {493, 66}, {310, 66}};
constexpr Point kLeft[] = {{0, 0}, {294, 10}, {139, 279}, {5, 284}};
constexpr Point kRight[] = {{496, 0}, {668, 0}, {800, 123}, {800, 231}, {648, 233}, {578, 116}};

// The hotspot name has to match the "hatch" row in kTaps, because enter reshapes and tints the
// hotspot by this name.
constexpr Hinge kHatchHinge{.key = "Hatch",
                            .hotspot = "hatch",
                            .openCorners = kLid,
                            .closedCorners = kHatchClosed,
                            .opens = &SoundFX::PlaySFX_MetalBoxOpen,
                            .closes = &SoundFX::PlaySFX_MetalBoxClose};

constexpr LookLines kSecureLines = {"The screen displays a reassuring green lock.", "What is in there?",
                                    "I can't see any way to open the hatch here..."};
constexpr LookLines kLockedLines = {"Locked...", "The door is looking for a particular palm print.",
                                    "The system indicates it needs a biometric key..."};
constexpr LookLines kSidesLines = {"Large pipes connect into the structure.",
                                   "Thick cabling criss-crosses the surface of dome.", "I can feel a strong vibration."};
constexpr std::string_view kSealed = "The hatch to the chamber is tighly sealed...";

// The palm screen alternates the lock and the hand once a second.
constexpr ClipFrame kPalmHand[] = {{"screen_orange_hand", 1.0}};

// The closed hatch, its screen, the light above it (and what is said of the light), and whether the
// palm clip plays, in each state.
struct HatchView {
    std::string_view hatch;
    std::string_view screen;
    std::string_view light;
    // At 0 the light's picture is made but stays unseen, as in the secure state, which names the
    // orange light and hides it.
    double lightAlpha;
    bool palm;
    std::string_view lightLine;
};
constexpr HatchView kSecure{"hatch_green", "screen_green_lock", "light_orange", 0, false, "A green light."};
constexpr HatchView kAwaiting{"hatch_orange", "screen_orange_x", "light_orange", 1, true,
                              "A light shines a cautionary orange over the hatch."};
constexpr HatchView kUnlocked{"hatch_red", "screen_red_unlock", "light_red", 1, false,
                              "A red warning light shines over hatch."};

// The ambient loops of the chamber and other places that the hatch fades out on arrival.
constexpr const char* kFadedLoops[] = {"DuctVibe", "Drone", "SpaceHumPower", "ControlBeeps", "QuantumDrone"};

} // namespace

// The screen's outline lies inside the closed hatch's, so its row stands before the hatch's. The
// hatch's row has no guard, since the same touch must open a closed hatch and close an open one.
const ContainmentHatch::Tap ContainmentHatch::kTaps[] = {
    back(&ContainmentHatch::onBack),
    spot("hole", kHole, &ContainmentHatch::hatchOpen, &ContainmentHatch::toChamber),
    spot("screen", kScreen, &ContainmentHatch::hatchClosed, &ContainmentHatch::ScreenTouched),
    spot("hatch", kHatchClosed, &ContainmentHatch::HatchHandler),
    spot("left", kLeft, &ContainmentHatch::hatchClosed, &ContainmentHatch::SidesHandler),
    spot("light", kLight, &ContainmentHatch::hatchClosed, &ContainmentHatch::LightHandler),
    spot("right", kRight, &ContainmentHatch::hatchClosed, &ContainmentHatch::SidesHandler),
};

ContainmentHatch::ContainmentHatch(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ContainmentHatch::build() {
    background();
    HatchOverride = recordOf(room::ContainmentControl).is("Solved", "Yes");
    const RoomRecord own = record();
    HatchUnlocked = own.is("Hand", "Attached");
    HatchOpen = own.is("Hatch", "Open");
    // The unlock is tested before the panel. Once the hand is attached both flags are normally
    // true, and asking HatchOverride first would bring back the orange look on the next visit.
    const HatchView& v = HatchUnlocked ? kUnlocked : HatchOverride ? kAwaiting : kSecure;

    bg_light = picture(std::string(v.light), 60, 0, v.lightAlpha);
    hatch_open = picture("hatch_open", 253, 0);
    hatch_closed = picture(std::string(v.hatch), 160, 58);
    hatch_screen = picture(std::string(v.screen), 352, 183);
    screen_hand_mc = clip("screen_orange_lock", 1, 352, 183, v.palm ? 1 : 0);
    if (screen_hand_mc) {
        // The clip starts with the lock as frame 0, and the hand goes in at index 1, which gives
        // the one-second alternation.
        insertFrames(*screen_hand_mc, 1, kPalmHand);
        if (!v.palm) screen_hand_mc->stop();
    }
    // Comes last because it needs the four pictures made, and because on an open hatch it
    // overrides the alpha just given to the palm clip.
    showHatch();
}

void ContainmentHatch::enter() {
    // kTaps gives the hotspot its closed outline, so a hatch left open on an earlier visit needs
    // the lid's outline here.
    if (HatchOpen) hotspots().reshape(kHatchHinge.hotspot, kLid);
    hotspots().tint(kHatchHinge.hotspot, HATCH_TINT, HATCH_TINT_ALPHA);
    // The close-up's music, once in a game, on the first visit that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadErrieAlley(true, 2); });
    for (const char* loop : kFadedLoops) ambient().soundManager->tweenVolumeComplex(loop, 0, 0.5, "stop");
    ambient().LoadDarkness(true, 999);
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadBuildingHum(true, 999); });
}

// The palm clip is hidden here but not brought back on closing: the hatch opens only after the
// unlock, when the clip is no longer wanted.
void ContainmentHatch::showHatch() {
    hatch_open->setAlpha(HatchOpen ? 1 : 0);
    hatch_closed->setAlpha(HatchOpen ? 0 : 1);
    hatch_screen->setAlpha(HatchOpen ? 0 : 1);
    if (HatchOpen && screen_hand_mc) screen_hand_mc->setAlpha(0);
}

void ContainmentHatch::onBack() {
    leaveTo(room::Containment);
}

void ContainmentHatch::toChamber() {
    if (walk(room::ContainmentInterior, Walk::Black)) sfx().PlaySFX_MetalSteps();
}

// Once unlocked, the screen opens the hatch like the hatch itself.
void ContainmentHatch::ScreenTouched() {
    if (HatchUnlocked) HatchHandler();
    else ScreenHandler();
}

void ContainmentHatch::ScreenHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // The panel is asked before the inventory, so a hand held up too early is refused and not used
    // up.
    if (!HatchOverride) {
        lookAt(kSecureLines);
        sfx().PlaySFX_DoorBeepsAccessDenied();
        return;
    }
    if (!inventory.isArmed(Item::Hand)) {
        sfx().PlaySFX_DoorBeepsAccessDenied();
        lookAt(kLockedLines);
        return;
    }
    // The hand on the screen: saved at once; the screen shows the unlock 2 s later.
    sfx().PlaySFX_DoorBeepsAccessGranted();
    // Stays set until UnlockHatch clears it. The flag, the record and the inventory change now, so
    // the delayed call has only pictures and sounds left to do, and leaving early loses no
    // progress.
    Animating = true;
    HatchUnlocked = true;
    write("Hand", "Attached");
    inventory.removeItemFromInventory(Item::Hand);
    show(*hatch_screen, "screen_red_disc");
    show(*bg_light, "light_red");
    if (screen_hand_mc) {
        screen_hand_mc->stop();
        screen_hand_mc->setAlpha(0);
    }
    sfx().PlaySFX_AirRelease();
    later(UNLOCK_SECONDS, [this] { UnlockHatch(); });
}

// The closed hatch keeps its orange picture until the close-up is built again.
void ContainmentHatch::UnlockHatch() {
    sfx().PlaySFX_TVBlip();
    sfx().PlaySFX_Note03();
    show(*hatch_screen, "screen_red_unlock");
    Animating = false;
    sfx().PlaySFX_EnergyPulse();
}

void ContainmentHatch::HatchHandler() {
    if (!HatchOpen && !HatchUnlocked) {
        say(kSealed);
        return;
    }
    swing(HatchOpen, kHatchHinge);
    // Read after swing has turned the flag, so the air release sounds on opening and not on
    // closing.
    if (HatchOpen) sfx().PlaySFX_AirRelease();
    showHatch();
}

// The panel's state is asked first here: the light is green until the panel is solved.
void ContainmentHatch::LightHandler() {
    say((!HatchOverride ? kSecure : HatchUnlocked ? kUnlocked : kAwaiting).lightLine);
}

void ContainmentHatch::SidesHandler() { lookAt(kSidesLines); }

} // namespace vantrel
