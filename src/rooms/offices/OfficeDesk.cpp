/*
 * Shows the desk cluster as a background with eight overlays, all derived from what other rooms
 * have saved. `build` runs the rows of `kPictures` through `RecordPicture` to get their alphas, so
 * a change made elsewhere appears when this room is built again. Touches are matched against
 * `kTaps` in order and lead to a walk, a sound with a line, or a line alone. No handler here
 * writes a record.
 */
#include "rooms/offices/OfficeDesk.h"

#include <iterator>
#include <string>

#include "engine/display/Image.h"
#include "rooms/offices/OfficeDraftsman.h"
#include "rooms/offices/RecordPicture.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeDesk_01", "OfficeDesk/officeDesk_bg.jpg"},
    {"officeDesk_02", "OfficeDesk/OfficeDesk_Sprite_01.png"},
    {"officeDesk_03", "OfficeDesk/OfficeDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeDesk, kFiles};

// The overlays in `OfficeDesk::Picture` order; the records are compared loosely.
constexpr RecordPicture kPictures[] = {
    RecordPicture::hiddenWhen("circuit_keys", {102, 302}, room::OfficeCircuit, {"Screwdriver", "PickedUp"}),
    RecordPicture::shownWhen("circuit_toolbox_lid", {0, 196}, room::OfficeCircuit, {"Lid", "Open"}),
    RecordPicture::shownWhen("circuit_fuse", {70, 250}, room::OfficeCircuit, {"Lid", "Open"},
                             {"Fuse", "PickedUp", false}),
    RecordPicture::hiddenWhen("circuit_spider", {234, 229}, room::OfficeCircuit, {"Controller", "Attached"},
                              {"Spider", "PickedUp"}),
    RecordPicture::shownWhen("circuit_controller", {259, 253}, room::OfficeCircuit, {"Controller", "Attached"},
                             {"Spider", "PickedUp", false}),
    RecordPicture::shownWhen("screen_prog", {57, 79}, room::OfficeProgrammer, {"ComputerOn", "Yes"}),
    RecordPicture::shownWhen("screen_draft", {577, 102}, OfficeDraftsman::ComputerRecord, {"ComputerOn", "Yes"}),
    RecordPicture::hiddenWhen("bath_door", {167, 0}, room::OfficeKitchen, {"Door", "Open"}),
};
// `build` stores row i in slot i of `pictures`, so the rows must follow the enum's order. The
// assert checks the number of rows, not their order.
static_assert(std::size(kPictures) == OfficeDesk::PictureCount);

constexpr Point kProgrammer[] = {{0, 0}, {127, 0}, {138, 121}, {0, 143}};
// Overlaps the chair's outline: (380, 400), for example, lies inside both, since the floor's upper
// edge runs at about y = 377 there. The order in `kTaps` settles which one answers.
constexpr Point kFloor[] = {{208, 494}, {233, 410}, {513, 347}, {711, 357}, {597, 506}, {256, 509}};
constexpr Point kChair[] = {{235, 402}, {261, 368}, {335, 289}, {450, 255},
                            {425, 439}, {366, 492}, {321, 502}, {281, 480}};
constexpr Point kDrawer[] = {{53, 387}, {174, 347}, {196, 491}, {163, 506}, {80, 504}};
constexpr Point kLight[] = {{141, 71}, {138, 49}, {152, 0}, {181, 0}, {219, 64}, {176, 87}};
constexpr Point kCircuitDesk[] = {{0, 155}, {176, 122}, {310, 135}, {379, 230}, {393, 255}, {78, 364}, {0, 337}};
constexpr Point kDraftsman[] = {{329, 51},  {548, 32},  {664, 39},  {797, 110}, {799, 336},
                                {628, 358}, {455, 252}, {373, 211}, {326, 145}};

constexpr LookLines kChairLines = {"A ergonomic chair.", "Looks like a comfortable chair.",
                                   "Maybe I'll have an oppertunity to sit down later."};

} // namespace

// In the order the touches are tested: the chair answers before the floor it overlaps.
const OfficeDesk::Tap OfficeDesk::kTaps[] = {
    back(&OfficeDesk::onBack),
    spot("circuitDesk", kCircuitDesk, &OfficeDesk::toCircuit),
    spot("draftsman", kDraftsman, &OfficeDesk::toDraftsman),
    spot("programmer", kProgrammer, &OfficeDesk::toProgrammer),
    spot("light", kLight, &OfficeDesk::LightHandler),
    look("chair", kChair, kChairLines),
    says("floor", kFloor, "The shadows of old coffee stains cover the carpeted floor."),
    spot("drawer", kDrawer, &OfficeDesk::DrawerHandler),
};

OfficeDesk::OfficeDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void OfficeDesk::build() {
    background();
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        // Taking the fuse row: with "Lid" at "Open" and the fuse not picked up, both tests hold
        // and the alpha is 1; once it is picked up the second test fails and the alpha is 0. A
        // record that does not exist holds nothing, which gives 0 for the `shownWhen` rows and 1
        // for the `hiddenWhen` rows, such as the keys and the bathroom door.
        const RecordPicture& row = kPictures[i];
        const bool held = row.holds(recordOf(row.record), RecordPicture::Compare::Loose);
        // Hidden pictures are created too, at alpha 0. Only the row's own texture and place are
        // used, which is enough as the table has no `swappedWhen` row.
        pictures[i] = picture(std::string(row.texture), row.at.x, row.at.y, row.alpha(held));
    }
}

void OfficeDesk::enter() { ambient().LoadDread(true, 999); }

void OfficeDesk::onBack() {
    leaveTo(room::Office);
}

// `Walk::Cross` asks for the cross-fade rather than the black-out; see
// `GamePlayHandler::leaveRoom`.
void OfficeDesk::toCircuit() { walk(room::OfficeCircuit, Walk::Cross); }

void OfficeDesk::toDraftsman() { walk(room::OfficeDraftsman, Walk::Cross); }

void OfficeDesk::toProgrammer() { walk(room::OfficeProgrammer, Walk::Cross); }

void OfficeDesk::LightHandler() {
    sfx().PlaySFX_SparksThree();
    say("The electric lamp glows steadily.");
}

// The drawers never open; the small key stays armed and carried (it opens the programmer's drawers).
void OfficeDesk::DrawerHandler() {
    sfx().PlaySFX_LockedDoor();
    // The switcher sets this pointer to null when play ends, so it is tested before use; without
    // an inventory the plain line is said.
    if (switcher().InventoryObj && switcher().InventoryObj->isArmed(Item::SmallKey))
        say("This key don't seem to unlock this set of drawers...");
    else
        say("The drawers are locked shut. I can't open them.");
}

} // namespace vantrel
