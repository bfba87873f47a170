#include "rooms/robotics/RoboticsBody.h"

#include <string>
#include <utility>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"roboticsBody_01", "RoboticsBody/roboticsBody_bg.jpg"},
    {"roboticsBody_02", "RoboticsBody/RoboticsBody_Sprite_01.png"},
    {"roboticsBody_03", "RoboticsBody/RoboticsBody_Sprite_01.xml"},
    {"roboticsBody_04", "RoboticsBody/RoboticsBody_Sprite_02.png"},
    {"roboticsBody_05", "RoboticsBody/RoboticsBody_Sprite_02.xml"},
    {"roboticsBody_06", "RoboticsBody/VerezDialogue_Sprite.png"},
    {"roboticsBody_07", "RoboticsBody/VerezDialogue_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::RoboticsBody, kFiles};

constexpr Point kController[] = {{553, 360}, {590, 263}, {655, 274}, {620, 386}};
constexpr Point kPelvis[] = {{356, 302}, {356, 265}, {408, 257}, {450, 288}, {453, 338}, {430, 358}, {379, 355}};
constexpr Point kFace[] = {{122, 265}, {233, 210}, {270, 266}, {288, 365}, {250, 392}, {154, 360}};
constexpr Point kEthernet[] = {{63, 39}, {118, 37}, {129, 118}, {75, 128}};
constexpr Point kHole[] = {{400, 122}, {422, 108}, {461, 107}, {486, 120}, {476, 172}, {436, 171}, {398, 173}};
constexpr Point kCube[] = {{93, 213}, {163, 171}, {193, 179}, {209, 202}, {180, 224}, {136, 241}};
constexpr Point kLidClosed[] = {{68, 229}, {81, 190}, {151, 158}, {198, 163}, {233, 190}, {218, 229}, {166, 263}, {90, 276}};
constexpr Point kLidOpen[] = {{45, 146},  {52, 118},  {122, 88}, {147, 95}, {145, 110},
                              {136, 123}, {151, 181}, {95, 206}, {85, 224}, {63, 189}};
constexpr Point kChestClosed[] = {{323, 191}, {338, 65},  {391, 35},  {493, 32},  {561, 66}, {555, 165},
                                  {527, 247}, {496, 252}, {435, 230}, {403, 230}, {348, 248}};
// The open rib cage's two halves: the left keeps the chest's hotspot, the right is its own.
constexpr Point kChestOpenLeft[] = {{223, 139}, {220, 103}, {275, 10},  {344, 3},  {356, 16},
                                    {333, 55},  {360, 136}, {325, 218}, {256, 189}};
constexpr Point kChestOpenRight[] = {{528, 99}, {568, 53}, {556, 5}, {563, 0}, {601, 0},
                                     {648, 33}, {656, 120}, {570, 224}, {526, 224}};
constexpr Point kHoleLidClosed[] = {{400, 110}, {421, 89}, {471, 89}, {490, 112}, {486, 143}, {472, 177}, {433, 170}, {400, 176}};
constexpr Point kHoleLidOpen[] = {{392, 48}, {425, 33}, {453, 35}, {478, 51}, {485, 80}, {480, 116}, {474, 120}, {445, 107}, {407, 114}};
// The dialogue's page and question.
constexpr Point kPage[] = {{128, 14}, {635, 12}, {783, 140}, {783, 263}, {319, 249}, {133, 97}, {131, 99}};
constexpr Point kQuestion[] = {{328, 250}, {696, 247}, {771, 345}, {683, 412}, {365, 405}};

constexpr Hinge kChest{.key = "Chest", .hotspot = "chest", .openCorners = kChestOpenLeft, .closedCorners = kChestClosed,
                       .opens = &SoundFX::PlaySFX_DrawerOpen, .closes = &SoundFX::PlaySFX_DrawerClose};
constexpr Hinge kHoleLid{.key = "ChestHole", .hotspot = "hole_lid", .openCorners = kHoleLidOpen,
                         .closedCorners = kHoleLidClosed, .opens = &SoundFX::PlaySFX_BoxOpen,
                         .closes = &SoundFX::PlaySFX_BoxClose};
constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpen, .closedCorners = kLidClosed,
                     .opens = &SoundFX::PlaySFX_DrawerOpen, .closes = &SoundFX::PlaySFX_DrawerClose};

constexpr LookLines kSocketLines = {"A square hollow gapes in the center of the cybernetic skull.",
                                    "There is what looks like a protuding ethernet port...",
                                    "Intricate and complex machines weave through the exposed interior..."};

// The pictures over the background, bottom to top (the two clips between the eyes and the cap).
constexpr Placed kControllerPicture{"controller", 582, 286};
constexpr Placed kChestOpenPicture{"chest_open", 209, 6};
constexpr Placed kHoleOpenPicture{"hole_open", 404, 45};
constexpr Placed kPowerSupplyPicture{"power_supply", 413, 116};
constexpr Placed kLidOpenPicture{"lid_open", 57, 100};
constexpr Placed kCubePicture{"cube", 124, 186};
constexpr std::string_view kCubeDamage = "cube_damage";
constexpr Placed kEyesPicture{"eyes_closed", 167, 257};
constexpr Placed kEyesClip{"eyes_blue", 167, 257};
constexpr Placed kMouthClip{"mouth_01", 228, 329};
constexpr Placed kCapPicture{"cap_on", 121, 200};
constexpr std::string_view kCapNaked = "cap_nake";
constexpr std::string_view kCapOff = "cap_off";
constexpr Placed kEthernetPicture{"ethernet", 18, 76};
constexpr std::string_view kEthernetLidOff = "ethernet_lid_off";
constexpr Placed kCordPicture{"cord", 340, 307};
constexpr Placed kBloodPicture{"blood", 170, 265};
constexpr Placed kSparks[RoboticsBody::SPARKS] = {{"sparks_00", 181, 167}, {"sparks_01", 72, 172},
                                                   {"sparks_02", 96, 256},  {"sparks_03", 91, 175},
                                                   {"sparks_04", 87, 160},  {"sparks_05", 203, 205}};
constexpr Placed kSmokePicture{"smoke", 77, 0};

// Both clips run at 2 frames a second; these frames follow each clip's first, half a second each.
constexpr double CLIP_FPS = 2;
constexpr ClipFrame kEyeFrames[] = {{"eyes_closed", 0.5}, {"eyes_blue", 0.5}, {"eyes_blue", 0.5}, {"eyes_blue", 0.5},
                                    {"eyes_blue", 0.5},   {"eyes_blue", 0.5}, {"eyes_blue", 0.5}, {"eyes_blue", 0.5}};
constexpr ClipFrame kMouthFrames[] = {{"mouth_02", 0.5}, {"mouth_01", 0.5}, {"mouth_02", 0.5}, {"mouth_01", 0.5},
                                      {"mouth_00", 0.5}, {"mouth_00", 0.5}, {"mouth_00", 0.5}, {"mouth_00", 0.5},
                                      {"mouth_01", 0.5}, {"mouth_00", 0.5}};

// The dialogue: a dimmed backdrop, the page at (139, 0), the question below it; the back button
// stays above it.
constexpr std::string_view kGreeting[] = {"hello_my_name"};
constexpr OverlaySpec kDialogue{
    .pages = kGreeting,
    .pageX = 139,
    .pageY = 0,
    .openKey = "Book",
    .openValue = "Open",
    .closedValue = "Closed",
    .nextHotspot = "OpenBook",
    .prevHotspot = "OpenBookQuestion",
    .nextCorners = kPage,
    .prevCorners = kQuestion,
    .backdrop = "book_bg",
};
constexpr Placed kQuestionPicture{"theres_a_door", 330, 246};
constexpr Placed kStaticPicture{"static", 306, 165};
// The page index after the outcome, waiting for the static.
constexpr int LAST_PAGE = 6;

constexpr double FADE_SECONDS = 0.5;
constexpr double PAGE_TURN_DELAY = 2;
constexpr double OPENING_TURN_DELAY = 2.5;
constexpr double SUCCESS_DELAY = 1;
constexpr double STATIC_DELAY = 3;
constexpr double STATIC_HOLD = 2.5;
constexpr double EYES_FADE_SECONDS = 2;
constexpr double SPARK_SECONDS = 1;
constexpr double SMOKE_SECONDS = 1;
constexpr double BLOOD_SECONDS = 3;
constexpr double HUM_FADE_SECONDS = 0.5;

} // namespace

// While the dialogue is up only it answers; its hit areas end the touch even when they do nothing.
// Otherwise the open chest first (its right half, the cavity lid, the cavity), then the head (the
// skull socket, the port: the port's touch goes on to the head lid under it), then the rest.
const RoboticsBody::Tap RoboticsBody::kTaps[] = {
    back(&RoboticsBody::closeDialogue, &RoboticsBody::bookOpen),
    spot("OpenBook", {}, &RoboticsBody::bookOpen, &RoboticsBody::PageTouched),
    spot("OpenBookQuestion", {}, &RoboticsBody::bookOpen, &RoboticsBody::QuestionTouched),
    spot("lid", kLidClosed, &RoboticsBody::bookOpen, &RoboticsBody::DialogueCableStep),
    stopIf(&RoboticsBody::bookOpen),
    spot("chest_two", kChestOpenRight, &RoboticsBody::chestIsOpen, &RoboticsBody::ChestHandler),
    spot("hole_lid", kHoleLidClosed, &RoboticsBody::chestIsOpen, &RoboticsBody::HoleLidHandler),
    spot("hole", kHole, &RoboticsBody::holeReachable, &RoboticsBody::HoleHandler),
    spot("cube", kCube, &RoboticsBody::lidIsOpen, &RoboticsBody::CubeTouched),
    spot("ethernet", kEthernet, &RoboticsBody::EthernetTouched),
    back(&RoboticsBody::onBack),
    spot("chest", kChestClosed, &RoboticsBody::ChestHandler),
    spot("lid", {}, &RoboticsBody::LidTouched),
    spot("controller", kController, &RoboticsBody::ControllerHandler),
    spot("pelvis", kPelvis, &RoboticsBody::PelvisHandler),
    spot("face", kFace, &RoboticsBody::FaceHandler),
};

// From the moment the complete android is switched on: no touch until the dialogue has opened.
const RoboticsBody::Cue RoboticsBody::kWakeUp[] = {
    {1.5, &RoboticsBody::TurnOffEyes},
    {3.0, &RoboticsBody::FadeInEyes},
    {5.0, &RoboticsBody::PlayEyeMouthMovie},
};

// From `FryVerez`: a spark a second, the eyes and the mouth flickering, then smoke and the blood
// mark; touches come back when the mark has faded in.
const RoboticsBody::Cue RoboticsBody::kBurnOut[] = {
    {1, &RoboticsBody::FryVerezOne},  {2, &RoboticsBody::FryVerezTwo},  {3, &RoboticsBody::FryVerezThree},
    {4, &RoboticsBody::FryVerezFour}, {5, &RoboticsBody::FryVerezFive}, {6, &RoboticsBody::FryVerezSix},
    {7, &RoboticsBody::FadeOutSmoke}, {9, &RoboticsBody::BurntOut},
};

RoboticsBody::RoboticsBody(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kDialogue) {}

// ---- the view ----------------------------------------------------------------------------------------

void RoboticsBody::build() {
    background();
    const RoomRecord own = record();
    VerezProgrammed = recordOf(room::RocketRoomComputer).is("WriteSuccess", "Yes");
    VerezActive = own.is("VerezActive", "Yes");
    VerezFried = own.is("VerezFried", "Yes");
    ControllerPickedUp = own.is("Controller", "PickedUp");
    PowerSupplyAttached = own.is("PowerSupply", "Attached");
    ChestHoleOpen = own.is("ChestHole", "Open");
    ChestOpen = own.is("Chest", "Open");
    CubeDamageAttached = own.is("CubeDamage", "Attached");
    CubeAttached = !CubeDamageAttached && own.is("Cube", "Attached");
    LidOpen = own.is("Lid", "Open");
    CordAttached = own.is("Cord", "Attached");
    EthernetAttached = own.is("Ethernet", "Attached");
    // A burnt-out android never reopens its dialogue.
    BookIsOpen = !VerezFried && own.is("Book", "Open");

    controller = picture(kControllerPicture, ControllerPickedUp ? 0 : 1);
    chest_open = picture(kChestOpenPicture, ChestOpen ? 1 : 0);
    hole_open = picture(kHoleOpenPicture, ChestHoleOpen ? 1 : 0);
    power_supply = picture(kPowerSupplyPicture, ChestHoleOpen && PowerSupplyAttached ? 1 : 0);
    lid_open = picture(kLidOpenPicture, LidOpen ? 1 : 0);
    cube = picture(kCubePicture, LidOpen && (CubeAttached || CubeDamageAttached) ? 1 : 0);
    if (CubeDamageAttached) show(*cube, std::string(kCubeDamage));
    eyes = picture(kEyesPicture, VerezActive || VerezFried || BookIsOpen ? 0 : 1);
    eyes_mc = clip(std::string(kEyesClip.texture), CLIP_FPS, kEyesClip.x, kEyesClip.y, 0);
    mouth_mc = clip(std::string(kMouthClip.texture), CLIP_FPS, kMouthClip.x, kMouthClip.y, 0);
    for (MovieClip* movie : {eyes_mc.get(), mouth_mc.get()}) {
        if (!movie) continue;
        movie->setLoop(true);
        movie->stop();
    }
    if (eyes_mc) insertFrames(*eyes_mc, 1, kEyeFrames);
    if (mouth_mc) insertFrames(*mouth_mc, 1, kMouthFrames);
    cap = picture(kCapPicture, LidOpen ? 1 : 0);
    if (LidOpen) show(*cap, std::string(kCapNaked));
    ethernet = picture(kEthernetPicture, EthernetAttached ? 1 : 0);
    if (LidOpen) show(*ethernet, std::string(kEthernetLidOff));
    cord = picture(kCordPicture, CordAttached ? 1 : 0);
    blood = picture(kBloodPicture, VerezFried ? 1 : 0);
    for (size_t i = 0; i < SPARKS; ++i) spark[i] = picture(kSparks[i], 0);
    smoke = picture(kSmokePicture, 0);

    // Awake: the blue eyes move (unseen once burnt out); with the dialogue up the mouth moves too.
    if (eyes_mc && VerezActive) {
        eyes_mc->setAlpha(VerezFried ? 0 : 1);
        eyes_mc->play();
    }
    if (BookIsOpen) {
        for (MovieClip* movie : {eyes_mc.get(), mouth_mc.get()}) {
            if (!movie) continue;
            movie->setAlpha(1);
            movie->play();
        }
    }
}

void RoboticsBody::enter() {
    hotspots().reshape(kChest.hotspot, kChest.corners(ChestOpen));
    hotspots().reshape(kHoleLid.hotspot, kHoleLid.corners(ChestHoleOpen));
    hotspots().reshape(kLid.hotspot, kLid.corners(LidOpen));

    const RoomRecord own = record();
    // A stored page that is not a whole number of the dialogue's range reads as the greeting.
    openBookcurrentPage = static_cast<int>(own.integer("CurrentPage", 0, 0, LAST_PAGE));
    if (BookIsOpen) OpenBook(false);
    // The close-up's music, once in a game, on the first arrival that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadSolo(true, 3); });
    if (VerezActive && !VerezFried) ambient().LoadElectricHum(true, 0);
}

void RoboticsBody::dispatch(const Touch& touch, const DisplayObject* target) {
    mTouch = {touch.globalX(), touch.globalY()};
    RoomOf::dispatch(touch, target);
}

bool RoboticsBody::cableArmed() const { return switcher().InventoryObj->isArmed(Item::Ethernet); }

// ---- the body ----------------------------------------------------------------------------------------

void RoboticsBody::onBack() {
    leaveTo(room::RoboticsDesk);
}

// The rib cage stays open while the cavity lid is.
void RoboticsBody::ChestHandler() {
    if (ChestOpen && ChestHoleOpen) {
        write("Chest", "Open");
        say("I must close the lid to the 'heart' cavity before the rib cage can be shut.");
        return;
    }
    swing(ChestOpen, kChest);
    chest_open->setAlpha(ChestOpen ? 1 : 0);
    if (ChestOpen) hotspots().reshape(kHoleLid.hotspot, kHoleLid.closedCorners);
}

void RoboticsBody::HoleLidHandler() {
    swing(ChestHoleOpen, kHoleLid);
    hole_open->setAlpha(ChestHoleOpen ? 1 : 0);
    power_supply->setAlpha(ChestHoleOpen && PowerSupplyAttached ? 1 : 0);
    tryWakeUp();
}

void RoboticsBody::HoleHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!PowerSupplyAttached) {
        if (!inventory.isArmed(Item::PowerSupply)) {
            say("There is a circular cavity in center of the chest.");
            return;
        }
        sfx().PlaySFX_TVBlip();
        sfx().PlaySFX_SparksThree();
        PowerSupplyAttached = true;
        power_supply->setAlpha(1);
        write("PowerSupply", "Attached");
        inventory.removeItemFromInventory(Item::PowerSupply);
        return;
    }
    if (VerezFried) say("The power-device has fused into place.... I can't remove it.");
    else if (VerezActive) say("I probably should leave the power-supply in place right now...");
    else if (takeItem(Item::PowerSupply, *power_supply, "PowerSupply", "Nope"))
        PowerSupplyAttached = false;
}

// Once in, the leg cable stays.
void RoboticsBody::PelvisHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (CordAttached) {
        say("I've used the cable from the leg to connect the head to the spinal column");
        return;
    }
    if (!inventory.isArmed(Item::Cord)) {
        say("There appears to be a socket at the base of the android's spinal column.");
        return;
    }
    sfx().PlaySFX_Thump();
    if (PowerSupplyAttached) sfx().PlaySFX_SparksThree();
    CordAttached = true;
    cord->setAlpha(1);
    write("Cord", "Attached");
    inventory.removeItemFromInventory(Item::Cord);
    tryWakeUp();
}

// The burnt-out head is fused shut.
void RoboticsBody::LidTouched() {
    if (VerezFried) say("The head casing has fused shut...");
    else LidHandler();
}

// The closed head takes the armed cable into its port; otherwise the lid opens and closes while
// the android sleeps.
void RoboticsBody::LidHandler() {
    if (!LidOpen && cableArmed()) {
        ethernetStep(false);
    } else if (!VerezActive) {
        swing(LidOpen, kLid);
        lid_open->setAlpha(LidOpen ? 1 : 0);
        cube->setAlpha(LidOpen && (CubeAttached || CubeDamageAttached) ? 1 : 0);
        show(*cap, std::string(LidOpen ? kCapNaked : kCapOff));
        cap->setAlpha(LidOpen ? 1 : 0);
        show(*ethernet, std::string(LidOpen ? kEthernetLidOff : kEthernetPicture.texture));
    }
    tryWakeUp();
}

void RoboticsBody::CubeTouched() {
    if (cableArmed()) {
        ethernetStep(true);
        onToTheLid();
    } else {
        CubeHandler();
    }
}

// The damaged cube fits the socket too, but never wakes the android.
void RoboticsBody::CubeHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (CubeAttached) {
        if (!VerezActive) CubeAttached = !takeItem(Item::Cube, *cube, "Cube");
        return;
    }
    if (CubeDamageAttached) {
        CubeDamageAttached = !takeItem(Item::CubeDamage, *cube, "CubeDamage");
        return;
    }
    if (inventory.isArmed(Item::Cube)) {
        sfx().PlaySFX_TVBlip();
        write("Cube", "Attached");
        CubeAttached = true;
        show(*cube, std::string(kCubePicture.texture));
        cube->setAlpha(1);
        inventory.removeItemFromInventory(Item::Cube);
        tryWakeUp();
    } else if (inventory.isArmed(Item::CubeDamage)) {
        sfx().PlaySFX_TVBlip();
        write("CubeDamage", "Attached");
        CubeDamageAttached = true;
        show(*cube, std::string(kCubeDamage));
        cube->setAlpha(1);
        inventory.removeItemFromInventory(Item::CubeDamage);
    } else {
        lookAt(kSocketLines);
    }
}

void RoboticsBody::EthernetTouched() {
    if (cableArmed()) ethernetStep(LidOpen);
    else say(EthernetAttached ? "I've placed the ethernet cable into the port." : "An ethernet port here.");
    onToTheLid();
}

void RoboticsBody::ethernetStep(bool lidOffTexture) {
    sfx().PlaySFX_ClickTiny();
    EthernetAttached = true;
    if (lidOffTexture) show(*ethernet, std::string(kEthernetLidOff));
    ethernet->setAlpha(1);
    write("Ethernet", "Attached");
    switcher().InventoryObj->removeItemFromInventory(Item::Ethernet);
}

// The port and the skull socket do not end the touch: of the rest of the body only the opened head
// lid reaches under them.
void RoboticsBody::onToTheLid() {
    if (hotspots().hit(kLid.hotspot, mTouch.x, mTouch.y)) LidTouched();
}

// The red fuse stays on the body while the inventory has no room for it.
void RoboticsBody::ControllerHandler() {
    if (!ControllerPickedUp) ControllerPickedUp = takeItem(Item::FuseRed, *controller, "Controller");
}

void RoboticsBody::FaceHandler() {
    if (!VerezActive) {
        say("The face mask has a blank, peaceful expression...");
    } else if (VerezFried) {
        say("I think VEREZ's circuits fried...");
    } else {
        BookIsOpen = true;
        if (mouth_mc) {
            mouth_mc->setAlpha(1);
            mouth_mc->play();
        }
        OpenBook(true);
    }
}

void RoboticsBody::tryWakeUp() {
    if (!VerezActive && !VerezFried) SolveHead();
}

// ---- the wake-up -------------------------------------------------------------------------------------

// Power in and its cavity shut, the leg cable in, the programmed working cube in the closed head.
void RoboticsBody::SolveHead() {
    if (LidOpen || !PowerSupplyAttached || ChestHoleOpen || !CordAttached || !CubeAttached || !VerezProgrammed)
        return;
    Animating = true;
    write({{"VerezActive", "Yes"}, {"Book", "Open"}});
    sfx().PlaySFX_SparksThree();
    sfx().PlaySFX_LightFlicker();
    ambient().LoadElectricHum(true, 0);
    VerezActive = true;
    BookIsOpen = true;
    if (eyes_mc) eyes_mc->setAlpha(0);
    runTimeline(kWakeUp);
}

void RoboticsBody::TurnOffEyes() { eyes->setAlpha(0); }

void RoboticsBody::FadeInEyes() {
    if (eyes_mc) fade(eyes_mc, 1, EYES_FADE_SECONDS);
}

void RoboticsBody::PlayEyeMouthMovie() {
    for (MovieClip* movie : {mouth_mc.get(), eyes_mc.get()}) {
        if (!movie) continue;
        movie->setAlpha(1);
        movie->play();
    }
    OpenBook(true);
}

// ---- the dialogue ------------------------------------------------------------------------------------

// Shows the dialogue at the page index, faded in or at once (a visit that finds it up), with the
// page's picture and voice; the index in force is kept as "CurrentPage".
void RoboticsBody::OpenBook(bool fade) {
    if (fade) book.open([this] { openingFadedIn(); });
    else book.restore();
    if (!book.isOpen()) return;
    openBookQuestion = pictureOf(assets(), std::string(kQuestionPicture.texture));
    openBookQuestion->setTouchable(false);
    openBookQuestion->setX(kQuestionPicture.x);
    openBookQuestion->setY(kQuestionPicture.y);
    openBookQuestion->setAlpha(0);
    book.layer()->addChild(openBookQuestion);
    openingPage();
    if (!fade) Animating = false;
    write("CurrentPage", openBookcurrentPage);
}

void RoboticsBody::openingPage() {
    switch (openBookcurrentPage) {
    case 0:
        sfx().PlaySFX_Verez_00();
        break;
    case 1:
        showPage("how_may_i");
        openBookQuestion->setAlpha(1);
        sfx().PlaySFX_Verez_01();
        break;
    case 2:
        if (!EthernetAttached) {
            showPage("please_connect_me");
            sfx().PlaySFX_Verez_02();
            break;
        }
        openBookcurrentPage = 3;
        showPage("i_will_try");
        sfx().PlaySFX_Verez_03();
        later(PAGE_TURN_DELAY, [this] { FadeOutBookPage(); });
        break;
    case 3:
        sfx().PlaySFX_Verez_04();
        showPage("now_attempting_to");
        write({{"VerezFried", "Yes"}, {"Book", "Closed"}});
        later(PAGE_TURN_DELAY, [this] { FadeOutBookPage(); });
        break;
    default:
        break;
    }
}

// The fade-in has ended (and the room is free again): an opening on the attempt goes on by itself.
void RoboticsBody::openingFadedIn() {
    if (openBookcurrentPage != 3) return;
    openBookcurrentPage = 4;
    Animating = true;
    later(OPENING_TURN_DELAY, [this] { FadeOutBookPage(); });
}

void RoboticsBody::showPage(std::string_view texture) {
    if (const auto& page = book.pagePicture()) show(*page, std::string(texture));
}

// The back button closes the dialogue; the close-up stays.
void RoboticsBody::closeDialogue() {
    sfx().PlaySFX_PageTurn();
    RemoveBook(false);
    BookIsOpen = false;
    write("Book", "Closed");
}

void RoboticsBody::PageTouched() {
    if (QuestionActive) return;
    if (openBookcurrentPage == 0) {
        openBookcurrentPage = 1;
        FadeOutBookPage();
    } else if (openBookcurrentPage == 1) {
        QuestionActive = true;
        FadeInQuestion();
    }
}

void RoboticsBody::QuestionTouched() {
    if (!QuestionActive) return;
    QuestionActive = false;
    QuestionHandler();
}

// The cable plugged into the head while VEREZ asks for it.
void RoboticsBody::DialogueCableStep() {
    if (openBookcurrentPage != 2 || !cableArmed()) return;
    sfx().PlaySFX_ClickTiny();
    write("Ethernet", "Attached");
    openBookcurrentPage = 3;
    EthernetAttached = true;
    ethernet->setAlpha(1);
    FadeOutBookPage();
    switcher().InventoryObj->removeItemFromInventory(Item::Ethernet);
}

// A page turn due after the dialogue has gone does nothing.
void RoboticsBody::FadeOutBookPage() {
    const auto page = book.pagePicture();
    if (!book.isOpen() || !page) return;
    Animating = true;
    fade(page, 0, FADE_SECONDS, "linear", [this] { FadeInBookPage(); });
}

void RoboticsBody::FadeInBookPage() {
    const auto page = book.pagePicture();
    if (!book.isOpen() || !page) return;
    switch (openBookcurrentPage) {
    case 0:
        sfx().PlaySFX_Verez_00();
        break;
    case 1:
        sfx().PlaySFX_Verez_01();
        showPage("how_may_i");
        break;
    case 2:
        if (EthernetAttached) {
            sfx().PlaySFX_Verez_03();
            showPage("i_will_try");
        } else {
            sfx().PlaySFX_Verez_02();
            showPage("please_connect_me");
        }
        break;
    case 3:
        sfx().PlaySFX_Verez_04();
        write({{"VerezFried", "Yes"}, {"Book", "Closed"}});
        showPage("now_attempting_to");
        break;
    case 4:
        sfx().PlaySFX_Verez_05();
        showPage("the_door_is");
        break;
    default:
        break;
    }
    fade(page, 1, FADE_SECONDS, "linear", [this] { pageFadedIn(); });
}

void RoboticsBody::pageFadedIn() {
    switch (openBookcurrentPage) {
    case 2:
        if (!EthernetAttached) break;
        openBookcurrentPage = 3;
        later(PAGE_TURN_DELAY, [this] { FadeOutBookPage(); });
        return;
    case 3:
        openBookcurrentPage = 4;
        later(PAGE_TURN_DELAY, [this] { FadeOutBookPage(); });
        return;
    case 4:
        openBookcurrentPage = LAST_PAGE;
        later(SUCCESS_DELAY, [this] { sfx().PlaySFX_SuccessLow(); });
        later(STATIC_DELAY, [this] { StaticHandler(); });
        break;
    default:
        break;
    }
    Animating = false;
}

void RoboticsBody::FadeInQuestion() {
    if (!openBookQuestion) return;
    Animating = true;
    fade(openBookQuestion, 1, FADE_SECONDS, "linear", [this] { Animating = false; });
}

void RoboticsBody::QuestionHandler() {
    if (!openBookQuestion) return;
    Animating = true;
    fade(openBookQuestion, 0, FADE_SECONDS, "linear", [this] {
        openBookcurrentPage = 2;
        FadeOutBookPage();
    });
}

// Fades the dialogue out and takes it away, hiding the mouth; the glowing eyes stay. Kept busy, the
// room takes no touch after it either (the burn-out runs on).
void RoboticsBody::RemoveBook(bool keepBusy) {
    book.close([this, keepBusy] {
        openBookQuestion.reset();
        if (mouth_mc) mouth_mc->setAlpha(0);
        if (keepBusy) Animating = true;
    });
}

// The end of the dialogue: static over the page, and the burn-out 3 s later. A dialogue the player
// has closed meanwhile is left alone; the android burns out all the same.
void RoboticsBody::StaticHandler() {
    sfx().PlaySFX_Verez_06();
    Animating = true;
    if (book.isOpen() && openBookQuestion) {
        show(*openBookQuestion, std::string(kStaticPicture.texture));
        openBookQuestion->setX(kStaticPicture.x);
        openBookQuestion->setY(kStaticPicture.y);
        openBookQuestion->readjustSize();
        fade(openBookQuestion, 1, FADE_SECONDS);
    }
    later(FADE_SECONDS + STATIC_HOLD, [this] { BeginBurnOut(); });
}

void RoboticsBody::BeginBurnOut() {
    if (!music().currentSong) music().LoadEzekiel(true, 1);
    BookIsOpen = false;
    FryVerez();
    runTimeline(kBurnOut);
    if (book.isOpen()) RemoveBook(true);
}

// ---- the burn-out ------------------------------------------------------------------------------------

void RoboticsBody::fade(const std::shared_ptr<DisplayObject>& target, double alpha, double seconds,
                        const std::string& transition, std::function<void()> then) {
    auto fader = tween(target, seconds, transition);
    fader->fadeTo(alpha);
    if (then) fader->setOnComplete(std::move(then));
}

void RoboticsBody::sparkStep(int in, int out) {
    if (in >= 0) fade(spark[static_cast<size_t>(in)], 1, SPARK_SECONDS, Transitions::EASE_IN_OUT_BOUNCE);
    if (out >= 0) fade(spark[static_cast<size_t>(out)], 0, SPARK_SECONDS, Transitions::EASE_IN_OUT_BOUNCE);
}

void RoboticsBody::showFace(double eyesAlpha, double mouthAlpha) {
    if (eyes_mc) eyes_mc->setAlpha(eyesAlpha);
    if (mouth_mc) mouth_mc->setAlpha(mouthAlpha);
}

// The android burns out for good: kept even when the dialogue never showed the attempt.
void RoboticsBody::FryVerez() {
    VerezFried = true;
    write({{"VerezFried", "Yes"}, {"Book", "Closed"}});
    Animating = true;
    for (MovieClip* movie : {eyes_mc.get(), mouth_mc.get()})
        if (movie) movie->play();
    sfx().PlaySFX_Electofy();
    sparkStep(0, -1);
}

void RoboticsBody::FryVerezOne() {
    if (eyes_mc) eyes_mc->setAlpha(0);
    sfx().PlaySFX_SparksThree();
    sparkStep(1, 0);
}

void RoboticsBody::FryVerezTwo() {
    if (eyes_mc) eyes_mc->setAlpha(1);
    sparkStep(2, 1);
}

void RoboticsBody::FryVerezThree() {
    sfx().PlaySFX_SparksThree();
    sparkStep(3, 2);
    showFace(0, 0);
}

void RoboticsBody::FryVerezFour() {
    showFace(1, 1);
    sfx().PlaySFX_Electofy();
    sparkStep(4, 3);
}

void RoboticsBody::FryVerezFive() {
    showFace(0, 1);
    sparkStep(5, 4);
}

void RoboticsBody::FryVerezSix() {
    showFace(0, 0);
    ambient().soundManager->tweenVolumeComplex("ElectricHum", 0, HUM_FADE_SECONDS, std::string("stop"));
    sparkStep(-1, 5);
    fade(smoke, 1, SMOKE_SECONDS, Transitions::EASE_IN);
    fade(blood, 1, BLOOD_SECONDS);
}

void RoboticsBody::FadeOutSmoke() { fade(smoke, 0, SMOKE_SECONDS, Transitions::EASE_IN); }

void RoboticsBody::BurntOut() { Animating = false; }

} // namespace vantrel
