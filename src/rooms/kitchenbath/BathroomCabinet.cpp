/*
 * Runs the close-up of the medicine cabinet, where the door's state decides what can be seen and
 * touched. `build` restores door and items from the record, `enter` fits the door's hotspot to its
 * state, and the handlers keep flags, pictures and record in step. The record's keys and values
 * are shared with `Bathroom::build`, which draws its small cabinet from them.
 */
#include "rooms/kitchenbath/BathroomCabinet.h"

#include "engine/display/Image.h"
#include "rooms/kitchenbath/Bathroom.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"bathroomCabinet_01", "BathroomCabinet/bathroomCabinet_bg.jpg"},
    {"bathroomCabinet_02", "BathroomCabinet/BathroomCabinet_Sprite_01.png"},
    {"bathroomCabinet_03", "BathroomCabinet/BathroomCabinet_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BathroomCabinet, kFiles};

constexpr Point kDoorClosed[] = {{178, 33}, {605, 41}, {603, 457}, {179, 465}};
constexpr Point kDoorOpen[] = {{0, 0}, {183, 36}, {181, 467}, {0, 508}};
// Shares a strip with the upper shelf, for example (270, 200), so its row comes first.
constexpr Point kIodine[] = {{198, 78}, {221, 45}, {261, 53}, {283, 97}, {273, 250}, {198, 250}};
// Overlaps both lower shelves: (370, 400) is also in `kBoxes` and (440, 400) in `kBandages`. Its
// row stands above theirs.
constexpr Point kSample[] = {{351, 314}, {395, 295}, {460, 321}, {474, 466}, {406, 494}, {363, 463}};
constexpr Point kUpperShelf[] = {{266, 156}, {347, 152}, {370, 86}, {409, 88},
                                 {530, 112}, {575, 155}, {581, 253}, {258, 252}};
constexpr Point kBoxes[] = {{196, 362}, {356, 345}, {387, 364}, {385, 469}, {193, 472}};
constexpr Point kBandages[] = {{408, 429}, {430, 327}, {584, 337}, {581, 435}, {570, 466}, {415, 457}};

// "lid" has to match the row's name in `kTaps`, since the hotspot is reshaped by name.
constexpr Hinge kDoor{.key = "Lid",
                      .hotspot = "lid",
                      .openCorners = kDoorOpen,
                      .closedCorners = kDoorClosed,
                      .opens = &SoundFX::PlaySFX_BoxOpen,
                      .closes = &SoundFX::PlaySFX_BoxClose};

constexpr LookLines kUpperShelfLines = {"bottles, vitamins, medicines, sterilizing equipments",
                                        "There are many first aid supplies in cabinet.",
                                        "bottles, vitamins, medicines, sterilizing equipments"};

} // namespace

// The lid's row must stay above `stopIf`; below it, a closed door could never be opened.
const BathroomCabinet::Tap BathroomCabinet::kTaps[] = {
    back(&BathroomCabinet::onBack),
    spot("lid", kDoorClosed, &BathroomCabinet::LidHandler),
    // With the door closed nothing behind it answers.
    stopIf(&BathroomCabinet::doorClosed),
    spot("iodine", kIodine, &BathroomCabinet::IodineHandler),
    spot("sample", kSample, &BathroomCabinet::SampleHandler),
    look("box_01", kUpperShelf, kUpperShelfLines),
    says("box_02", kBoxes, "Boxes of various medicines."),
    says("box_03", kBandages, "Neat rolls of bandaging gausse."),
};

BathroomCabinet::BathroomCabinet(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BathroomCabinet::build() {
    background();
    const RoomRecord own = record();
    IodinePickedUp = own.is("Iodine", "PickedUp");
    SamplePickedUp = own.is("Sample", "PickedUp");
    LidOpen = own.is("Lid", "Open");
    // An item shows only with the door open and the item not yet taken. With the door open and the
    // iodine gone, the iodine gets 0 and the sample 1.
    iodine = picture("iodine", 212, 61, LidOpen && !IodinePickedUp ? 1 : 0);
    sample = picture("sample", 390, 307, LidOpen && !SamplePickedUp ? 1 : 0);
    lid_on = picture("lid_on", 180, 34, LidOpen ? 0 : 1);
    lid_off = picture("lid_off", 0, 0, LidOpen ? 1 : 0);
}

// The table makes "lid" with the closed polygon, so a door saved as open is reshaped here. The
// ambience reuses the bathroom's steps and delays.
void BathroomCabinet::enter() {
    if (LidOpen) hotspots().reshape(kDoor.hotspot, kDoor.openCorners);
    ambient().LoadDuctVibe(true, 999);
    gameAfter(Bathroom::DRIP_SECONDS, &Bathroom::dripStep);
    gameAfter(Bathroom::HUM_SECONDS, &Bathroom::humStep);
}

void BathroomCabinet::onBack() {
    leaveTo(room::Bathroom);
}

// `swing` goes first, as the four alphas are worked out from the new `LidOpen` by the same rules
// as in `build`.
void BathroomCabinet::LidHandler() {
    swing(LidOpen, kDoor);
    lid_on->setAlpha(LidOpen ? 0 : 1);
    lid_off->setAlpha(LidOpen ? 1 : 0);
    iodine->setAlpha(LidOpen && !IodinePickedUp ? 1 : 0);
    sample->setAlpha(LidOpen && !SamplePickedUp ? 1 : 0);
}

// The row has no guard, so after the iodine is taken a touch there still ends here, silently, and
// does not reach the shelf behind.
void BathroomCabinet::IodineHandler() {
    if (IodinePickedUp) return;
    IodinePickedUp = takeItem(Item::Iodine, *iodine, "Iodine");
}

void BathroomCabinet::SampleHandler() {
    if (SamplePickedUp) return;
    // The flag takes the result of `takeItem`: if that is false, the item stays available for
    // another touch. The item is `SampleTweezers`, but its record key is "Sample", the one both
    // rooms read.
    SamplePickedUp = takeItem(Item::SampleTweezers, *sample, "Sample");
}

} // namespace vantrel
