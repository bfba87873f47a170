/*
 * Draws the server room from saved records and answers touches on it. build() turns the records
 * into flags and gives each picture its texture and alpha; enter() then fits the hotspots to the
 * same flags, starts the sound and runs a pending sequence. The lights coming on and the computer
 * powering up are timed cue lists, with Animating set from build() to the last cue. Touches go
 * through kTaps, whose conditions read the flags the handlers change, so a handler has to keep
 * flag, picture, hotspot and record in step.
 */
#include "rooms/serverroom/ServerRoom.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/animation/AnimationGroup.h"
#include "screens/common/ScreenParts.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"serverRoom_01", "ServerRoom/ServerRoom_Sprite_01.jpg"}, {"serverRoom_02", "ServerRoom/ServerRoom_Sprite_01.xml"},
    {"serverRoom_03", "ServerRoom/ServerRoom_Sprite_02.png"}, {"serverRoom_04", "ServerRoom/ServerRoom_Sprite_02.xml"},
    {"serverRoom_05", "ServerRoom/ServerRoom_Sprite_03.png"}, {"serverRoom_06", "ServerRoom/ServerRoom_Sprite_03.xml"},
};
constexpr RoomSpec kSpec{room::ServerRoom, kFiles};

// Hotspots, stage points, clockwise.
constexpr Point kBigBoxLidClosed[] = {{160, 117}, {233, 126}, {236, 213}, {163, 208}};
// Open, the lid lies to the right of the box: the closed spot ends near x 236 and this one starts
// near 235, which leaves the panel's spot (kElectricBox, x 165 to 231) free to be touched.
constexpr Point kBigBoxLidOpen[] = {{238, 132}, {292, 131}, {292, 209}, {235, 211}};
constexpr Point kLilBoxLidClosed[] = {{686, 183}, {773, 183}, {776, 267}, {686, 263}};
// This spot still overlaps the right edge of kElectricBoxSmall, roughly x 760 to 776. The lid's
// rows stand above the panel's in kTaps, so a touch there closes the lid.
constexpr Point kLilBoxLidOpen[] = {{760, 175}, {800, 168}, {800, 270}, {760, 270}};
constexpr Point kDoorClosed[] = {{27, 126}, {116, 139}, {120, 373}, {30, 391}};
// The open door moves right, off most of the doorway that kOffice covers (x 0 to 81). In the
// sliver they share the door's row comes first.
constexpr Point kDoorOpen[] = {{77, 117}, {125, 128}, {129, 382}, {85, 388}};
constexpr Point kVentOffFallen[] = {{671, 264}, {773, 270}, {778, 333}, {675, 323}};
constexpr Point kVentOffAside[] = {{610, 260}, {655, 237}, {703, 327}, {662, 360}};
constexpr Point kElectricBox[] = {{165, 124}, {231, 133}, {228, 214}, {167, 210}};
constexpr Point kElectricBoxSmall[] = {{679, 186}, {772, 186}, {776, 282}, {675, 281}};
constexpr Point kOffice[] = {{0, 115}, {81, 131}, {81, 383}, {0, 401}};
constexpr Point kVent[] = {{678, 81}, {781, 74}, {780, 172}, {676, 169}};
constexpr Point kPal[] = {{405, 103}, {631, 85}, {625, 220}, {560, 286}, {443, 271}, {405, 223}};
constexpr Point kTable[] = {{238, 329}, {238, 281}, {330, 263}, {369, 261},
                            {493, 291}, {491, 322}, {411, 359}, {258, 339}};
constexpr Point kSpiderEyes[] = {{576, 358}, {641, 358}, {641, 398}, {576, 398}};
constexpr Point kFloor[] = {{0, 399}, {220, 359}, {630, 399}, {575, 512}, {88, 512}};
constexpr Point kStool[] = {{238, 359}, {286, 352}, {326, 368}, {330, 467}, {305, 498}, {227, 488}};
constexpr Point kCeiling[] = {{26, 0}, {800, 0}, {800, 55}, {622, 46}, {311, 90}};
constexpr Point kStacks[] = {{283, 112}, {388, 136}, {389, 260}, {271, 265}};
constexpr Point kLight[] = {{442, 34}, {496, 26}, {503, 71}, {445, 79}};

// The key has to stay the same as the one build() reads with "Open", and the hotspot the same as
// the name in kTaps. enter() takes the corners from here, and BigBoxHandler() passes the whole
// hinge to swing().
constexpr Hinge kBigBoxLid{.key = "BigBox", .hotspot = "bigbox_lid", .openCorners = kBigBoxLidOpen,
                           .closedCorners = kBigBoxLidClosed, .opens = &SoundFX::PlaySFX_DoorMetalRustyOpen,
                           .closes = &SoundFX::PlaySFX_DoorMetalRustyClose};
constexpr Hinge kLilBoxLid{.key = "LilBox", .hotspot = "lilbox_lid", .openCorners = kLilBoxLidOpen,
                           .closedCorners = kLilBoxLidClosed, .opens = &SoundFX::PlaySFX_DoorMetalRustyOpen,
                           .closes = &SoundFX::PlaySFX_DoorMetalRustyClose};
constexpr Hinge kDoor{.key = "Door", .hotspot = "door", .openCorners = kDoorOpen, .closedCorners = kDoorClosed,
                      .opens = &SoundFX::PlaySFX_DoorThreeOpen, .closes = &SoundFX::PlaySFX_DoorThreeClose};

// Pictures: the dark texture, the lit one (the same where it does not change) and the place.
struct RoomPicture {
    std::string_view dark, lit;
    double x, y;
};
// This picture is of the closed door and is hidden when the door opens, while the two lid pictures
// are of open lids and are hidden when the lids close. The alphas in build() and in the handlers
// are therefore opposite for the door.
constexpr RoomPicture kDoorPicture{"door_red_closed", "door_closed", 23, 116};
constexpr RoomPicture kBigBoxLidPicture{"bigbox_lid_red_open", "bigbox_lid_open", 170, 128};
// A plain Placed, since one texture serves the dark and the lit room; TurnLightOnTotal() has
// nothing to swap for it.
constexpr Placed kLilBoxLidPicture{"bilbox_lid_open", 687, 182};
constexpr Placed kGreenLight{"green_light", 210, 119};
constexpr Placed kPalEye{"computer_eye", 495, 218};
constexpr Placed kPalScreen{"computer_screen", 558, 132};
constexpr Placed kPalCube{"computer_cube", 439, 163};
constexpr Placed kPalCore{"computer_core_off", 414, 144};
constexpr Placed kPalLidOn{"computer_lid_on", 412, 143};
constexpr Placed kPalLidOff{"computer_lid_ff", 402, 192};
constexpr Placed kVentOffFall{"vent_off_fall", 666, 271};
constexpr Placed kVentOn{"vent_on", 689, 77};
constexpr Placed kShineLight{"shine_light", 275, 13};
constexpr Placed kVentOff{"vent_off", 625, 249};
constexpr std::string_view kBackground = "serverRoom_bg";
constexpr std::string_view kBackgroundLit = "serverRoom_bg_lit";
// The lit room as the overlay shows it during the flicker, one texture for each state of the door.
// build() loads the closed one and TurnLightsOn() changes it if the door is open.
constexpr std::string_view kFaderClosed = "bg_fader_closed";
constexpr std::string_view kFaderOpen = "bg_fader_open";
// The table's objects, by position: "table_pos_<n>_<object>"; positions 0 and 1 share a corner.
constexpr Point kTablePositions[TableArrangement::POSITIONS] = {{320, 271}, {320, 271}, {367, 269},
                                                                {335, 273}, {379, 273}, {420, 272}};
// The empty spot of the initial arrangement, which the lights come on to.
constexpr int EMPTY_AT_FIRST = 2;

// The spider robot's eyes: "spider_eyes_03" at 3 frames a second, then these, looping.
constexpr double EYES_FPS = 3;
constexpr Point kEyesAt = {597, 377};
// One round lasts about 10.1 s: a third of a second for the first frame at 3 a second, 0.8 s for
// the eight short frames here and 9 s for the four long ones (5, 1, 2 and 1).
constexpr ClipFrame kEyeFrames[] = {
    {"spider_eyes_02", 0.1}, {"spider_eyes_01", 0.1}, {"spider_eyes_00", 5},   {"spider_eyes_01", 0.1},
    {"spider_eyes_02", 0.1}, {"spider_eyes_03", 1},   {"spider_eyes_02", 0.1}, {"spider_eyes_01", 0.1},
    {"spider_eyes_00", 2},   {"spider_eyes_01", 0.1}, {"spider_eyes_02", 0.1}, {"spider_eyes_03", 1},
};

// Tied to kLightsOn: the fade starts at 1.0 s and ends at 2.5 s, just when TurnLightOnTotal()
// replaces the overlay with the lit pictures. A longer fade would be cut off there, so change both
// together.
constexpr double FLICKER_SECONDS = 1.5;
// Tied to kPowerUp in the same way: the eye starts to fade in at 2.0 s and is full at 3.0 s, when
// TurnOnScreen() runs.
constexpr double EYE_FADE_SECONDS = 1.0;
constexpr double AMBIENT_FADE_SECONDS = 0.5;

constexpr std::string_view kTooDark = "It's too dark over there; I can't see anything...";
constexpr LookLines kSpiderLines = {"Looks like the spider-bot is hiding...",
                                    "I guess the little robot took a hard fall...", "I think it's been traumatized.."};
constexpr LookLines kStacksLines = {"Tall racks of computers", "The machines emits quiet intermittent beeps and buzzes.",
                                    "I wonder if I can play video games on these things."};

} // namespace

// Two groups in one table: the first hit of the group-one rows decides, unless its row does not
// apply in this state (a fitted cover's spot in the dark, a panel not exposed), when the touch goes
// on down to the group-two rows (doorway, little box lid, table, little box panel). In the dark the
// loose cover's spot gives its line and would go on to group two, where only the little box's lid
// overlaps it, with the same line: one line is shown.
const ServerRoom::Tap ServerRoom::kTaps[] = {
    spot("bigbox_lid", kBigBoxLidClosed, &ServerRoom::BigBoxHandler),
    spot("vent", kVent, &ServerRoom::coverNotFitted, &ServerRoom::intoDuct),
    spot("vent", {}, &ServerRoom::coverFittedLit, &ServerRoom::VentCoverHandler),
    says("ventoff", kVentOffFallen, kTooDark, &ServerRoom::coverLooseDark),
    spot("ventoff", {}, &ServerRoom::coverLooseLit, &ServerRoom::VentCoverHandler),
    spot("door", kDoorClosed, &ServerRoom::DoorHandler),
    spot("pal", kPal, &ServerRoom::lit, &ServerRoom::toComputer),
    says("pal", {}, "A large stack of computer stands shadowed in the center of the room."),
    spot("spider_eyes", kSpiderEyes, &ServerRoom::dark, &ServerRoom::SpiderHandler),
    says("spider_eyes", {}, "hmm... I wonder where the spider-bot ran off too...."),
    says("light", kLight, "There's something affixed to the ceiling", &ServerRoom::dark),
    says("light", {}, "There is a projector attached to the ceiling.", &ServerRoom::litUnpowered),
    says("light", {}, "The projector shines a light down onto the table"),
    spot("stacks", kStacks, &ServerRoom::StacksHandler),
    says("stool", kStool, "A stool sits silhouetted in the darkness.", &ServerRoom::dark),
    says("stool", {}, "A standard stool."),
    says("floor", kFloor, "Light from a next room reflects off the linolium floor.", &ServerRoom::dark),
    says("floor", {}, "The floor is a made of waxed linolium tiles."),
    says("ceiling", kCeiling, "hmm... the lights are out...", &ServerRoom::dark),
    says("ceiling", {}, "The florescent lights emit a shallow light and discernible hum."),
    // The big box's panel, enabled while its lid is open.
    spot("electricBox", kElectricBox, &ServerRoom::dark, &ServerRoom::toSmallBox),
    says("electricBox", {}, "The electrical panel is now functioning properly."),
    // Group two. The doorway, enabled while the door is open.
    spot("office", kOffice, &ServerRoom::toOffice),
    says("lilbox_lid", kLilBoxLidClosed, kTooDark, &ServerRoom::dark),
    spot("lilbox_lid", {}, &ServerRoom::LilBoxHandler),
    says("table", kTable, "The are some objects placed on a table in the middle the room.", &ServerRoom::dark),
    spot("table", {}, &ServerRoom::toTable),
    // The little box's panel, enabled while its lid is open; only the lit room answers it.
    spot("electricBoxSmall", kElectricBoxSmall, &ServerRoom::litUnpowered, &ServerRoom::toLargeBox),
    says("electricBoxSmall", {}, "The electric panel is now working.", &ServerRoom::lit),
};

// build() sets Animating for this sequence and the last row clears it, so a row added after that
// one would run with touches already let in.
const ServerRoom::Cue ServerRoom::kLightsOn[] = {
    {0, &ServerRoom::lightsFlicker},
    {1.0, &ServerRoom::TurnLightsOn},
    {2.5, &ServerRoom::TurnLightOnTotal}, // the hum follows 1 s later (a request that outlives the room)
};

// Only pictures and sounds change here. ComputerOn is already true from build(), so the conditions
// in kTaps count the computer as powered from the first cue on.
const ServerRoom::Cue ServerRoom::kPowerUp[] = {
    {0, &ServerRoom::bootUp},
    {2.0, &ServerRoom::TurnPalOn},
    {3.0, &ServerRoom::TurnOnScreen},
    {5.0, &ServerRoom::projectorOn},
};

ServerRoom::ServerRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

// Works in three steps: read the records into flags, record what this visit starts, then create
// the pictures. The pictures are created even when hidden, because the handlers and cues later
// change their alpha without checking that they exist; only the spider's clip is tested. Hotspots
// are left to enter().
void ServerRoom::build() {
    const RoomRecord own = record();
    table = TableArrangement::of(recordOf(room::ServerRoomTable));
    const RoomRecord computer = recordOf(room::ServerRoomComputer);
    DoorIsOpen = own.is("Door", "Open");
    BigBoxIsOpen = own.is("BigBox", "Open");
    LilBoxIsOpen = own.is("LilBox", "Open");
    // The names run crosswise to the lids: the panel behind the big box's lid leads to
    // ElectricBoxSmall, which powers the lights, and the one behind the little box's lid leads to
    // ElectricBox, which powers the computer.
    const bool roomPowered = recordOf(room::ElectricBoxSmall).is("Solved", "Yes");
    const bool computerPowered = recordOf(room::ElectricBox).is("Solved", "Yes");
    // On the first build after the small box is solved "Lights" is absent, so the sequence is due
    // and LightsOn stays false: the room is drawn dark for the lights to come on over. On the next
    // build "Lights" is "On", no sequence is due and the room is drawn lit at once.
    mLightsSequence = roomPowered && !own.is("Lights", "On");
    LightsOn = roomPowered && !mLightsSequence;
    mPowerUp = computerPowered && !own.is("Pal", "On");
    ComputerOn = computerPowered;
    // In a dark build both flags stay false, which stands for the cover lying where it fell. In
    // the lit room either value, "On" or "Off", shows that it has been fitted before; only an
    // absent key leaves VentCoverFirst false.
    if (LightsOn) {
        VentCoverOn = own.is("VentCover", "On");
        VentCoverFirst = VentCoverOn || own.is("VentCover", "Off");
    }
    // A song that is already playing puts the cue off rather than using it up: "FirstTime" is then
    // not written, and a later entry without music can still start it.
    mFirstVisit = !own.is("FirstTime", "Yes") && !music().currentSong;
    background(std::string(LightsOn ? kBackgroundLit : kBackground));

    // What this build starts is recorded first: a room left in the middle is built as it ends.
    std::vector<std::pair<std::string, SaveValue>> keys;
    // The keys are gathered so that one write covers whatever is due; a visit that starts nothing
    // writes nothing.
    if (mFirstVisit) keys.emplace_back("FirstTime", "Yes");
    if (mLightsSequence) keys.emplace_back("Lights", "On");
    if (mPowerUp) keys.emplace_back("Pal", "On");
    if (!keys.empty()) write(keys);

    // The eyes depend on the small box, not on LightsOn, so they are already hidden while the
    // lights sequence still shows the dark room.
    spider_eyes_mc = clip("spider_eyes_03", EYES_FPS, kEyesAt.x, kEyesAt.y, roomPowered ? 0 : 1);
    if (spider_eyes_mc) {
        insertFrames(*spider_eyes_mc, 1, kEyeFrames);
        spider_eyes_mc->setLoop(true);
    }
    // Inside build() this name hides the member lit(). It picks by LightsOn as it is now, so a
    // room about to light up gets the dark textures, and TurnLightOnTotal() swaps them later.
    const auto lit = [this](const RoomPicture& p) {
        return std::string(LightsOn ? p.lit : p.dark);
    };
    door = picture(lit(kDoorPicture), kDoorPicture.x, kDoorPicture.y, DoorIsOpen ? 0 : 1);
    bigBox_lid = picture(lit(kBigBoxLidPicture), kBigBoxLidPicture.x, kBigBoxLidPicture.y, BigBoxIsOpen ? 1 : 0);
    lilBox_lid = picture(kLilBoxLidPicture, LilBoxIsOpen ? 1 : 0);
    // Zero while the power-up is still due, although ComputerOn is true, so that the cues have
    // something to switch on.
    const double powered = ComputerOn && !mPowerUp ? 1 : 0;
    green_light = picture(kGreenLight, powered);
    pal_eye = picture(kPalEye, powered);
    pal_screen = picture(kPalScreen, powered);
    // The damaged and the clean cube look the same from this distance: one picture stands for
    // either.
    const bool cubeIn = computer.is("CubeDamage", "Attached") || computer.is("Cube", "Attached");
    const bool lidOpen = computer.is("Lid", "Open");
    pal_cube = picture(kPalCube, LightsOn && cubeIn ? 1 : 0);
    // The unpowered core shows in the lit room until the computer is built powered.
    pal_core = picture(kPalCore, LightsOn && (!ComputerOn || mPowerUp) ? 1 : 0);
    pal_lid_on = picture(kPalLidOn, LightsOn && !lidOpen ? 1 : 0);
    pal_lid_off = picture(kPalLidOff, LightsOn && lidOpen ? 1 : 0);
    // Hidden positions get a picture too, so that pos[n] can be shown by TurnLightOnTotal().
    // Positions 0 and 1 are drawn at the same point, and table.shows(n) decides which are visible.
    for (int n = 0; n < TableArrangement::POSITIONS; ++n)
        pos[size_t(n)] = picture("table_pos_" + std::to_string(n) + "_" + table.objects[size_t(n)],
                                 kTablePositions[n].x, kTablePositions[n].y, LightsOn && table.shows(n) ? 1 : 0);
    // The cover's three pictures start hidden and showVentCover() picks one. In the dark it is not
    // called, so none of them shows until the lights are on.
    vent_off_fall = picture(kVentOffFall, 0);
    vent_on = picture(kVentOn, 0);
    shine_light = picture(kShineLight, powered);
    vent_off = picture(kVentOff, 0);
    if (LightsOn) showVentCover();

    // The overlay is added last so that it lies over the room's pictures, and it is untouchable so
    // that it never takes a touch meant for them. It is stretched to the stage only once its
    // picture is inside and gives it a size to scale.
    turnonSprite = std::make_shared<Sprite>();
    turnonSprite->setTouchable(false);
    turnon_bg = pictureOf(assets(), std::string(kFaderClosed));
    turnon_bg->setTouchable(false);
    turnonSprite->addChild(turnon_bg);
    turnonSprite->setAlpha(0);
    turnonSprite->setWidth(Services::STAGE_WIDTH);
    turnonSprite->setHeight(Services::STAGE_HEIGHT);
    addChild(turnonSprite);

    if (mLightsSequence || mPowerUp) Animating = true;
}

// kTaps lists the closed shapes and the fallen cover's place, so a room that was left otherwise
// has its spots moved here. The panels and the doorway answer only while the lid or door before
// them is open.
void ServerRoom::enter() {
    hotspots().reshape(kBigBoxLid.hotspot, kBigBoxLid.corners(BigBoxIsOpen));
    hotspots().reshape(kLilBoxLid.hotspot, kLilBoxLid.corners(LilBoxIsOpen));
    hotspots().reshape(kDoor.hotspot, kDoor.corners(DoorIsOpen));
    if (VentCoverFirst) hotspots().reshape("ventoff", kVentOffAside);
    hotspots().setEnabled("electricBox", BigBoxIsOpen);
    hotspots().setEnabled("electricBoxSmall", LilBoxIsOpen);
    hotspots().setEnabled("office", DoorIsOpen);

    if (mFirstVisit)
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadEzekiel(true, 3); });
    ambient().LoadDread(true, 999);
    for (const char* loop : {"WindHowl", "DuctVibe", "MotorFan"})
        ambient().soundManager->tweenVolumeComplex(loop, 0, AMBIENT_FADE_SECONDS, "stop");
    // Started last, once pictures and hotspots are in their first state.
    if (mLightsSequence) runTimeline(kLightsOn);
    if (mPowerUp) runTimeline(kPowerUp);
}

// The cover's three places: fitted, set aside, or where it fell.
void ServerRoom::showVentCover() {
    // In the lit room exactly one of the three is visible. Flags true and true give the fitted
    // cover, false and true the one set aside, false and false the fallen one; VentCoverOn without
    // VentCoverFirst does not occur, since fitting sets both.
    vent_on->setAlpha(VentCoverOn ? 1 : 0);
    vent_off->setAlpha(!VentCoverOn && VentCoverFirst ? 1 : 0);
    vent_off_fall->setAlpha(!VentCoverOn && !VentCoverFirst ? 1 : 0);
}

// ---- handlers --------------------------------------------------------------------------------------

void ServerRoom::BigBoxHandler() {
    // swing() comes first: the picture and the panel's spot below follow BigBoxIsOpen as it leaves
    // it.
    swing(BigBoxIsOpen, kBigBoxLid);
    bigBox_lid->setAlpha(BigBoxIsOpen ? 1 : 0);
    hotspots().setEnabled("electricBox", BigBoxIsOpen);
}

void ServerRoom::LilBoxHandler() {
    swing(LilBoxIsOpen, kLilBoxLid);
    lilBox_lid->setAlpha(LilBoxIsOpen ? 1 : 0);
    hotspots().setEnabled("electricBoxSmall", LilBoxIsOpen);
}

void ServerRoom::DoorHandler() {
    swing(DoorIsOpen, kDoor);
    door->setAlpha(DoorIsOpen ? 0 : 1);
    hotspots().setEnabled("office", DoorIsOpen);
}

// Fitting plays "MetalBoxOpen", taking off "MetalBoxClose". Once fitted, the loose cover's spot stays
// where it is set aside.
void ServerRoom::VentCoverHandler() {
    // From a fallen cover, the first touch fits it, moves the loose spot aside and writes "On".
    // The next touch, on the vent, takes it off and writes "Off", and the vent then leads into the
    // duct. Fitting it again finds VentCoverFirst set and moves nothing.
    if (!VentCoverOn) {
        sfx().PlaySFX_MetalBoxOpen();
        VentCoverOn = true;
        if (!VentCoverFirst) {
            VentCoverFirst = true;
            hotspots().reshape("ventoff", kVentOffAside);
        }
        write("VentCover", "On");
    } else {
        sfx().PlaySFX_MetalBoxClose();
        VentCoverOn = false;
        write("VentCover", "Off");
    }
    showVentCover();
}

void ServerRoom::SpiderHandler() {
    sfx().PlaySFX_RobotRattle();
    lookAt(kSpiderLines);
}

void ServerRoom::StacksHandler() {
    // Unlike the other look-ats, which have a dark and a lit row in kTaps, this one chooses its
    // line here.
    if (LightsOn) lookAt(kStacksLines);
    else say("Racks of computers stare back through the shadows.");
}

void ServerRoom::intoDuct() {
    // The bang is heard only if walk() returns true.
    if (walk(room::BathroomDuct, Walk::Black)) sfx().PlaySFX_DuctBangTwo();
}

void ServerRoom::toOffice() { walk(room::Office, Walk::Black); }
void ServerRoom::toComputer() { walk(room::ServerRoomComputer, Walk::Cross); }
void ServerRoom::toTable() { walk(room::ServerRoomTable, Walk::Cross); }
void ServerRoom::toSmallBox() { walk(room::ElectricBoxSmall, Walk::Cross); }
void ServerRoom::toLargeBox() { walk(room::ElectricBox, Walk::Cross); }

// ---- the lights-on sequence ------------------------------------------------------------------------

void ServerRoom::lightsFlicker() { sfx().PlaySFX_electricLight(); }

// The lit room bounces in over the dark one.
void ServerRoom::TurnLightsOn() {
    // The door can be opened in the dark, so the overlay has to match it; otherwise the door would
    // seem to jump when the lit pictures take over.
    turnonSprite->setAlpha(0);
    if (DoorIsOpen) show(*turnon_bg, std::string(kFaderOpen));
    tween(turnonSprite, FLICKER_SECONDS, Transitions::EASE_OUT_IN_BOUNCE)->fadeTo(1);
}

// Lit for good: the table as it stands at first, the cover where it fell.
void ServerRoom::TurnLightOnTotal() {
    // The computer and the table can be entered from this room only when it is lit, so their first
    // state is set here directly instead of being read from the records.
    sfx().PlaySFX_LightFlicker();
    sfx().PlaySFX_BigLight();
    Animating = false;
    LightsOn = true;
    pal_lid_on->setAlpha(1);
    if (spider_eyes_mc) spider_eyes_mc->setAlpha(0);
    // Position 2 alone stays hidden; the rest appear.
    for (int n = 0; n < TableArrangement::POSITIONS; ++n) pos[size_t(n)]->setAlpha(n == EMPTY_AT_FIRST ? 0 : 1);
    // The flags are still false from the dark build, so this shows the fallen cover.
    showVentCover();
    show(*bg, std::string(kBackgroundLit));
    show(*door, std::string(kDoorPicture.lit));
    show(*bigBox_lid, std::string(kBigBoxLidPicture.lit));
    // The fade is removed before the alpha is cleared, or its last step could bring the overlay
    // back over the room. The lit background, door and lid are already in place beneath it.
    animations().removeTweens(turnonSprite);
    turnonSprite->setAlpha(0);
    gameAfter(HUM_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadElectricHum(true, 0); });
}

// ---- the computer power-up -------------------------------------------------------------------------

void ServerRoom::bootUp() { sfx().PlaySFX_BootUp(); }

void ServerRoom::TurnPalOn() {
    sfx().PlaySFX_ComputerBeepsTwo();
    green_light->setAlpha(1);
    tween(pal_eye, EYE_FADE_SECONDS)->fadeTo(1);
}

void ServerRoom::TurnOnScreen() {
    // The fade should end at this very moment (2.0 s plus 1.0 s). Removing it and setting the
    // alpha leaves the eye fully lit whichever of the two comes first.
    animations().removeTweens(pal_eye);
    pal_eye->setAlpha(1);
    sfx().PlaySFX_SparksThree();
    pal_screen->setAlpha(1);
}

void ServerRoom::projectorOn() {
    shine_light->setAlpha(1);
    sfx().PlaySFX_ClickTiny();
    // End of the power-up: touches are let in again.
    Animating = false;
}

} // namespace vantrel
