/*
 * Shows the circuit tray from a handful of flags and lets touches open the toolbox, take items and
 * fit or remove the robot's controller. build reads the flags from this room's record and the
 * wiring room's, and derives the pictures' visibility from them; enter then fits the lid's touch
 * area and starts a working robot. The handlers change a flag together with its pictures, so the
 * two must be kept in step. SpiderHandler moves the robot through its stages: without controller,
 * with controller but not working, working, and taken.
 */
#include "rooms/spiderrobot/OfficeCircuit.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeCircuit_01", "OfficeCircuit/officeCircuit_bg.jpg"},
    {"officeCircuit_02", "OfficeCircuit/OfficeCircuit_Sprite_01.png"},
    {"officeCircuit_03", "OfficeCircuit/OfficeCircuit_Sprite_01.xml"},
    {"officeCircuit_04", "OfficeCircuit/OfficeCircuit_Sprite_02.png"},
    {"officeCircuit_05", "OfficeCircuit/OfficeCircuit_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::OfficeCircuit, kFiles};

constexpr Point kSplat01[] = {{406, 40}, {561, 8}, {672, 12}, {638, 105}, {530, 101}, {420, 136}};
constexpr Point kSplat00[] = {{24, 49}, {191, 14}, {351, 31}, {360, 99}, {300, 135}, {80, 154}};
constexpr Point kTogu[] = {{615, 164}, {667, 65}, {751, 126}, {758, 234}, {746, 271}, {626, 255}};
constexpr Point kNewspaper[] = {{170, 401}, {305, 307}, {355, 351}, {333, 391}, {381, 439}, {319, 493}, {268, 499}};
constexpr Point kTray[] = {{262, 250}, {272, 168}, {313, 137}, {315, 234}, {440, 266}, {471, 179}, {494, 183},
                           {485, 322}, {425, 330}, {463, 368}, {427, 428}, {338, 389}, {378, 310}};
constexpr Point kScrewdriver[] = {{179, 437}, {240, 348}, {289, 353}, {308, 398}, {295, 449}};
// The lid covers a different area open and closed. The tap table registers the closed outline, and
// enter replaces it to suit the saved state.
constexpr Point kLidClosed[] = {{0, 295}, {229, 154}, {276, 178}, {259, 255}, {207, 301}, {78, 385}, {10, 339}};
constexpr Point kLidOpen[] = {{0, 245}, {81, 180}, {115, 160}, {245, 106}, {269, 128}, {251, 182}, {16, 344}, {0, 341}};
constexpr Point kFuse[] = {{188, 224}, {208, 193}, {236, 177}, {263, 193}, {253, 248}, {220, 279}, {191, 275}};
constexpr Point kGlass[] = {{314, 160}, {331, 122}, {367, 107}, {403, 119}, {432, 163},
                            {423, 206}, {390, 231}, {352, 232}, {325, 208}};
constexpr Point kSpider[] = {{483, 269}, {542, 212}, {610, 259}, {691, 266},
                             {693, 323}, {638, 368}, {527, 371}, {511, 349}};

// The hotspot name must equal the lid's name in kTaps, because enter reshapes the area by that
// name.
constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpen, .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_MetalBoxOpen, .closes = &SoundFX::PlaySFX_MetalBoxClose};

// The legs: their first frame, then these, an eighth of a second each (3.25 s a loop).
constexpr double LEG_FPS = 8;
// Matches LEG_FPS, 1 / 8 = 0.125, so the clip's own first frame lasts as long as the added ones.
constexpr double LEG_SECONDS = 0.125;
constexpr ClipFrame kLegFrames[] = {
    {"spider_legs_frame_01", LEG_SECONDS}, {"spider_legs_frame_02", LEG_SECONDS}, {"spider_legs_frame_01", LEG_SECONDS},
    {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_01", LEG_SECONDS}, {"spider_legs_frame_02", LEG_SECONDS},
    {"spider_legs_frame_02", LEG_SECONDS}, {"spider_legs_frame_02", LEG_SECONDS}, {"spider_legs_frame_01", LEG_SECONDS},
    {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_00", LEG_SECONDS},
    {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_03", LEG_SECONDS}, {"spider_legs_frame_04", LEG_SECONDS},
    {"spider_legs_frame_03", LEG_SECONDS}, {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_03", LEG_SECONDS},
    {"spider_legs_frame_04", LEG_SECONDS}, {"spider_legs_frame_04", LEG_SECONDS}, {"spider_legs_frame_04", LEG_SECONDS},
    {"spider_legs_frame_03", LEG_SECONDS}, {"spider_legs_frame_00", LEG_SECONDS}, {"spider_legs_frame_00", LEG_SECONDS},
    {"spider_legs_frame_00", LEG_SECONDS},
};
// 25 added frames and the first one make 26, and 26 * 0.125 gives the 3.25 s loop.
static_assert(std::size(kLegFrames) == 25);

constexpr LookLines kDiagramLines = {"Printed diagrams about the small spider robot.",
                                     "The diagrams show the robot from various angles.",
                                     "These pictures must aid in the design process of the robot."};
// The robot's own line reads the diagrams' counter without moving it: the first at 0 and 2, the
// second at 1.
constexpr std::string_view kSpiderLines[] = {"A small robot with a body that resembles a spider.",
                                             "The robot spider appears to still be unfinished and unfunctional."};
// Shared by the newspaper and by the spot of the car keys, which shows bare newspaper once they
// are taken.
constexpr std::string_view kNewspaperLine = "Sheets of yellowing newspaper.";

} // namespace

// The stand is tested before the robot and the lid, the fuse (only with the lid open) before the
// lid: where they overlap, the earlier wins.
const OfficeCircuit::Tap OfficeCircuit::kTaps[] = {
    back(&OfficeCircuit::onBack),
    spot("glass", kGlass, &OfficeCircuit::GlassHandler),
    says("togu", kTogu, "A Vovivari soldering iron station."),
    spot("screwdriver", kScrewdriver, &OfficeCircuit::ScrewdriverHandler),
    says("newspaper", kNewspaper, kNewspaperLine),
    says("try", kTray, "A stand with small clamps and attached magnifying glass."),
    spot("spider", kSpider, &OfficeCircuit::SpiderHandler),
    spot("fuse", kFuse, &OfficeCircuit::lidOpen, &OfficeCircuit::FuseHandler),
    spot("lid", kLidClosed, &OfficeCircuit::LidHandler),
    look("splat_00", kSplat00, kDiagramLines),
    look("splat_01", kSplat01, kDiagramLines),
};

OfficeCircuit::OfficeCircuit(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void OfficeCircuit::build() {
    background();
    const RoomRecord own = record();
    ControllerAttached = own.is("Controller", "Attached");
    // These flags build on one another, so their order matters. A solved wiring counts only with
    // the controller in, and a picked-up spider only when it was working: with the controller
    // taken out again, the robot is shown idle whatever the wiring record says.
    SpiderWorking = ControllerAttached && recordOf(room::OfficeBugWire).is("Solved", "Yes");
    SpiderPickedUp = SpiderWorking && own.is("Spider", "PickedUp");
    FusePickedUp = own.is("Fuse", "PickedUp");
    ScrewdriverPickedUp = own.is("Screwdriver", "PickedUp");
    LidIsOpen = own.is("Lid", "Open");

    // One alpha for the body, the legs and the view through the glass, which vanish together when
    // the robot is taken.
    const double robot = SpiderPickedUp ? 0 : 1;
    spider = picture("spider_body", 506, 272, robot);
    spiderlegs_mc = clip("spider_legs_frame_00", LEG_FPS, 491, 216, robot);
    if (spiderlegs_mc) {
        // Index 1 places them after the frame the clip was created with.
        insertFrames(*spiderlegs_mc, 1, kLegFrames);
        spiderlegs_mc->setLoop(true);
        // The legs stand still until robotStarts plays them.
        spiderlegs_mc->stop();
    }
    // Pictures that are not visible yet are still created, at alpha 0, so that the handlers can
    // reveal them later without building anything.
    controller = picture("microcontroller", 520, 308, ControllerAttached && !SpiderPickedUp ? 1 : 0);
    lid = picture("toolbox_lid", 0, 100, LidIsOpen ? 1 : 0);
    fuse = picture("fuse", 193, 194, LidIsOpen && !FusePickedUp ? 1 : 0);
    glass = picture(ControllerAttached ? "glass_spider_controller" : "glass_spider", 324, 125, robot);
    screwdriver = picture("keys", 189, 350, ScrewdriverPickedUp ? 0 : 1);
}

void OfficeCircuit::enter() {
    // Needed when the lid was saved open; otherwise touches would be tested against the closed
    // outline from kTaps.
    hotspots().reshape(kLid.hotspot, kLid.corners(LidIsOpen));
    ambient().LoadDread(true, 999);
    if (SpiderWorking && !SpiderPickedUp) TurnSpiderOn();
}

void OfficeCircuit::onBack() {
    // The servo loop belongs to this view's robot, so leaving stops it.
    leaveTo(room::OfficeDesk, Walk::Cross, [this] { stopEffect(sfx(), "Servos"); });
}

void OfficeCircuit::GlassHandler() {
    // Tested first because a taken spider still has SpiderWorking set and would otherwise get the
    // line about moving too quickly. The wiring view opens even without a controller, since it can
    // be fitted there as well.
    if (SpiderPickedUp) say("There's nothing to look at through the magnifying glass.");
    else if (SpiderWorking) say("The spider is moving so quickly it's hard to see through the magnifying glass.");
    else walk(room::OfficeBugWire, Walk::Cross);
}

void OfficeCircuit::ScrewdriverHandler() {
    if (ScrewdriverPickedUp) {
        say(kNewspaperLine);
        return;
    }
    // The result becomes the flag, so if the keys are not taken the next touch tries again.
    ScrewdriverPickedUp = takeItem(Item::CarKeys, *screwdriver, "Screwdriver");
}

void OfficeCircuit::FuseHandler() {
    // The spot stays active while the lid is open, even after the fuse is gone; a touch there then
    // does nothing.
    if (!FusePickedUp) FusePickedUp = takeItem(Item::FuseBlue, *fuse, "Fuse");
}

void OfficeCircuit::LidHandler() {
    // swing updates LidIsOpen, so the two alphas have to be set after it. Closing the lid hides a
    // fuse that is still inside, and opening it shows the fuse again.
    swing(LidIsOpen, kLid);
    lid->setAlpha(LidIsOpen ? 1 : 0);
    fuse->setAlpha(LidIsOpen && !FusePickedUp ? 1 : 0);
}

void OfficeCircuit::SpiderHandler() {
    if (SpiderPickedUp) return;
    Inventory& inventory = *switcher().InventoryObj;
    if (!ControllerAttached) {
        // Without the armed controller a touch just describes the robot. A counter outside 0 to 2
        // gives no line, which also keeps the choice within the two that exist.
        if (!inventory.isArmed(Item::Controller)) {
            if (RONum >= 0 && RONum <= 2) say(kSpiderLines[RONum == 1 ? 1 : 0]);
            return;
        }
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_Thump();
        write("Controller", "Attached");
        controller->setAlpha(1);
        show(*glass, "glass_spider_controller");
        // SpiderWorking is not worked out again here, so a controller fitted in this view can be
        // taken back out by the next touch, until the view is built anew.
        ControllerAttached = true;
        inventory.removeItemFromInventory(Item::Controller);
        return;
    }
    if (!SpiderWorking) {
        // While the robot is not working, a touch takes the controller, not the robot. If that
        // fails, the flag and the glass picture stay as they were.
        if (!takeItem(Item::Controller, *controller, "Controller")) return;
        ControllerAttached = false;
        show(*glass, "glass_spider");
        return;
    }
    // Reached only with the controller in and the wiring solved. Nothing below runs unless the
    // robot was really taken, so the servos keep going after a failed attempt.
    if (!takeItem(Item::Splat, *spider, "Spider")) return;
    stopEffect(sfx(), "Servos");
    SpiderPickedUp = true;
    // The body is handed to takeItem above; the legs, controller and glass picture are separate
    // and must be hidden here.
    if (spiderlegs_mc) spiderlegs_mc->setAlpha(0);
    controller->setAlpha(0);
    glass->setAlpha(0);
}

// The robot starts 2 s after the view is shown; touches wait until then.
void OfficeCircuit::TurnSpiderOn() {
    // Set before the delay starts and cleared at the end of robotStarts, so the robot cannot be
    // taken before it moves.
    Animating = true;
    later(START_SECONDS, [this] { robotStarts(); });
}

void OfficeCircuit::robotStarts() {
    // The sound may still be playing when the view opens, and is then not started a second time.
    // ownLoop is called either way, so the loop is tied to this room in both cases.
    if (!sfx().soundManager->soundIsPlaying("Servos")) sfx().PlaySFX_Servos();
    ownLoop("Servos");
    if (spiderlegs_mc) spiderlegs_mc->play();
    Animating = false;
}

} // namespace vantrel
