/*
 * Restores the paper's two items from the room's record and handles their pickup. build() turns
 * each stored "PickedUp" into a flag and hides the matching picture with alpha 0; the tap handlers
 * return early on the same flags, so neither item can be taken twice. The two pickups differ: the
 * driver goes through takeItem(), while the clippings change an item already in the inventory.
 */
#include "rooms/officeback/BuildingOfficeTablePaper.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeTablePaper_01", "BuildingOfficeTablePaper/buildingOfficeTablePaper_bg.jpg"},
    {"buildingOfficeTablePaper_02", "BuildingOfficeTablePaper/BuildingOfficeTablePaper_Sprite_01.png"},
    {"buildingOfficeTablePaper_03", "BuildingOfficeTablePaper/BuildingOfficeTablePaper_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeTablePaper, kFiles};

constexpr Point kDriver[] = {{68, 218}, {146, 186}, {371, 235}, {363, 279}, {171, 246}, {86, 259}};
constexpr Point kFingerNails[] = {{558, 231}, {546, 202}, {593, 170}, {651, 200}, {656, 232}, {623, 254}};

constexpr LookLines kNailsLines = {
    "Ewww... finger-nail clippings...",
    "I should use some type of storage container if I'm going to those up..",
    "Ewww... it pays to be careful with other people's DNA.. I should put these into a container."};

} // namespace

const BuildingOfficeTablePaper::Tap BuildingOfficeTablePaper::kTaps[] = {
    back(&BuildingOfficeTablePaper::onBack),
    spot("finger_nails", kFingerNails, &BuildingOfficeTablePaper::NailsHandler),
    spot("driver", kDriver, &BuildingOfficeTablePaper::DriverHandler),
};

BuildingOfficeTablePaper::BuildingOfficeTablePaper(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficeTablePaper::build() {
    background();
    DriverPickedUp = record().is("Driver", "PickedUp");
    NailsPickedUp = record().is("Nails", "PickedUp");
    tiny_driver = picture("tiny_screwdriver", 73, 208, DriverPickedUp ? 0 : 1);
    finger_nails = picture("nails", 567, 198, NailsPickedUp ? 0 : 1);
}

void BuildingOfficeTablePaper::enter() {
    switcher().NoteBookObj->AddToNoteBookDouble("chemistry_page_00", "chemistry_page_01");
}

void BuildingOfficeTablePaper::onBack() {
    leaveTo(room::BuildingOfficeTable);
}

// Taken by any touch, whatever is armed.
void BuildingOfficeTablePaper::DriverHandler() {
    if (DriverPickedUp) return;
    // The flag takes takeItem()'s own result, so a take that reports false leaves the driver open
    // to another touch.
    DriverPickedUp = takeItem(Item::TinyDriver, *tiny_driver, "Driver");
}

// Only the sample tweezers pick the clippings up (and hold them from then on); bare hands get the
// look-at lines, any other item a refusal.
void BuildingOfficeTablePaper::NailsHandler() {
    if (NailsPickedUp) return;
    Inventory& inventory = *switcher().InventoryObj;
    // The exact item is tested first, then empty hands, so the last branch is reached only with
    // some other item armed.
    if (inventory.isArmed(Item::SampleTweezers)) {
        // Turns the tweezers into Item::SampleNails instead of adding an item. As takeItem() is
        // not used here, the flag, the picture and the record are each set by hand below; without
        // the write the clippings would be back on the next build().
        inventory.ChangeInventoryItem(Item::SampleNails, Item::SampleTweezers);
        NailsPickedUp = true;
        finger_nails->setAlpha(0);
        write("Nails", "PickedUp");
    } else if (!inventory.armed()) {
        lookAt(kNailsLines);
    } else {
        say("I can't use that item to pick up the nail clippings...");
    }
}

} // namespace vantrel
