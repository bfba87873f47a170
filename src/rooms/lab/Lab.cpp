/*
 * Draws the lab from the records its close-ups keep and sends touches on to them. build() creates
 * either the whole or the broken asteroid, never both, and enter() then starts the music, the
 * sounds and the per-frame hover, which works on whichever sprite build() made. The room writes
 * only its own record, so what changes in a close-up is seen here when build() reads the records
 * again. onLeave() drops the drone's pending request, while calls already handed to gameAfter() no
 * longer depend on the room.
 */
#include "rooms/lab/Lab.h"

#include <string>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/Platform.h"
#include "rooms/lab/Hover.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"lab_01", "Lab/lab_bg.jpg"},
    {"lab_02", "Lab/Printout_Sprite_01.png"},
    {"lab_03", "Lab/Printout_Sprite_01.xml"},
    {"lab_04", "Lab/Lab_Sprite_01.png"},
    {"lab_05", "Lab/Lab_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::Lab, kFiles};

constexpr Point kGenetics[] = {{720, 112}, {782, 110}, {782, 385}, {720, 385}};
constexpr Point kAsteroid[] = {{117, 195}, {116, 190}, {159, 87},  {282, 82}, {389, 101},
                               {404, 177}, {331, 306}, {229, 310}, {158, 268}};
constexpr Point kDesk[] = {{371, 309}, {385, 238}, {460, 154}, {508, 159},
                           {531, 195}, {548, 263}, {529, 320}, {378, 312}};
constexpr Point kDoor[] = {{550, 137}, {655, 143}, {646, 304}, {547, 300}};
constexpr Point kPrintout[] = {{80, 299},  {127, 283}, {165, 302}, {170, 337}, {151, 376}, {200, 410},
                               {312, 410}, {361, 435}, {308, 465}, {106, 439}, {92, 394},  {116, 320}};
constexpr Point kOpenLetter[] = {{115, 14}, {244, 0}, {546, 0}, {677, 476}, {160, 476}};

constexpr std::string_view kPrintoutLine = "The print out is long string of the letters g, a, c, and t.";

constexpr std::string_view kPrintoutPages[] = {"printout"};
constexpr OverlaySpec kPrintoutSpec{
    .pages = kPrintoutPages,
    .openKey = "Letter",
    .noteLeft = "dna",
    .nextHotspot = "openLetter",
    .nextCorners = kOpenLetter,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

// The room's pictures under the asteroid, bottom to top.
constexpr Placed kDoorStorage{"storage_door_locked", 546, 146};
constexpr std::string_view kDoorStorageMelted = "storage_door_unlocked";
constexpr Placed kDoorGenetics{"genetics_door", 729, 101};
constexpr Placed kLightStorage{"light_storage", 587, 140};
constexpr Placed kLightGenetics{"light_genetics", 746, 97};
constexpr Placed kDeskScreen{"desk_screen", 394, 248};
constexpr Placed kDeskSyringe{"desk_syringe", 499, 287};
constexpr Placed kDeskTube{"desk_tube", 477, 241};
constexpr std::string_view kDeskTubeBlue = "desk_blue";

// Inside the asteroid's sprite: the rock, the fitted pieces (each shown by its key in the ring
// puzzle's record) and the lit rock (once the rings are active, in place of the pieces).
constexpr Placed kRock{"asteriod_asteroid", 0, 0};
// The member pointer lets one loop in CreateAsteroidSprite() place a piece, look up its key and
// store its image in the right field, so a new piece needs a row in the table and a field in Lab,
// and no new code.
struct FittedPiece {
    Placed picture;
    std::string_view key;
    std::shared_ptr<Image> Lab::*image;
};
constexpr FittedPiece kFittedPieces[] = {
    {{"asteriod_pos_00", 56, 12}, "Piece00Attached", &Lab::asteroid_pos_00},
    {{"asteriod_pos_02", 32, 28}, "Piece02Attached", &Lab::asteroid_pos_02},
    {{"asteriod_pos_04", 65, 18}, "Piece04Attached", &Lab::asteroid_pos_04},
    {{"asteriod_pos_ball", 54, 34}, "PieceBallAttached", &Lab::asteroid_pos_ball},
};
constexpr Placed kRockLit{"asteroid_lit", 33, 11};

// The broken asteroid's pieces; each hovers about its y by its own multiple of the hover.
constexpr HoveringPiece<Lab> kBrokenPieces[] = {
    {{"asteroid_debris", 8, -7}, &Lab::broken_debris, -1},
    {{"asteroid_broken_00", 23, -10}, &Lab::broken_00, 1},
    {{"asteroid_broken_01", 0, -10}, &Lab::broken_01, -2},
    {{"asteroid_broken_02", -10, 42}, &Lab::broken_02, 3},
};
constexpr Placed kBrokenPearl{"asteroid_pearl", 38, 28};
// The whole asteroid moves as one, this far each way: about ASTEROID_Y = 137 it goes from 134 to
// 140.
constexpr double kWholeHover = 3;

} // namespace

// The entries above stopIf() belong to the open printout and the rest to the room, so their order
// must be kept: with the room's back() first, the back button would leave the lab instead of
// closing the page. "openLetter" has no corners here; kPrintoutSpec carries them under the same
// name.
const Lab::Tap Lab::kTaps[] = {
    // The printout, while it is open: the back button closes it and only the page answers.
    back(&Lab::CloseLetter, &Lab::LetterIsOpen),
    says("openLetter", {}, kPrintoutLine, &Lab::LetterIsOpen),
    stopIf(&Lab::LetterIsOpen),
    // The room.
    back(&Lab::onBack),
    spot("genetics", kGenetics, &Lab::GeneticsRoomHandler),
    spot("asteriord", kAsteroid, &Lab::toAsteroid),
    spot("desk", kDesk, &Lab::toDesk),
    spot("door", kDoor, &Lab::StorageDoorHandler),
    spot("printout", kPrintout, &Lab::OpenLetter),
};

Lab::Lab(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), printout(*this, kPrintoutSpec) {}

void Lab::build() {
    background();
    GeneticsOpen = record().is("GeneticsOpen", "Yes");

    // The storage door's state belongs to its close-up's record. "Melted" and "Door" are separate
    // keys, so the door can have lost its goo and still be shut, which is when the melted texture
    // matters.
    const RoomRecord door = recordOf(room::LabDoor);
    StorageOpen = door.is("Door", "Open");
    door_storage = picture(kDoorStorage, StorageOpen ? 0 : 1);
    if (door.is("Melted", "Yes")) show(*door_storage, std::string(kDoorStorageMelted));
    door_genetics = picture(kDoorGenetics, GeneticsOpen ? 0 : 1);
    door_storage_light = picture(kLightStorage, StorageOpen ? 1 : 0);
    door_genetics_light = picture(kLightGenetics, GeneticsOpen ? 1 : 0);

    // A missing desk record reads as one without keys: the syringe on the desk, nothing else.
    const RoomRecord desk = recordOf(room::LabDesk);
    desk_screen = picture(kDeskScreen, desk.is("ComputerOn", "Yes") ? 1 : 0);
    desk_syringe = picture(kDeskSyringe, desk.is("Syringe", "PickedUp") ? 0 : 1);
    const bool attached = desk.is("TubeAttached", "Yes");
    const bool full = desk.is("TubeFull", "Yes");
    const bool taken = desk.is("TubePickedUp", "Yes");
    // The tube shows from the moment it is attached until it is both full and taken. Attached but
    // not full gives the plain texture; attached, full and not taken gives the blue one set below;
    // attached, full and taken gives alpha 0. "TubePickedUp" alone does not hide it, as both keys
    // are needed.
    desk_tube = picture(kDeskTube, attached && !(full && taken) ? 1 : 0);
    if (attached && full && !taken) show(*desk_tube, std::string(kDeskTubeBlue));

    // Only one of the two sprites is made, and the other one's pointers stay null; hover() relies
    // on this to tell which pieces to move.
    if (recordOf(room::LabAsteriod).is("AsteroidBroken", "Yes")) CreateBrokenAsteroidSprite();
    else CreateAsteroidSprite();
}

void Lab::CreateAsteroidSprite() {
    asteroid_sprite = std::make_shared<Sprite>();
    // The sprite itself takes no touches; the "asteriord" entry in kTaps answers for the whole
    // area, whatever the hover does to the pictures.
    asteroid_sprite->setTouchable(false);
    asteroid_sprite->setPosition(ASTEROID_X, ASTEROID_Y);
    const RoomRecord puzzle = recordOf(room::LabAsteriodPuzzle);
    // Active rings override the piece keys: with "RingsActive" and "Piece00Attached" both "Yes",
    // the loop below gives asteroid_pos_00 alpha 0 and only asteroid_lit shows over the rock.
    const bool lit = puzzle.is("RingsActive", "Yes");
    asteroid = pictureIn(*asteroid_sprite, std::string(kRock.texture), kRock.x, kRock.y);
    for (const FittedPiece& piece : kFittedPieces)
        this->*piece.image = pictureIn(*asteroid_sprite, std::string(piece.picture.texture), piece.picture.x,
                                       piece.picture.y, !lit && puzzle.is(std::string(piece.key), "Yes") ? 1 : 0);
    asteroid_lit = pictureIn(*asteroid_sprite, std::string(kRockLit.texture), kRockLit.x, kRockLit.y, lit ? 1 : 0);
    addChild(asteroid_sprite);
}

// The pearl is never shown here: it lies in the close-up.
void Lab::CreateBrokenAsteroidSprite() {
    broken_asteroid_sprite = std::make_shared<Sprite>();
    broken_asteroid_sprite->setTouchable(false);
    broken_asteroid_sprite->setPosition(ASTEROID_X, ASTEROID_Y);
    for (const HoveringPiece<Lab>& piece : kBrokenPieces)
        this->*piece.image =
            pictureIn(*broken_asteroid_sprite, std::string(piece.picture.texture), piece.picture.x, piece.picture.y);
    // The image is still created, at alpha 0, but it is not in kBrokenPieces, so hover() leaves it
    // at rest.
    broken_pearl =
        pictureIn(*broken_asteroid_sprite, std::string(kBrokenPearl.texture), kBrokenPearl.x, kBrokenPearl.y, 0);
    addChild(broken_asteroid_sprite);
}

void Lab::enter() {
    // The room's music, once in a game, on the first arrival that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadCharmsSoft(true, 2); });
    printout.restore();
    onEachFrame([this] { hover(); });
    ambient().LoadDread(true, 999);
    // The callback is given the services and captures nothing of the room, so it can still run
    // after the player has left. The drone's inner call below is built the same way for the same
    // reason.
    gameAfter(HUM_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
    // The drone's request, unless the room is left first; once asked for, it comes even then.
    mDrone = later(DRONE_DELAY_SECONDS, [this] {
        // Cleared as soon as it fires, so that onLeave() does not try to remove a call that is
        // already done. Leaving at 0.8 s cancels the drone; leaving at 1.2 s does not, and it
        // loads at 1 + 0.5 = 1.5 s.
        mDrone.reset();
        gameAfter(DRONE_LOAD_SECONDS, [](Services& services) { services.AmbientObj->LoadDrone(true, 999); });
    });
}

void Lab::onLeave() {
    // Without this the pending call, which captures this, could fire after the room was left.
    // mDrone is null when the call has already run.
    if (mDrone) animations().remove(mDrone);
    mDrone.reset();
}

// The asteroid (or each broken piece) hovers about its place by the platform's clock.
void Lab::hover() {
    // One wave value serves the whole frame, so the pieces keep in step. Each y is worked out from
    // its resting place and not added to the last one, so no drift builds up. At c = 1 the whole
    // asteroid lies at 140, while broken_02 lies at 42 + 3 = 45 and the debris, with its multiple
    // of -1, at -7 - 1 = -8.
    const double c = hoverWave();
    if (asteroid_sprite) asteroid_sprite->setY(ASTEROID_Y + kWholeHover * c);
    for (const HoveringPiece<Lab>& piece : kBrokenPieces)
        if (auto& image = this->*piece.image) image->setY(piece.picture.y + piece.hover * c);
}

void Lab::onBack() {
    leaveTo(room::ThirdFloorHall);
}

void Lab::CloseLetter() {
    // The page's spoken line may still be on the read-out when the page closes, so it is hidden
    // along with it. The read-out can be null, hence the test.
    if (auto& readOut = switcher().ReadOutObj) readOut->HideReadOut();
    printout.close();
}

void Lab::OpenLetter() { printout.open(); }

// The first touch opens the door; the next walks through it.
void Lab::GeneticsRoomHandler() {
    // The return keeps the walk apart from the opening below, so the sound and the record write
    // happen once in a game: build() sets GeneticsOpen from that record on later visits.
    if (GeneticsOpen) {
        walk(room::GeneticsRoom, Walk::Black);
        return;
    }
    sfx().PlaySFX_StoneDrag();
    // build() has already run for this visit, so the pictures are changed by hand to the same
    // state it would draw from the record: door hidden, light shown.
    door_genetics->setAlpha(0);
    door_genetics_light->setAlpha(1);
    GeneticsOpen = true;
    write("GeneticsOpen", "Yes");
}

void Lab::StorageDoorHandler() {
    // StorageOpen is set only in build(), from the close-up's record; nothing in this room opens
    // the door.
    if (StorageOpen) walk(room::DeepLab, Walk::Black);
    else walk(room::LabDoor, Walk::Cross);
}

void Lab::toAsteroid() { walk(room::LabAsteriod, Walk::Cross); }
void Lab::toDesk() { walk(room::LabDesk, Walk::Cross); }

} // namespace vantrel
