/*
 * Runs the bathroom screen from flags that mirror its saved record. `build` reads the record into
 * the flags and draws from them, `enter` moves the hotspots of covers already off and starts the
 * ambience, and from then on the touch table sends each touch to a handler. The mirror and the
 * vent share one handler, `coverHandler`, told apart by a constant `Cover` that points at the
 * room's own flags and pictures. Flag, picture alphas, hotspot shape and record have to change
 * together, since the next visit is rebuilt from the record alone.
 */
#include "rooms/kitchenbath/Bathroom.h"

#include <string>
#include <string_view>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/kitchenbath/JarTap.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"bathroom_01", "Bathroom/bathroom_bg.jpg"},
    {"bathroom_02", "Bathroom/Bathroom_Sprite_01.png"},
    {"bathroom_03", "Bathroom/Bathroom_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::Bathroom, kFiles};

// Belongs to the close-up `Wall` below, not to the bathroom's own `kSpec`.
constexpr RoomFile kWallFiles[] = {{"bathroomWall_01", "BathroomWall/bathroomWall_bg.jpg"}};

// The vent on the wall is also the open duct once its cover is off; the mirror on the wall is also
// the bare wall once the mirror is down.
constexpr Point kVentOn[] = {{546, 16}, {641, 0}, {658, 0}, {651, 142}, {541, 149}};
// Overlaps the toilet: (500, 400) lies in both. The "vent" row stands above "toilet" in `kTaps`,
// so that touch puts the cover back instead of showing the toilet's line.
constexpr Point kVentOff[] = {{468, 346}, {580, 334}, {606, 437}, {590, 468}, {490, 487}};
constexpr Point kMirrorOn[] = {{211, 32}, {340, 42}, {346, 170}, {215, 170}};
// Overlaps the space under the sink, for example at (300, 350), so the "mirror" row has to stay
// above "underSink".
constexpr Point kMirrorOff[] = {{235, 310}, {356, 330}, {330, 474}, {215, 440}};
constexpr Point kCabinet[] = {{398, 49}, {500, 59}, {498, 151}, {391, 145}};
constexpr Point kBook[] = {{651, 257}, {717, 268}, {710, 369}, {653, 352}};
constexpr Point kFan[] = {{13, 79}, {137, 87}, {138, 178}, {15, 180}};
constexpr Point kToilet[] = {{411, 245}, {496, 238}, {497, 290}, {550, 311}, {555, 349},
                             {535, 442}, {433, 397}, {430, 326}, {401, 311}};
constexpr Point kTrash[] = {{51, 310}, {120, 282}, {188, 306}, {216, 437}, {184, 475}, {78, 472}};
constexpr Point kSink[] = {{218, 220}, {270, 193}, {349, 195}, {388, 236}, {380, 265}, {245, 278}};
constexpr Point kUnderSink[] = {{250, 288}, {344, 280}, {320, 387}, {285, 391}};
constexpr Point kUtensils[] = {{342, 304}, {393, 287}, {413, 417}, {343, 421}};
constexpr Point kFlower[] = {{423, 168}, {470, 167}, {457, 231}, {436, 232}};
constexpr Point kPaper[] = {{558, 320}, {540, 301}, {541, 277}, {568, 249}, {606, 261}, {600, 335}};
// Runs under other shapes: (185, 460) is also in `kTrash`. The floor's row comes after the trash,
// toilet, mirror and vent rows so that they win where they overlap.
constexpr Point kFloor[] = {{230, 432}, {572, 394}, {623, 421}, {601, 508}, {90, 508}};
constexpr Point kSign[] = {{141, 37}, {205, 42}, {205, 125}, {143, 123}};
constexpr Point kSoap[] = {{142, 136}, {206, 137}, {209, 204}, {181, 220}};
constexpr Point kPageBack[] = {{65, 15}, {287, 0}, {380, 7}, {385, 490}, {269, 493}, {50, 504}};
constexpr Point kPageNext[] = {{390, 5}, {667, 3}, {714, 384}, {395, 494}};

// In reading order: `nextPage` turns by 1 and `previousPage` by -1. The record keeps the page as a
// number from 0 to 4, so reordering these names changes what a saved number shows.
constexpr std::string_view kMagazinePages[] = {"madmag_page_00", "madmag_page_01", "madmag_page_02",
                                               "madmag_page_03", "madmag_page_04"};
constexpr OverlaySpec kMagazineSpec{
    .pages = kMagazinePages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .nextCorners = kPageNext,
    .prevCorners = kPageBack,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

constexpr LookLines kTrashLines = {"The trash bin is empty besides a few crumpled paper hand towels.",
                                   "There are a few used cumpled paper hand towels beside the trash bin.",
                                   "There's nothing of interest inside the trash bin."};
constexpr LookLines kFlowerLines = {"A small pink-purple flower in a delicate vase.",
                                    "The scent of the flower perfumes the air.",
                                    "A small pink-purple flower in a delicate vase."};
constexpr LookLines kUtensilLines = {"A plunger and toilet brush.", "I don't think I need to touch those.",
                                     "Always good to be prepared..."};

} // namespace

// A cover held by four screws. Locked, the screwdriver unlocks it (both keys saved, the cover taken
// off), the drill and anything else are refused; unlocked, it swings between the wall and its place
// off the wall as a hinge ("Open" off the wall).
struct Bathroom::Cover {
    // Record key that gets "Yes" when the screws come out; `build` reads the same key back.
    std::string_view unlockedKey;
    // Its `hotspot` must be the name of the cover's row in `kTaps`, because `reshape` finds the
    // polygon by that name.
    Hinge hinge;
    // Pointers to members, so that one constant `Cover` works on whichever `Bathroom` it is
    // applied to with `this->*`; the state itself stays in the room.
    bool Bathroom::*unlocked;
    bool Bathroom::*open;
    // The room's other cover, unlocked: with the satellite's housing off, the screwdriver is done.
    bool Bathroom::*otherUnlocked;
    // The two pictures have opposite alphas: one is 1 while the other is 0, chosen by the `open`
    // flag.
    std::shared_ptr<Image> Bathroom::*onWall;
    std::shared_ptr<Image> Bathroom::*offWall;
    // Both are started in the same touch, in this order, when the screwdriver succeeds.
    void (SoundFX::*unlockSounds[2])();
    // Played when neither the screwdriver nor the drill is armed, along with the next of `lines`.
    void (SoundFX::*refusedSound)();
    std::string_view drillLine;
    LookLines lines;
};

namespace {

// `otherUnlocked` names the vent's flag here and the mirror's flag in `kVent`; the crossing lets
// either cover find out whether it is the last one in this room.
const Bathroom::Cover kMirror{
    .unlockedKey = "MirrorUnlocked",
    .hinge = {.key = "Mirror",
              .hotspot = "mirror",
              .openCorners = kMirrorOff,
              .closedCorners = kMirrorOn,
              .opens = &SoundFX::PlaySFX_MetalBoxTwo_Open,
              .closes = &SoundFX::PlaySFX_MetalBoxTwo_Bunk},
    .unlocked = &Bathroom::MirrorUnlocked,
    .open = &Bathroom::MirrorOpen,
    .otherUnlocked = &Bathroom::VentUnlocked,
    .onWall = &Bathroom::mirror_on,
    .offWall = &Bathroom::mirror_off,
    .unlockSounds = {&SoundFX::PlaySFX_MetalBoxTwo_Open, &SoundFX::PlaySFX_MetalBoxOpen},
    .refusedSound = &SoundFX::PlaySFX_ThakThree,
    .drillLine = "The drill does nothing to remove the screws that hold the mirror up.",
    .lines = {"A handful of screws hold the mirror in place.",
              "I can't pull the mirror off the wall with my hands... I'll need to remove the screws.",
              "Four screws afix the mirror to the wall."},
};

const Bathroom::Cover kVent{
    .unlockedKey = "VentUnlocked",
    .hinge = {.key = "Vent",
              .hotspot = "vent",
              .openCorners = kVentOff,
              .closedCorners = kVentOn,
              .opens = &SoundFX::PlaySFX_MetalBoxOpen,
              .closes = &SoundFX::PlaySFX_MetalBoxClose},
    .unlocked = &Bathroom::VentUnlocked,
    .open = &Bathroom::VentOpen,
    .otherUnlocked = &Bathroom::MirrorUnlocked,
    .onWall = &Bathroom::vent_on,
    .offWall = &Bathroom::vent_off,
    .unlockSounds = {&SoundFX::PlaySFX_MetalBoxOpen, &SoundFX::PlaySFX_SuccessLow},
    .refusedSound = &SoundFX::PlaySFX_LockedDoorTwo,
    .drillLine = "The drill barely makes a dent in the hard steel of vent.",
    .lines = {"The vent cover is screwed into place.",
              "I can't pull the vent cover with my hands... I'll need to remove the screws.",
              "The dusty vent cover is screwed tightly in place"},
};

} // namespace

const SinglePictureCloseUp::Member Bathroom::Wall{
    .spec = {room::BathroomWall, kWallFiles}, .page = "astry", .rightPage = {}, .backTo = room::Bathroom};

// Row order decides between shapes that coincide. A touch at (600, 80) with the vent cover on
// fails the guard of "duct" and reaches "vent", which handles the cover. With the cover off,
// "duct" takes the same touch and leads into the duct, while the "vent" hotspot has moved to
// `kVentOff`, where a touch puts the cover back. The mirror and "wall" work the same way.
const Bathroom::Tap Bathroom::kTaps[] = {
    // The magazine, while it is open: the back button closes it, its two halves turn the pages.
    back(&Bathroom::closeBook, &Bathroom::BookIsOpen),
    spot("openBookNext", {}, &Bathroom::BookIsOpen, &Bathroom::nextPage),
    spot("openBookBack", {}, &Bathroom::BookIsOpen, &Bathroom::previousPage),
    stopIf(&Bathroom::BookIsOpen),
    // The open duct and the bare wall come before the back button and the covers.
    spot("duct", kVentOn, &Bathroom::ductOpen, &Bathroom::toDuct),
    spot("wall", kMirrorOn, &Bathroom::wallBare, &Bathroom::toWall),
    back(&Bathroom::onBack),
    spot("mirror", kMirrorOn, &Bathroom::MirrorHandler),
    spot("cab_int", kCabinet, &Bathroom::toCabinet),
    spot("vent", kVentOn, &Bathroom::VentHandler),
    spot("book", kBook, &Bathroom::openBook),
    says("toilet", kToilet, "I'm fine right now, thank you."),
    look("trashcan", kTrash, kTrashLines),
    spot("fan", kFan, &Bathroom::FanHandler),
    spot("sink", kSink, &Bathroom::onSink),
    says("underSink", kUnderSink, "Water pipes connected to the sink."),
    look("utensils", kUtensils, kUtensilLines),
    look("flower", kFlower, kFlowerLines),
    says("tp", kPaper, "Out of toilet paper... What is going on around here?"),
    says("floor", kFloor, "The floor is wet and slippery."),
    says("sign", kSign, "'Wash hands before returning to work...,' good advice."),
    says("soap", kSoap, "A soap dispenser"),
};

Bathroom::Bathroom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kMagazineSpec) {}

// Static and given only `Services`, so the cabinet close-up can schedule it as well. It starts the
// drip and brings down the vibration that `enter` began: with a `globalVol` of 0.8 the target is
// 0.4.
void Bathroom::dripStep(Services& services) {
    Ambient& ambient = *services.AmbientObj;
    ambient.LoadBathroomDrip(true, 999);
    ambient.soundManager->tweenVolume("DuctVibe", ambient.globalVol * 0.5, 1);
}

// Unlike `dripStep`, it lowers the very loop it has just started.
void Bathroom::humStep(Services& services) {
    Ambient& ambient = *services.AmbientObj;
    ambient.LoadBuildingHum(true, 999);
    ambient.soundManager->tweenVolume("BuildingHum", ambient.globalVol * 0.5, 1);
}

// Sets the flags before any picture is made, because the alphas are computed from them. The
// cabinet's contents and door come from the cabinet's own record, which this room only reads.
void Bathroom::build() {
    background();
    const RoomRecord own = record();
    VentUnlocked = own.is("VentUnlocked", "Yes");
    VentOpen = own.is("Vent", "Open");
    MirrorUnlocked = own.is("MirrorUnlocked", "Yes");
    MirrorOpen = own.is("Mirror", "Open");
    const RoomRecord cabinet = recordOf(room::BathroomCabinet);
    const bool cabinetOpen = cabinet.is("Lid", "Open");
    cab_iodine = picture("cab_iodine", 423, 60, cabinet.is("Iodine", "PickedUp") ? 0 : 1);
    cab_sample = picture("cab_sample", 452, 119, cabinet.is("Sample", "PickedUp") ? 0 : 1);
    // Added after the iodine and the sample so that the closed door lies over them; their alphas
    // depend on being picked up, not on the door.
    cab_on = picture("cab_on", 423, 56, cabinetOpen ? 0 : 1);
    cab_off = picture("cab_off", 350, 42, cabinetOpen ? 1 : 0);
    vent_on = picture("vent_on", 545, 5, VentOpen ? 0 : 1);
    vent_off = picture("vent_off", 430, 336, VentOpen ? 1 : 0);
    mirror_on = picture("mirror_on", 209, 35, MirrorOpen ? 0 : 1);
    mirror_off = picture("mirror_off", 215, 316, MirrorOpen ? 1 : 0);
    waterFlow = picture("sink_waterflow", 295, 216, 0);
    // Comes last, once all the room's pictures have been added.
    book.restore();
}

// The table creates "vent" and "mirror" with their on-the-wall polygons. A cover saved as open
// needs its hotspot moved here, or a touch on the cover standing off the wall would miss it and it
// could not be put back.
void Bathroom::enter() {
    if (VentOpen) hotspots().reshape(kVent.hinge.hotspot, kVent.hinge.openCorners);
    if (MirrorOpen) hotspots().reshape(kMirror.hinge.hotspot, kMirror.hinge.openCorners);
    SoundManager& loops = *ambient().soundManager;
    // Fades out loops that may still be playing from elsewhere before the room's own ambience
    // builds up in three steps: the vibration now, the drip at 0.5 s, the hum at 1 s.
    for (const char* id : {"WindHowl", "MotorFan", "Dread"}) loops.tweenVolumeComplex(id, 0, 0.5, std::string("stop"));
    ambient().LoadDuctVibe(true, 999);
    gameAfter(DRIP_SECONDS, &Bathroom::dripStep);
    gameAfter(HUM_SECONDS, &Bathroom::humStep);
}

void Bathroom::toDuct() {
    // The bang sounds only if `walk` reports that the move was accepted.
    if (walk(room::BathroomDuct, Walk::Black)) sfx().PlaySFX_DuctBangOne();
}

void Bathroom::toWall() { walk(room::BathroomWall, Walk::Cross); }

void Bathroom::onBack() {
    leaveTo(room::OfficeKitchen, Walk::Black);
}

void Bathroom::toCabinet() { walk(room::BathroomCabinet, Walk::Cross); }

void Bathroom::MirrorHandler() { coverHandler(kMirror); }
void Bathroom::VentHandler() { coverHandler(kVent); }

// The locked part runs until the screwdriver succeeds once; after that each touch only swings the
// cover. The check for the third cover therefore happens only in the touch that unlocks one. Say
// the mirror is off, then the satellite's housing, then the vent: `otherUnlocked` is
// `MirrorUnlocked`, already true, and "CoverRemoved" is "Yes", so the screwdriver goes.
void Bathroom::coverHandler(const Cover& cover) {
    // A reference, so setting `open` below changes the room's flag, which the guards `ductOpen`
    // and `wallBare` read.
    bool& open = this->*cover.open;
    if (this->*cover.unlocked) {
        // Must come before the alphas, which follow the flag's new value.
        swing(open, cover.hinge);
        (this->*cover.onWall)->setAlpha(open ? 0 : 1);
        (this->*cover.offWall)->setAlpha(open ? 1 : 0);
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::Screwdriver)) {
        this->*cover.unlocked = true;
        open = true;
        (this->*cover.onWall)->setAlpha(0);
        (this->*cover.offWall)->setAlpha(1);
        hotspots().reshape(cover.hinge.hotspot, cover.hinge.openCorners);
        // Saves exactly the values `build` compares with, "Yes" and "Open"; any other spelling
        // would bring the cover back locked or on the wall.
        write({{std::string(cover.unlockedKey), "Yes"}, {std::string(cover.hinge.key), "Open"}});
        for (auto sound : cover.unlockSounds) (sfx().*sound)();
        // The screwdriver's third cover: the other one here and the satellite's housing are off.
        if (this->*cover.otherUnlocked && recordOf(room::RocketRoomSat).is("CoverRemoved", "Yes"))
            inventory.removeItemFromInventory(Item::Screwdriver);
    } else if (inventory.isArmed(Item::Drill)) {
        // Repeated touches show the line again but do not stack the drill's sound.
        if (!sfx().soundManager->soundIsPlaying("DrillSlow")) sfx().PlaySFX_DrillSlow();
        say(cover.drillLine);
    } else {
        (sfx().*cover.refusedSound)();
        lookAt(cover.lines);
    }
}

// While the fan's sound plays, a touch does nothing, so line and sound come as a pair.
void Bathroom::FanHandler() {
    if (sfx().soundManager->soundIsPlaying("BathroomFan")) return;
    say("Hot air blows out of the fan.");
    sfx().PlaySFX_BathroomFan();
}

// "Water" is saved only when an armed jar was filled; the tap runs either way.
void Bathroom::onSink() {
    if (fillArmedJar(*switcher().InventoryObj)) write("Water", "PickedUp");
    SinkHandler();
}

// At 0 s both flags are set, at 1 s `SinkAnimating` clears as the fade-out begins, and at 2 s
// `Animating` clears.
void Bathroom::SinkHandler() {
    if (SinkAnimating) return;
    // The water runs 1 s in and 1 s out; the room waits meanwhile.
    SinkAnimating = true;
    Animating = true;
    sfx().PlaySFX_WaterFlow();
    auto in = tween(waterFlow, WATER_FADE_SECONDS, Transitions::EASE_OUT);
    in->fadeTo(1);
    // The fade-out is created only when the fade-in completes, so the two tweens never pull on the
    // picture's alpha at once.
    in->setOnComplete([this] {
        SinkAnimating = false;
        auto out = tween(waterFlow, WATER_FADE_SECONDS, Transitions::EASE_IN);
        out->fadeTo(0);
        out->setOnComplete([this] { Animating = false; });
    });
}

} // namespace vantrel
