/*
 * Lets the player drag four dials up and down and checks whether their heights match the colours
 * programmed on the robot's legs. onOtherPhase takes hold of a dial when a touch begins and passes
 * its moves to WireHandler; the release arrives through the tap table at WireUpHandler, which
 * snaps the dial, saves it and calls Solve. ActiveDial links these steps, so it has to stay set
 * until the release is finished. The leg colours are read once in build, and a full match goes on
 * to RunSolve, which saves the result and walks back.
 */
#include "rooms/spiderrobot/OfficeBugWire.h"

#include <cmath>
#include <iterator>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/spiderrobot/SplatLegs.h"
#include "screens/common/ScreenParts.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeBugWire_01", "OfficeBugWire/officeBugWire_bg.jpg"},
    {"officeBugWire_02", "OfficeBugWire/OfficeBugWire_Sprite_01.png"},
    {"officeBugWire_03", "OfficeBugWire/OfficeBugWire_Sprite_01.xml"},
    {"officeBugWire_04", "OfficeBugWire/OfficeBugWire_Sprite_02.png"},
    {"officeBugWire_05", "OfficeBugWire/OfficeBugWire_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::OfficeBugWire, kFiles};

constexpr Point kWires[] = {{306, 3}, {599, 8}, {595, 444}, {304, 412}};
constexpr Point kBalls[] = {{657, 86},  {684, 30},  {795, 108}, {797, 312}, {754, 389},
                            {673, 408}, {650, 352}, {690, 273}, {697, 164}};
constexpr Point kWell[] = {{0, 36}, {201, 17}, {191, 448}, {0, 397}};
// Relative to a dial's group, so one square serves all four. It is 50 wide and the groups start 52
// apart (10, 62, 114, 166), so neighbouring squares never overlap.
constexpr Point kGrab[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};

// Solve indexes CONTACTS and DIALS with values taken from these other tables, so their sizes must
// agree.
static_assert(std::size(OfficeBugWire::CONTACTS) == answers::BugWireContactLegs.size());
static_assert(std::size(OfficeBugWire::DIALS) == splat::kColours.size());
constexpr double CONTACT_X = 220;
constexpr double SPARK_FPS = 9;

// The lowest and highest y a dial can be dragged to (and be saved at).
constexpr double LOWEST_Y = OfficeBugWire::DRAG_TOP - OfficeBugWire::GRAB_SIZE / 2;
// With the present constants a group's y runs from 50 - 25 = 25 to 390 - 25 = 365.
constexpr double HIGHEST_Y = OfficeBugWire::DRAG_BOTTOM - OfficeBugWire::GRAB_SIZE / 2;

std::string dialKey(int dial) { return "dial_" + std::string(OfficeBugWire::DIALS[dial].colour) + "_y"; }
std::string grabName(int dial) { return "dial_" + std::string(OfficeBugWire::DIALS[dial].colour); }

// The contact whose window holds y, or null.
const OfficeBugWire::Contact* contactAt(double y) {
    // The four windows do not overlap, so the first match is the sole one. The bounds are strict:
    // y 62 touches the first contact, y 63 touches none.
    for (const OfficeBugWire::Contact& contact : OfficeBugWire::CONTACTS)
        if (y > contact.low && y < contact.high) return &contact;
    return nullptr;
}

} // namespace

// A dial held when the touch ends is let go wherever it ends (the back arrow excepted).
const OfficeBugWire::Tap OfficeBugWire::kTaps[] = {
    back(&OfficeBugWire::onBack),
    {.kind = TapKind::Otherwise, .guard = &OfficeBugWire::dialHeld, .action = &OfficeBugWire::WireUpHandler},
    says("wires", kWires, "The wires are have been twisted into a tangled and confused mess."),
    says("balls", kBalls,
         "There are four round contact nodes with prodruding wires. Each has a two letter identifier stamped on them..."),
    spot("well", kWell, &OfficeBugWire::WellHandler),
};

OfficeBugWire::OfficeBugWire(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void OfficeBugWire::build() {
    background();
    controller = picture("controller_box", 0, 0);
    const RoomRecord own = record();
    for (int i = 0; i < 4; ++i) {
        auto group = std::make_shared<Sprite>();
        group->setTouchable(false);
        // The x is not saved, since dials move only vertically.
        group->setX(DIALS[i].start.x);
        // A stored y out of the dials' reach (or no number) keeps the start.
        group->setY(own.number(dialKey(i), DIALS[i].start.y, LOWEST_Y, HIGHEST_Y));
        auto dial = pictureOf(assets(), "dial_" + std::string(DIALS[i].colour));
        dial->setTouchable(false);
        group->addChild(dial);
        auto knub = pictureOf(assets(), "knub");
        knub->setTouchable(false);
        // Cancels the group's own x so that all knobs share one column: green sits at 10 and gets
        // 210, yellow sits at 166 and gets 54, and both end at 220.
        knub->setX(CONTACT_X - DIALS[i].start.x);
        group->addChild(knub);
        hotspots().add(grabName(i), kGrab, group.get());
        addChild(group);
        dial_sprite[size_t(i)] = group;
    }
    spark_mc = clip("sparks_", SPARK_FPS, CONTACT_X, 0, 0);
    if (spark_mc) {
        spark_mc->setLoop(true);
        spark_mc->stop();
    }

    // Attachment is kept in the circuit tray's record, so a controller fitted in either view
    // counts in both. showDials goes through all four groups and therefore has to follow the loop
    // that creates them.
    ControllerAttached = recordOf(room::OfficeCircuit).is("Controller", "Attached");
    showDials(ControllerAttached);

    const RoomRecord program = recordOf(room::OfficeSplatComputer);
    SplatProgrammed = program.is("SplatProgrammed", "Yes");
    // Without a finished program the leg colours stay empty, and Solve returns before looking at
    // them.
    if (SplatProgrammed)
        for (size_t leg = 0; leg < SplatLeg.size(); ++leg)
            SplatLeg[leg] = program.text("OutColor" + std::string(splat::kLegs[leg].index));
}

void OfficeBugWire::showDials(bool shown) {
    controller->setAlpha(shown ? 1 : 0);
    for (const auto& group : dial_sprite) group->setAlpha(shown ? 1 : 0);
}

void OfficeBugWire::onBack() {
    leaveTo(room::OfficeCircuit);
}

void OfficeBugWire::onOtherPhase(const Touch& touch) {
    // Hidden dials keep their grab squares, so this check is what stops them being dragged before
    // the controller is in.
    if (!ControllerAttached) return;
    if (touch.phase() == TouchPhase::BEGAN) {
        for (int i = 0; i < 4; ++i) {
            if (!hotspots().hit(grabName(i), touch.globalX(), touch.globalY())) continue;
            ActiveDial = i;
            return;
        }
        Solve();
    } else if (touch.phase() == TouchPhase::MOVED && dialHeld()) {
        // The held dial follows the finger's y even when the finger slides sideways off the grab
        // square.
        WireHandler(touch.globalY());
    }
}

void OfficeBugWire::loop(void (SoundFX::*start)(double), const char* id) {
    // A drag calls this for move after move; the check keeps a sound that is still playing from
    // being started again.
    if (!sfx().soundManager->soundIsPlaying(id)) (sfx().*start)(999);
    ownLoop(id);
}

void OfficeBugWire::WireHandler(double y0) {
    // Outside the drag range the move is ignored, not clamped: the dial stays at its last accepted
    // height.
    if (!(y0 > DRAG_TOP && y0 < DRAG_BOTTOM)) return;
    loop(&SoundFX::PlaySFX_RotaryClicks, "RotaryClicks");
    Sprite& group = *dial_sprite[size_t(ActiveDial)];
    // Centres the square on the finger. A touch at y 80 puts the group at 55, inside the first
    // contact's window of 43 to 63, so the spark appears at 48.
    group.setY(y0 - GRAB_SIZE / 2);
    if (const Contact* contact = contactAt(group.y())) {
        loop(&SoundFX::PlaySFX_Spark, "Spark");
        if (spark_mc) {
            spark_mc->setY(contact->sparkY);
            spark_mc->setAlpha(1);
            spark_mc->play();
        }
    } else {
        stopEffect(sfx(), "Spark");
        if (spark_mc) {
            spark_mc->setAlpha(0);
            spark_mc->stop();
        }
    }
}

void OfficeBugWire::WireUpHandler() {
    // NO_DIAL is -1 and must never reach the array index below.
    if (!dialHeld()) return;
    stopEffect(sfx(), "RotaryClicks");
    stopEffect(sfx(), "Spark");
    if (spark_mc) {
        spark_mc->stop();
        spark_mc->setAlpha(0);
    }
    Sprite& group = *dial_sprite[size_t(ActiveDial)];
    // Released at 55, the dial snaps to 53. Away from the contacts it stays where it was dropped,
    // and that height is saved.
    if (const Contact* contact = contactAt(group.y())) group.setY(contact->y);
    write(dialKey(ActiveDial), group.y());
    Solve();
    ActiveDial = NO_DIAL;
}

void OfficeBugWire::WellHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Controller)) {
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_Thump();
        // Written to the circuit tray's record, where build looks for it the next time either view
        // opens.
        writeTo(room::OfficeCircuit, {{"Controller", "Attached"}});
        showDials(true);
        ControllerAttached = true;
        Animating = false;
        inventory.removeItemFromInventory(Item::Controller);
    } else if (!ControllerAttached) {
        say("There is a recessed well in the abdomen of the spider.");
    }
}

// Each programmed leg's colour names the dial that must stand on that leg's contact; a colour that
// is none of the four sets no target.
void OfficeBugWire::Solve() {
    if (!SplatProgrammed) return;
    for (size_t leg = 0; leg < SplatLeg.size(); ++leg) {
        for (size_t dial = 0; dial < std::size(DIALS); ++dial)
            if (SplatLeg[leg] == DIALS[dial].colour)
                winPos[dial] = CONTACTS[splat::contactOf(splat::kLegs[leg].code)].y;
    }
    // A colour missing from the legs leaves its target at 0, and as a dial's y is at least 25, the
    // wiring cannot then be solved. That also covers one colour on two legs, where the later leg's
    // contact wins and another colour is left out. A distance of exactly 10 still passes.
    for (size_t dial = 0; dial < std::size(DIALS); ++dial)
        if (std::abs(dial_sprite[dial]->y() - winPos[dial]) > WIN_TOLERANCE) return;
    RunSolve();
}

void OfficeBugWire::RunSolve() {
    Animating = true;
    sfx().PlaySFX_SparksThree();
    // Saved before the wait, so the result does not depend on the walk succeeding.
    write("Solved", "Yes");
    later(SOLVED_SECONDS, [this] {
        // If the walk is refused the view stays, and clearing Animating gives the player control
        // again.
        if (!walk(room::OfficeCircuit, Walk::Cross)) {
            Animating = false;
            return;
        }
        sfx().PlaySFX_SparksThree();
        sfx().PlaySFX_SuccessLow();
    });
}

} // namespace vantrel
