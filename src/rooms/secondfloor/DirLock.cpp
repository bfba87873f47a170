/*
 * Runs a combination lock worked by dragging a dial round its centre. Once the knob is fitted,
 * moves of the finger pass through onOtherPhase to DialHandler, which turns the angle into a
 * frame; reaching an arrow's frame makes LightPosHandler place the next coloured light and save
 * it. The sixth light calls Solve, which compares the saved colours with the answer and either
 * sounds an error or opens the lock and leaves the room. dispatch handles the end of a touch and
 * resets the drag. LightPos, the lights and the record have to change together, because build()
 * restores a half-entered row from the record.
 */
#include "rooms/secondfloor/DirLock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "engine/textures/TextureSmoothing.h"
#include "rooms/kit/FingerAngle.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"dirLock_01", "DirLock/DirLock_Sprite_01.jpg"}, {"dirLock_02", "DirLock/DirLock_Sprite_01.xml"},
    {"dirLock_03", "DirLock/DirLock_Sprite_02.png"}, {"dirLock_04", "DirLock/DirLock_Sprite_02.xml"},
    {"dirLock_05", "DirLock/DirLock_Sprite_03.png"}, {"dirLock_06", "DirLock/DirLock_Sprite_03.xml"},
};
constexpr RoomSpec kSpec{room::DirLock, kFiles};

// Lies inside kDial and has two uses: it is where the knob is fitted, and later the area in which
// a dragging finger puts the dial to rest.
constexpr Point kCenter[] = {{340, 319}, {353, 284}, {375, 268}, {398, 264}, {427, 269}, {428, 269}, {450, 287},
                             {456, 314}, {449, 348}, {422, 372}, {400, 373}, {372, 361}, {355, 338}};
constexpr Point kDial[] = {{231, 324}, {255, 235}, {311, 178}, {402, 152}, {486, 177}, {533, 217},
                           {568, 312}, {545, 407}, {499, 458}, {403, 492}, {312, 467}, {253, 408}};
constexpr Point kChains00[] = {{0, 86},    {70, 0},    {208, 0},   {248, 130}, {213, 284}, {215, 362},
                               {239, 426}, {239, 503}, {136, 505}, {83, 213},  {0, 201}};
constexpr Point kChains01[] = {{560, 0}, {687, 0}, {800, 114}, {800, 178}, {665, 407}, {589, 394}};
constexpr Point kCenterChains[] = {{261, 0}, {541, 0}, {541, 87}, {274, 87}};
constexpr Point kScreen[] = {{275, 153}, {365, 110}, {436, 113}, {531, 156},
                             {516, 193}, {445, 154}, {363, 151}, {293, 184}};

// Twelve frames of 30 degrees make the full turn on which dialFrame's arithmetic relies.
constexpr int kDialFrames = 12;
constexpr double kDialFps = 6;
constexpr std::size_t kPlaces = 6;
// Place, key and spot share one index: light 2 is saved as "pos_02" and drawn at (378, 130).
// Changing kPlaces also means changing clearLights, which lists the keys one by one.
constexpr std::array<std::string_view, kPlaces> kPlaceKeys = {"pos_00", "pos_01", "pos_02",
                                                                "pos_03", "pos_04", "pos_05"};
constexpr Point kPlaceSpots[kPlaces] = {{304, 153}, {339, 138}, {378, 130}, {420, 131}, {458, 140}, {492, 156}};
// Both delays count from the moment of solving, so the open lock is seen for 1.5 s before the room
// is left at 3 s.
constexpr double kLockOpensSeconds = 1.5;
constexpr double kLeavesSeconds = 3;

// Evaluated at compile time. An answer colour that no arrow can produce would make the lock
// unsolvable, so it stops the build instead.
constexpr bool answerUsesTheLightColours() {
    constexpr auto& colours = DirLock::ARROW_COLOURS;
    for (std::string_view colour : answers::ChainLockColours)
        if (std::find(colours.begin(), colours.end(), colour) == colours.end()) return false;
    return true;
}
static_assert(answerUsesTheLightColours(), "the lock can only show blue, red, green and yellow");

constexpr std::string_view kHoleLine = "There's a hole in the center.";
constexpr std::string_view kFaceLine = "The face of the lock has four arrows pointing in different directions.";
constexpr std::string_view kScreenEmptyLine = "There's a small screen on top of the lock.";
constexpr std::string_view kScreenDotsLine = "The small screen displays colored dots.";
constexpr LookLines kChainsLines = {"The mess of chains binds the door shut.",
                                    "The lock keeps the chains is in place.",
                                    "I'll have to open the lock if I want to remove the chains."};
constexpr LookLines kCenterChainsLines = {"The ends of the chain are looped through the lock...",
                                          "The lock is made of some sort of re-enforced metal.",
                                          "The lock is made of some sort of re-enforced metal."};

} // namespace

// While no knob is fitted the centre is tested before the dial around it. Afterwards both rows
// fall away and the dial is worked from onOtherPhase.
const DirLock::Tap DirLock::kTaps[] = {
    back(&DirLock::onBack),
    spot("center", kCenter, &DirLock::noKnob, &DirLock::KnobHandler),
    says("dial", kDial, kFaceLine, &DirLock::noKnob),
    spot("chains_00", kChains00, &DirLock::notTurning, &DirLock::onChains),
    spot("chains_01", kChains01, &DirLock::notTurning, &DirLock::onChains),
    spot("centerChains", kCenterChains, &DirLock::notTurning, &DirLock::onCenterChains),
    spot("screen", kScreen, &DirLock::notTurning, &DirLock::ScreenHandler),
};

DirLock::DirLock(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

int DirLock::dialFrame(double degrees) {
    // Frame 0 covers 75 up to 105 degrees, and each further 30 degrees is the next frame. Angles
    // below 75 give negative sectors: 60 gives -0.5, floored to -1, and the wrap makes that 11; 0
    // gives -2.5, then -3, then 9. A plain cast would round -0.5 to 0, and a single % would keep
    // the minus sign, so floor and the second % are both needed.
    const int sector = static_cast<int>(std::floor((degrees - 75) / 30));
    return (sector % kDialFrames + kDialFrames) % kDialFrames;
}

// ---- loading ---------------------------------------------------------------------------------------

void DirLock::build() {
    background();
    dial_off = picture("dial_off", 296, 215);
    // Never played: a drag picks its frame.
    dial = clip("dial_pos_", kDialFps, 296, 215, 0);
    if (dial) dial->stop();
    // Light 00 lies on top.
    for (std::size_t place = kPlaces; place-- > 0;)
        light_pos[place] = picture("light_blue", kPlaceSpots[place].x, kPlaceSpots[place].y);
    // Made after the lights so that it lies over them. It starts visible, and each path below
    // hides it except the solved one, which returns first.
    lock_open = picture("lock_open", 119, 0);
    lock_open->setSmoothing(TextureSmoothing::NONE);

    const RoomRecord stored = record();
    // The first visit: nothing is fitted or lit. Writing "SeenIt" creates the record, so later
    // visits take the path below.
    if (!stored.exists()) {
        for (const auto& light : light_pos) light->setAlpha(0);
        lock_open->setAlpha(0);
        dial_off->setAlpha(0);
        write("SeenIt", "Yes");
        return;
    }
    KnobAttached = stored.is("KnobAttached", "Yes");
    dial_off->setAlpha(KnobAttached ? 1 : 0);
    // Solved: the lock stands open over six lights.
    if (stored.is("Solved", "Yes")) return;
    lock_open->setAlpha(0);
    // Six is a legitimate stored count: a wrong full row stays lit across visits until the dial is
    // turned again.
    LightPos = static_cast<int>(stored.integer("LightPos", 0, 0, kPlaces));
    for (std::size_t place = 0; place < kPlaces; ++place) {
        const std::string key(kPlaceKeys[place]);
        // A place whose value is "empty" or absent matches no colour and is hidden. Visibility
        // follows from these keys, not from LightPos.
        const auto colour = std::find_if(ARROW_COLOURS.begin(), ARROW_COLOURS.end(),
                                         [&](std::string_view name) { return stored.is(key, name); });
        if (colour != ARROW_COLOURS.end()) show(*light_pos[place], "light_" + std::string(*colour));
        light_pos[place]->setAlpha(colour != ARROW_COLOURS.end() ? 1 : 0);
    }
    write("SeenIt", "Yes");
}

// ---- touches ---------------------------------------------------------------------------------------

// A drag on the knob turns the dial; resting it in the centre shows the knob at rest.
void DirLock::onOtherPhase(const Touch& touch) {
    if (!KnobAttached) return;
    const double x = touch.globalX(), y = touch.globalY();
    if (touch.phase() == TouchPhase::BEGAN) {
        // A drag counts only if it begins on the dial; a finger that slides in from outside turns
        // nothing.
        DialActive = hotspots().hit("dial", x, y);
    } else if (touch.phase() == TouchPhase::MOVED) {
        if (hotspots().hit("center", x, y)) {
            LightActive = true;
            restDial();
        } else if (DialActive) {
            DialHandler(x, y);
        }
    }
}

// The end of a touch rests the dial and ends the drag around the touch table's rows.
void DirLock::dispatch(const Touch& touch, const DisplayObject* target) {
    // An empty frame differs from any number, so the next drag counts as a change even on the
    // arrow where this one ended. Without the reset, lifting the finger and touching the same
    // arrow again would not enter its colour twice.
    DialCurrentFrame.reset();
    if (KnobAttached) {
        LightActive = true;
        restDial();
    }
    RoomOf::dispatch(touch, target);
    // Cleared after the rows have run, so their conditions can still tell that this touch was a
    // drag.
    DialActive = false;
}

void DirLock::restDial() {
    dial_off->setAlpha(1);
    if (dial) dial->setAlpha(0);
}

void DirLock::onBack() {
    leaveTo(room::SecondFloorHall);
}

void DirLock::KnobHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::Knob)) {
        say(kHoleLine);
        return;
    }
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_GearsThree();
    KnobAttached = true;
    dial_off->setAlpha(1);
    write("KnobAttached", "Yes");
    inventory.removeItemFromInventory(Item::Knob);
}

// ---- the dial and the lights -----------------------------------------------------------------------

void DirLock::DialHandler(double x, double y) {
    MouseCurrentAngle = fingerAngle({DIAL_X, DIAL_Y}, x, y);
    const int frame = dialFrame(MouseCurrentAngle);
    // Only a change of frame has effects, so a finger trembling within one 30 degree sector places
    // one light, not many.
    if (frame != DialCurrentFrame) {
        if (dial && frame < dial->numFrames()) dial->setCurrentFrame(frame);
        if (frame % ARROW_EVERY == 0) {
            sfx().PlaySFX_InputTiny();
            if (LightActive) LightPosHandler(frame / ARROW_EVERY);
        } else {
            // Order matters: clearLights sets LightActive back to false. After a full row is wiped
            // here, another frame between arrows, a rest in the centre or a new touch is needed
            // before a light can be placed.
            LightActive = true;
            if (LightPos == static_cast<int>(kPlaces)) clearLights();
        }
    }
    // Uses the previous frame, so it must come before the assignment below. The sound marks the
    // dial leaving its rest position, unless the last frame was an arrow; with no previous frame
    // it counts as not at an arrow.
    const bool wasAtArrow = DialCurrentFrame && *DialCurrentFrame % ARROW_EVERY == 0;
    if ((!dial || dial->alpha() == 0) && !wasAtArrow) sfx().PlaySFX_ThakOne();
    DialCurrentFrame = frame;
    dial_off->setAlpha(0);
    if (dial) dial->setAlpha(1);
}

void DirLock::LightPosHandler(int colour) {
    // With six lights already shown, reaching an arrow only wipes the row; that arrow's colour is
    // not entered.
    if (LightPos >= static_cast<int>(kPlaces)) {
        clearLights();
        return;
    }
    const std::string name(ARROW_COLOURS[static_cast<std::size_t>(colour)]);
    const auto place = static_cast<std::size_t>(LightPos);
    show(*light_pos[place], "light_" + name);
    light_pos[place]->setAlpha(1);
    ++LightPos;
    // Colour and count are saved in one write so that they agree. With LightPos 2 and colour 1,
    // "pos_02" gets ARROW_COLOURS[1] and the count becomes 3. Solve reads the record, so this has
    // to come before it.
    write({{std::string(kPlaceKeys[place]), name}, {"LightPos", LightPos}});
    if (LightPos == static_cast<int>(kPlaces)) Solve();
}

// Saved at once, so that a return finds no light and places the next one.
void DirLock::clearLights() {
    LightPos = 0;
    for (const auto& light : light_pos) light->setAlpha(0);
    // All six keys must be overwritten, because build() would light any place that still held a
    // colour.
    write({{std::string(kPlaceKeys[0]), "empty"},
           {std::string(kPlaceKeys[1]), "empty"},
           {std::string(kPlaceKeys[2]), "empty"},
           {std::string(kPlaceKeys[3]), "empty"},
           {std::string(kPlaceKeys[4]), "empty"},
           {std::string(kPlaceKeys[5]), "empty"},
           {"LightPos", 0}});
    LightActive = false;
}

void DirLock::Solve() {
    // The comparison stops at the first wrong place. A failure leaves the row lit and saved; the
    // next change of the dial's frame clears it.
    const RoomRecord stored = record();
    bool right = stored.exists();
    for (std::size_t place = 0; place < kPlaces && right; ++place)
        right = stored.is(std::string(kPlaceKeys[place]), answers::ChainLockColours[place]);
    if (!right) {
        FailureSound();
        return;
    }
    Animating = true;
    restDial();
    sfx().PlaySFX_InputAccept();
    sfx().PlaySFX_SuccessLow();
    // Saved before the timers start, so the lock counts as solved even if the room is left before
    // they run out.
    write("Solved", "Yes");
    later(kLockOpensSeconds, [this] {
        lock_open->setAlpha(1);
        sfx().PlaySFX_UnlockTwo();
        sfx().PlaySFX_GearsThree();
    });
    later(kLeavesSeconds, [this] { RunSolve(); });
}

void DirLock::FailureSound() { sfx().PlaySFX_Error(); }

void DirLock::RunSolve() {
    // If the walk does not take place, Animating has to be released here, since Solve set it and
    // nothing else would clear it.
    if (walk(room::SecondFloorHall, Walk::Cross)) sfx().PlaySFX_ChainRattle();
    else Animating = false;
}

// ---- look-at lines ---------------------------------------------------------------------------------

void DirLock::onChains() {
    // The rattle is kept out of ChainsHandler because onCenterChains plays its own before calling
    // it, and it would otherwise sound twice.
    sfx().PlaySFX_ChainRattle();
    ChainsHandler();
}

// With the knob in, the chains above the lock give the chain lines too.
void DirLock::onCenterChains() {
    sfx().PlaySFX_ChainRattle();
    if (KnobAttached) ChainsHandler();
    else CenterChainsHandler();
}

void DirLock::ChainsHandler() { lookAt(kChainsLines); }

void DirLock::CenterChainsHandler() { lookAt(kCenterChainsLines); }

void DirLock::ScreenHandler() { say(LightPos < 1 ? kScreenEmptyLine : kScreenDotsLine); }

} // namespace vantrel
