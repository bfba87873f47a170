#include "rooms/genetics/GeneticsRoomBox.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/utils/MathUtil.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoomBox_01", "GeneticsRoomBox/geneticsRoomBox_bg.jpg"},
    {"geneticsRoomBox_02", "GeneticsRoomBox/GeneticsRoomBox_Sprite_01.png"},
    {"geneticsRoomBox_03", "GeneticsRoomBox/GeneticsRoomBox_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoomBox, kFiles};

constexpr Point kButton[] = {{675, 231}, {680, 183}, {723, 143}, {774, 145}, {797, 179}, {795, 229}, {762, 259}};
constexpr Point kBase[] = {{273, 370}, {493, 371}, {508, 428}, {247, 424}};
constexpr Point kLens[] = {{303, 154}, {331, 93}, {385, 76}, {441, 105}, {464, 152}, {461, 200}, {435, 238}, {336, 242}};
constexpr Point kHand[] = {{331, 202}, {371, 162}, {434, 161}, {460, 222}, {422, 305}, {413, 414}, {333, 412}};
constexpr Point kDoorClosed[] = {{59, 0}, {680, 0}, {635, 501}, {111, 494}};
// The door swung open, at the left edge.
constexpr Point kDoorOpen[] = {{0, 0}, {59, 0}, {111, 491}, {0, 512}};

constexpr Hinge kDoor{.key = "Door",
                      .hotspot = "door",
                      .openCorners = kDoorOpen,
                      .closedCorners = kDoorClosed,
                      .opens = &SoundFX::PlaySFX_MetalBoxOpen,
                      .closes = &SoundFX::PlaySFX_MetalBoxClose};

constexpr Point kHandBelow{324, 401};
constexpr double kHeadPivotX = 14.5;
constexpr double kTrayFadeInSeconds = 0.5;

// What lies on the tray: the picture it shows and what a look at it says. Iodine with the solution
// but no clippings reads as the iodine alone (the solution is not mentioned without clippings).
struct Tray {
    bool nails, iodine, goo;
    std::string_view texture;
    std::string_view line;
};
constexpr std::string_view kJellyLine = "A shallow tray sits in the machine. It is filled with a orange-pink semi-transparent jelly.";
constexpr std::string_view kIodineLine = "They jelly has absorbed the few drops of iodine. It is slowly diffusing through the solution.";
constexpr std::string_view kNailsLine = "The nail clippings sit on the sticky surface of the nutrient rich agar jelly.";
constexpr Tray kTray[] = {
    {false, false, false, "", kJellyLine},
    {false, true, false, "spot_iodine", kIodineLine},
    {false, false, true, "spot_iodine", kJellyLine},
    {false, true, true, "spot_iodine_goo", kIodineLine},
    {true, false, false, "spot_nails", kNailsLine},
    {true, true, false, "spot_nails_iodine", "The nail clippings sit in a few drops of iodine upon the surface of the nutrient jelly."},
    {true, false, true, "spot_nails_iodine", kNailsLine},
    {true, true, true, "spot_nails_iodine_goo",
     "I've placed the nail-clippings, several drops of iodine, and recombinant DNA onto the agar solution."},
};

const Tray& trayOf(bool nails, bool iodine, bool goo) {
    for (const Tray& row : kTray)
        if (row.nails == nails && row.iodine == iodine && row.goo == goo) return row;
    return kTray[0];
}

} // namespace

// Out, in, out (the hand grows here), back to rest.
const GeneticsRoomBox::Swing GeneticsRoomBox::kSwings[4] = {
    {-60, 60, 1},
    {-20, 20, 2},
    {-60, 60, 2},
    {-REST_DEGREES, REST_DEGREES, 1},
};

// The closed door covers everything but the button. Open, the door's strip at the left edge touches
// neither the housing nor the tray, and the housing never touches the tray, so after a solved housing
// only the hand below it can answer.
const GeneticsRoomBox::Tap GeneticsRoomBox::kTaps[] = {
    back(&GeneticsRoomBox::onBack),
    spot("button", kButton, &GeneticsRoomBox::ButtonHandler),
    spot("door", kDoorClosed, &GeneticsRoomBox::DoorHandler),
    stopIf(&GeneticsRoomBox::doorClosed),
    spot("lens", kLens, &GeneticsRoomBox::lensUnsolved, &GeneticsRoomBox::toLensPuzzle),
    spot("base", kBase, &GeneticsRoomBox::BaseHandler),
    spot("hand", kHand, &GeneticsRoomBox::handGrown, &GeneticsRoomBox::HandHandler),
};

GeneticsRoomBox::GeneticsRoomBox(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

std::string_view GeneticsRoomBox::trayTexture(bool nails, bool iodine, bool goo) {
    return trayOf(nails, iodine, goo).texture;
}

void GeneticsRoomBox::build() {
    background();
    const RoomRecord box = record();
    LensPuzzleSolved = recordOf(room::GeneticsRoomLensPuzzle).is("Solved", "Yes");
    DoorOpen = box.is("Door", "Open");
    NailsAttached = box.is("Nails", "Attached");
    IodineAttached = box.is("IodineAttached", "Yes");
    GooAttached = box.is("GooAttached", "Yes");
    HandGrown = box.is("HandGrown", "Yes");
    HandPickedUp = box.is("Hand", "PickedUp");

    center_lazer = picture("lazer", 374, 294, 0);
    red_glow = picture("chamber_glow", 354, 145, 0);
    lead_left_sprite = head("lead_left", 233, 243, -REST_DEGREES, lead_left);
    lead_right_sprite = head("lead_right", 527, 242, REST_DEGREES, lead_right);
    const Point handAt = HandGrown ? HAND_GROWN : kHandBelow;
    hand = picture("hand", handAt.x, handAt.y, HandGrown && !HandPickedUp ? 1 : 0);
    hood = picture("goo_hood", 246, 398);
    tray = picture("spot_nails", 332, 380);
    // Once the hand has grown the tray shows nothing, whatever lies on it.
    if (HandGrown) tray->setAlpha(0);
    else showTray();
    door = picture("door_on", 0, 0, DoorOpen ? 0 : 1);
}

void GeneticsRoomBox::enter() {
    hotspots().reshape(kDoor.hotspot, kDoor.corners(DoorOpen));
    // The first arrival after the lens puzzle (its own return here) fires by itself, once.
    if (record().exists() && LensPuzzleSolved && !record().is("FirstFire", "Yes")) {
        sfx().PlaySFX_CrystalWave();
        write("FirstFire", "Yes");
        startFiring(ARRIVAL_DELAY_SECONDS);
    }
}

// A laser head: a sprite turning about the top of its arm, holding the arm's picture.
std::shared_ptr<Sprite> GeneticsRoomBox::head(const std::string& texture, double x, double y, double degrees,
                                              std::shared_ptr<Image>& image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setTouchable(false);
    sprite->setX(x);
    sprite->setY(y);
    sprite->setPivotX(kHeadPivotX);
    sprite->setRotation(deg2rad(degrees));
    image = pictureIn(*sprite, texture, 0, 0);
    addChild(sprite);
    return sprite;
}

void GeneticsRoomBox::showTray() {
    const std::string_view texture = trayTexture(NailsAttached, IodineAttached, GooAttached);
    if (texture.empty()) {
        tray->setAlpha(0);
        return;
    }
    show(*tray, std::string(texture));
    tray->setAlpha(1);
}

void GeneticsRoomBox::onBack() {
    leaveTo(room::GeneticsRoom);
}

void GeneticsRoomBox::toLensPuzzle() { walk(room::GeneticsRoomLensPuzzle, Walk::Cross); }

void GeneticsRoomBox::DoorHandler() {
    swing(DoorOpen, kDoor);
    sfx().PlaySFX_ThumpTwo();
    door->setAlpha(DoorOpen ? 0 : 1);
}

void GeneticsRoomBox::HandHandler() {
    if (HandPickedUp) return;
    sfx().PlaySFX_SlimerTwo();
    HandPickedUp = takeItem(Item::Hand, *hand, "Hand");
}

void GeneticsRoomBox::ButtonHandler() {
    if (!LensPuzzleSolved) return;
    sfx().PlaySFX_MachineFour();
    startFiring(BUTTON_DELAY_SECONDS);
}

// The clippings are used up, the iodine stays in hand, the full tube gives half its solution and the
// half tube the rest (unless the tray has some already).
void GeneticsRoomBox::BaseHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::SampleNails)) {
        sfx().PlaySFX_ItemPlace();
        NailsAttached = true;
        showTray();
        write("Nails", "Attached");
        inventory.removeItemFromInventory(Item::SampleNails);
    } else if (inventory.isArmed(Item::Iodine)) {
        IodineAttached = true;
        showTray();
        write("IodineAttached", "Yes");
    } else if (inventory.isArmed(Item::TestTube)) {
        pourSolution(Item::TestTube);
    } else if (inventory.isArmed(Item::TestTubeHalf)) {
        if (GooAttached) say("Probably should save some of the recombinant DNA solution...");
        else pourSolution(Item::TestTubeHalf);
    } else {
        say(trayOf(NailsAttached, IodineAttached, GooAttached).line);
    }
}

void GeneticsRoomBox::pourSolution(Item tube) {
    GooAttached = true;
    showTray();
    write("GooAttached", "Yes");
    Inventory& inventory = *switcher().InventoryObj;
    if (tube == Item::TestTube) inventory.ChangeInventoryItem(Item::TestTubeHalf, Item::TestTube);
    else inventory.removeItemFromInventory(Item::TestTubeHalf);
}

// The lasers light up and the tray fades out while the heads wait; then they swing.
void GeneticsRoomBox::startFiring(double delay) {
    mFiring = true;
    Animating = true;
    red_glow->setAlpha(1);
    center_lazer->setAlpha(1);
    show(*lead_left, "lead_left_lazer");
    show(*lead_right, "lead_right_lazer");
    animations().removeTweens(tray);
    tween(tray, delay)->fadeTo(0);
    later(delay, [this] { RotateLazers(0); });
}

// Each swing turns both heads together; the left head's tween starts the next swing, the right
// head's ends the last.
void GeneticsRoomBox::RotateLazers(size_t step) {
    const Swing& swing = kSwings[step];
    auto left = tween(lead_left_sprite, swing.seconds);
    left->animate("rotation", deg2rad(swing.left));
    auto right = tween(lead_right_sprite, swing.seconds);
    right->animate("rotation", deg2rad(swing.right));
    const bool last = step + 1 == std::size(kSwings);
    if (last) right->setOnComplete([this] { LeadLazersComplete(); });
    else left->setOnComplete([this, step] { RotateLazers(step + 1); });
    if (step == 2 && NailsAttached && GooAttached && !HandGrown) MoveArm();
}

// The hand grows from under the tray and rises into the chamber.
void GeneticsRoomBox::MoveArm() {
    HandGrown = true;
    tray->setAlpha(0);
    sfx().PlaySFX_Ohm();
    sfx().PlaySFX_SlimerTwo();
    write("HandGrown", "Yes");
    hand->setAlpha(1);
    auto rise = tween(hand, RISE_SECONDS, Transitions::EASE_OUT);
    rise->moveTo(HAND_GROWN.x, HAND_GROWN.y);
    // The firing ends before the hand has risen; a firing started meanwhile keeps its guard.
    rise->setOnComplete([this] {
        if (!mFiring) Animating = false;
    });
    if (!music().currentSong)
        gameAfter(SONG_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadSoYoung(true, 2); });
}

void GeneticsRoomBox::LeadLazersComplete() {
    show(*lead_left, "lead_left");
    show(*lead_right, "lead_right");
    red_glow->setAlpha(0);
    center_lazer->setAlpha(0);
    sfx().PlaySFX_Machine();
    mFiring = false;
    Animating = false;
    // What lies on the tray shows again; a grown hand or an empty tray shows nothing there.
    if (HandGrown || trayEmpty()) {
        tray->setAlpha(0);
        return;
    }
    animations().removeTweens(tray);
    tween(tray, kTrayFadeInSeconds)->fadeTo(1);
}

} // namespace vantrel
