#include "rooms/genetics/GeneticsRoom.h"

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoom_01", "GeneticsRoom/geneticsRoom_bg.jpg"},
    {"geneticsRoom_02", "GeneticsRoom/GeneticsRoom_Sprite_01.png"},
    {"geneticsRoom_03", "GeneticsRoom/GeneticsRoom_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoom, kFiles};

// The pictures over the background, bottom to top, with the texture each is made with.
struct Picture {
    std::shared_ptr<Image> GeneticsRoom::*field;
    std::string_view texture;
    double x, y;
};
constexpr Picture kPictures[] = {
    {&GeneticsRoom::door, "exit_door", 638, 161},
    {&GeneticsRoom::box_door_open, "box_door_open", 287, 138},
    {&GeneticsRoom::box_hand, "box_hand", 396, 183},
    {&GeneticsRoom::box_door_closed, "box_door_closed", 352, 142},
    {&GeneticsRoom::table_cup, "table_cup", 491, 273},
    {&GeneticsRoom::table_door_open, "table_door_open", 457, 260},
    {&GeneticsRoom::table_door_closed, "table_door_closed", 479, 260},
    {&GeneticsRoom::table_slot, "table_slot", 609, 251},
    {&GeneticsRoom::table_stone, "table_stone", 473, 301},
    {&GeneticsRoom::table_tube, "table_tube", 427, 273},
    {&GeneticsRoom::micro_bottle_t, "micro_bottle_t_full", 226, 212},
    {&GeneticsRoom::micro_bottle_c, "micro_bottle_c_full", 217, 211},
    {&GeneticsRoom::micro_bottle_a, "micro_bottle_a_full", 210, 213},
    {&GeneticsRoom::micro_bottle_g, "micro_bottle_g_full", 195, 213},
    {&GeneticsRoom::micro_test_tube, "micro_test_tube_empty", 176, 209},
    {&GeneticsRoom::micro_dna, "micro_dna_full", 121, 220},
    {&GeneticsRoom::micro_hose, "micro_hose_on", 156, 215},
};

constexpr Point kMachine[] = {{86, 242}, {124, 140}, {216, 161}, {303, 243}, {281, 306}, {170, 320}, {99, 304}};
constexpr Point kDesk[] = {{411, 316}, {457, 208}, {542, 167}, {628, 227}, {632, 314}, {579, 391}, {463, 373}};
constexpr Point kDoor[] = {{634, 293}, {637, 158}, {738, 158}, {736, 328}, {652, 323}};
constexpr Point kBox[] = {{328, 119}, {475, 122}, {475, 190}, {426, 257}, {350, 255}, {331, 231}};
constexpr Point kCeiling[] = {{187, 0}, {614, 0}, {596, 132}, {299, 114}, {185, 72}};

// The hums of the building and the street that the wing's own replaces.
constexpr const char* kFadedHums[] = {"ShipGroansOne", "CityHum", "WindHowl", "Drone"};

double shownIf(bool shown) { return shown ? 1 : 0; }

} // namespace

// The box is tested before the ceiling, whose polygon overlaps the box's top edge.
const GeneticsRoom::Tap GeneticsRoom::kTaps[] = {
    back(&GeneticsRoom::onBack),
    spot("electron", kMachine, &GeneticsRoom::toMachine),
    spot("desk", kDesk, &GeneticsRoom::toDesk),
    spot("door", kDoor, &GeneticsRoom::DoorHandler),
    spot("box", kBox, &GeneticsRoom::toBox),
    says("ceiling", kCeiling, "Ventilation ducts cover the ceiling."),
};

GeneticsRoom::GeneticsRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GeneticsRoom::build() {
    background();
    for (const Picture& p : kPictures) this->*p.field = picture(std::string(p.texture), p.x, p.y);
    DoorOpen = record().is("Door", "Open");
    door->setAlpha(shownIf(!DoorOpen));
    showBox();
    showDesk();
    table_slot->setAlpha(shownIf(recordOf(room::SpinWheel).is("TemplateAttached", "Yes")));
    showMachine();
}

void GeneticsRoom::enter() {
    startMusic();
    for (const char* hum : kFadedHums)
        ambient().soundManager->tweenVolumeComplex(hum, 0, HUM_FADE_SECONDS, std::string("stop"));
    ambient().LoadSpaceHumPower(true, 999);
}

// Closed and empty until the box's record says otherwise; the closed door shows the hand through its
// window while the grown hand waits inside.
void GeneticsRoom::showBox() {
    const RoomRecord box = recordOf(room::GeneticsRoomBox);
    const bool handShown = box.is("HandGrown", "Yes") && !box.is("Hand", "PickedUp");
    const bool open = box.is("Door", "Open");
    box_hand->setAlpha(shownIf(handShown));
    if (handShown) show(*box_door_closed, "box_door_closed_hand");
    box_door_open->setAlpha(shownIf(open));
    box_door_closed->setAlpha(shownIf(!open));
}

void GeneticsRoom::showDesk() {
    const RoomRecord desk = recordOf(room::GeneticsRoomDesk);
    const bool lidOpen = desk.is("Lid", "Open");
    table_tube->setAlpha(shownIf(!desk.is("Tube", "PickedUp")));
    table_stone->setAlpha(shownIf(!desk.is("Stone", "PickedUp")));
    table_door_open->setAlpha(shownIf(lidOpen));
    table_door_closed->setAlpha(shownIf(!lidOpen));
    table_cup->setAlpha(shownIf(!desk.is("Cup", "PickedUp")));
}

// Without a record the machine stands with its empty test tube and the g and t bottles only. The g
// and t bottles have no empty picture: pulled, they go; a and c show while fitted, emptied once pulled.
void GeneticsRoom::showMachine() {
    const RoomRecord machine = recordOf(room::GeneticsRoomElectron);
    const auto yes = [&](const char* key) { return machine.is(key, "Yes"); };
    micro_hose->setAlpha(shownIf(yes("HoseAttached")));
    if (yes("TestTubeFilled")) show(*micro_test_tube, "micro_test_tube_full");
    micro_test_tube->setAlpha(shownIf(!yes("TestTubePickedUp")));
    micro_dna->setAlpha(shownIf(yes("DNAAttached")));
    if (yes("WheelTurned")) show(*micro_dna, "micro_dna_empty");
    micro_bottle_g->setAlpha(shownIf(!yes("lever_g")));
    if (yes("lever_a")) show(*micro_bottle_a, "micro_bottle_a_empty");
    micro_bottle_a->setAlpha(shownIf(yes("Bottle_a_Attached")));
    if (yes("lever_c")) show(*micro_bottle_c, "micro_bottle_c_empty");
    micro_bottle_c->setAlpha(shownIf(yes("Bottle_c_Attached")));
    micro_bottle_t->setAlpha(shownIf(!yes("lever_t")));
}

// The first visit in silence brings one track, the next such visit another, later visits none.
void GeneticsRoom::startMusic() {
    if (music().currentSong) return;
    const RoomRecord own = record();
    if (!own.is("FirstTime", "Yes")) {
        write("FirstTime", "Yes");
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadDarkDance(true, 3); });
    } else if (!own.is("SecondTime", "Yes")) {
        write("SecondTime", "Yes");
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadWierdScifi(true, 2); });
    }
}

void GeneticsRoom::onBack() {
    leaveTo(room::Lab, Walk::Black);
}

void GeneticsRoom::toMachine() { walk(room::GeneticsRoomElectron, Walk::Cross); }
void GeneticsRoom::toDesk() { walk(room::GeneticsRoomDesk, Walk::Cross); }
void GeneticsRoom::toBox() { walk(room::GeneticsRoomBox, Walk::Cross); }

// The first touch opens the door for good; from then on the doorway leads out.
void GeneticsRoom::DoorHandler() {
    if (DoorOpen) {
        walk(room::ExteriorFireEscapeUpper, Walk::Cross);
        return;
    }
    sfx().PlaySFX_HeavyMetalDoorOpen();
    DoorOpen = true;
    door->setAlpha(0);
    write("Door", "Open");
}

} // namespace vantrel
