/*
 * Runs a close-up in which three lids open and close and an opened barrel can fill a pot. The
 * flags come from stored records in build, and enter then uses them to move the hotspots of lids
 * left open. Touches reach the handlers through the tap table, and each lid handler ends in one
 * shared routine driven by a small descriptor. That routine keeps flag, pictures, hotspot and
 * record in step, so a lid must not be changed by setting its flag alone.
 */
#include "rooms/exterior/ExteriorRearDumpster.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorRearDumpster_01", "ExteriorRearDumpster/exteriorRearDumpster_bg.jpg"},
    {"exteriorRearDumpster_02", "ExteriorRearDumpster/ExteriorRearDumpster_Sprite_01.png"},
    {"exteriorRearDumpster_03", "ExteriorRearDumpster/ExteriorRearDumpster_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorRearDumpster, kFiles};

// The lid on the barrel covers the whole acid outline (y 144 to 210), while the removed lid's
// outline starts at y 302, so taking the lid off clears the acid for touches.
constexpr Point kBioLidOn[] = {{60, 186},  {81, 135},  {159, 116}, {241, 124},
                               {265, 171}, {241, 206}, {157, 223}, {75, 209}};
constexpr Point kBioLidOff[] = {{48, 371},  {98, 306},  {170, 302}, {233, 350},
                                {240, 410}, {196, 485}, {100, 487}, {72, 463}};
// Closed, the two dumpster lids lie across the garbage, which starts at y 148. Open, neither
// outline reaches below y 113, so the garbage is free to touch.
constexpr Point kLidLeftClosed[] = {{242, 236}, {321, 86}, {509, 97}, {471, 265}};
constexpr Point kLidLeftOpen[] = {{326, 0}, {515, 0}, {507, 110}, {323, 105}};
constexpr Point kLidRightClosed[] = {{476, 254}, {509, 94}, {675, 98}, {720, 124}, {745, 280}};
constexpr Point kLidRightOpen[] = {{518, 0}, {675, 0}, {685, 113}, {511, 108}};
constexpr Point kAcid[] = {{76, 185}, {83, 167}, {153, 144}, {227, 145}, {258, 166}, {239, 192}, {167, 210}, {86, 201}};
constexpr Point kGarbage[] = {{310, 231}, {331, 168}, {395, 160}, {491, 192}, {515, 178},
                              {640, 148}, {706, 192}, {697, 268}, {308, 237}};
constexpr Point kDumpster[] = {{250, 237}, {739, 286}, {721, 394}, {587, 467}, {350, 425}, {260, 330}};
constexpr Point kSign[] = {{396, 286}, {531, 298}, {526, 372}, {400, 357}};
constexpr Point kBarrel[] = {{86, 220}, {236, 211}, {238, 259}, {258, 351}, {226, 413}, {138, 410}, {108, 346}};
constexpr Point kDebris[] = {{0, 87}, {213, 110}, {95, 380}, {0, 392}};

constexpr LookLines kBarrelLines = {"hmmm... Corrosive biological waste...",
                                    "I probably want to be careful around this barrel.", "This doesn't seem safe at all."};
constexpr LookLines kDumpsterLines = {"A waste recepticale... also known as a 'dumpster'.",
                                      "A layer of grime covers the surface of the dumpster.",
                                      "paint chips and rust crack off the garbage bin."};
constexpr LookLines kGarbageLines = {"Looks like regular garbage...", "I'm not touching that if I don't have to.",
                                     "The smell is terrible."};
// The beaker held over the ooze.
constexpr LookLines kBeakerLines = {
    "The beaker doesn't have a handle... I could get some of the ooze on my hands.",
    "I need to find a container with a handle. I can't risk touch the waste matter.",
    "I don't want to the caustic ooze on my skin... I need a container with a handle grip."};

} // namespace

// The hotspot name must match the lid's entry in the tap table, and the two record values must
// match what build compares with. This lid stores "Off" for open, unlike the other two.
const ExteriorRearDumpster::Lid ExteriorRearDumpster::kBioLid = {
    &ExteriorRearDumpster::BioLidOpen, &ExteriorRearDumpster::bio_lid_on, &ExteriorRearDumpster::bio_lid_off,
    "bio_lid", kBioLidOn, kBioLidOff, "BioLid", "Off", "On"};
const ExteriorRearDumpster::Lid ExteriorRearDumpster::kLeftLid = {
    &ExteriorRearDumpster::LidLeftOpen, &ExteriorRearDumpster::left_lid_on, &ExteriorRearDumpster::left_lid_off,
    "lid_left", kLidLeftClosed, kLidLeftOpen, "LeftLid", "Open", "Closed"};
const ExteriorRearDumpster::Lid ExteriorRearDumpster::kRightLid = {
    &ExteriorRearDumpster::LidRightOpen, &ExteriorRearDumpster::right_lid_on, &ExteriorRearDumpster::right_lid_off,
    "lid_right", kLidRightClosed, kLidRightOpen, "RightLid", "Open", "Closed"};

// Order matters where outlines overlap: the lids come before the garbage, dumpster, barrel and
// acid they can cover, and the debris, which overlaps the barrel and the acid, comes last. Lids
// are listed with their closed corners, which enter corrects for open ones. The garbage has a
// conditional entry first and a plain line under the same name after it.
const ExteriorRearDumpster::Tap ExteriorRearDumpster::kTaps[] = {
    back(&ExteriorRearDumpster::onBack),
    spot("bio_lid", kBioLidOn, &ExteriorRearDumpster::BioLidHandler),
    spot("lid_right", kLidRightClosed, &ExteriorRearDumpster::LidRightHandler),
    spot("lid_left", kLidLeftClosed, &ExteriorRearDumpster::LidLeftHandler),
    look("dumpsterGarbage", kGarbage, kGarbageLines, &ExteriorRearDumpster::cardTaken),
    says("dumpsterGarbage", {}, "I should look around more before I start rummaging through the garbage."),
    says("sign", kSign, "\"Zoduridurudu Associated Waste Management\""),
    look("dumpster", kDumpster, kDumpsterLines),
    look("barrel", kBarrel, kBarrelLines),
    spot("acid", kAcid, &ExteriorRearDumpster::bioLidOff, &ExteriorRearDumpster::AcidHandler),
    says("depris", kDebris, "Broken cider blocks and various pieces of scrap."),
};

ExteriorRearDumpster::ExteriorRearDumpster(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorRearDumpster::build() {
    background();
    // This flag belongs to another room's record and is only read here; it decides which garbage
    // entry answers.
    GrateKeyCardPickedUp = recordOf(room::ExteriorGrate).is("Keys", "PickedUp");
    const RoomRecord saved = record();
    BioLidOpen = saved.is("BioLid", "Off");
    LidRightOpen = saved.is("RightLid", "Open");
    LidLeftOpen = saved.is("LeftLid", "Open");
    AcidPickedUp = saved.is("Acid", "PickedUp");
    bio_lid_on = picture("bio_on", 71, 130);
    bio_lid_off = picture("bio_off", 58, 311);
    left_lid_on = picture("lid_left_on", 248, 90);
    right_lid_on = picture("lid_right_on", 479, 95);
    left_lid_off = picture("lid_left_off", 323, 0);
    right_lid_off = picture("lid_right_off", 510, 0);
    // Runs last because showLid dereferences the pictures made above and reads the flags loaded
    // before them.
    for (const Lid* lid : {&kBioLid, &kLeftLid, &kRightLid}) showLid(*lid);
}

// Only open lids need reshaping, since the tap table already gives the closed corners. Without
// this, a lid left open would still take touches at its closed place and block what lies beneath.
void ExteriorRearDumpster::enter() {
    for (const Lid* lid : {&kBioLid, &kLeftLid, &kRightLid})
        if (this->*lid->open) hotspots().reshape(lid->hotspot, lid->openCorners);
    ambient().LoadCityHum(true, 999);
}

// Nothing has to be saved on the way out, as each toggle and the filling of the pot write their
// record at once.
void ExteriorRearDumpster::onBack() {
    leaveTo(room::ExteriorRear);
}

// Both pictures stay in place and exactly one is opaque. Neither the hotspot nor the record is
// touched, so build can call this to draw the stored state.
void ExteriorRearDumpster::showLid(const Lid& lid) {
    const bool open = this->*lid.open;
    (this->*lid.closedPicture)->setAlpha(open ? 0 : 1);
    (this->*lid.openPicture)->setAlpha(open ? 1 : 0);
}

void ExteriorRearDumpster::toggleLid(const Lid& lid) {
    bool& open = this->*lid.open;
    // The flag flips before anything else because the steps below read the new state. Touching the
    // closed barrel lid makes it true, shows bio_lid_off, moves the hotspot to kBioLidOff and
    // writes "Off"; the next touch reverses all of that and writes "On".
    open = !open;
    showLid(lid);
    hotspots().reshape(lid.hotspot, open ? lid.openCorners : lid.closedCorners);
    write(std::string(lid.key), std::string(open ? lid.openValue : lid.closedValue));
}

void ExteriorRearDumpster::BioLidHandler() {
    sfx().PlaySFX_Thump();
    toggleLid(kBioLid);
}

void ExteriorRearDumpster::LidLeftHandler() { toggleDumpsterLid(kLeftLid); }

void ExteriorRearDumpster::LidRightHandler() { toggleDumpsterLid(kRightLid); }

// The dumpster's lids creak open, and slam as they creak shut.
void ExteriorRearDumpster::toggleDumpsterLid(const Lid& lid) {
    // The flag still holds the state before the touch, so true means the lid is about to close.
    // The sounds must therefore be chosen before toggleLid flips it.
    if (this->*lid.open) {
        sfx().PlaySFX_BarrelKickDeep();
        sfx().PlaySFX_DoorMetalRustyClose();
    } else {
        sfx().PlaySFX_DoorMetalRustyOpen();
    }
    toggleLid(lid);
}

// Reached only while the barrel lid is off, through the condition in the tap table. The armed item
// picks the branch, and only the empty coffee pot changes the inventory or the record.
void ExteriorRearDumpster::AcidHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (inventory.isArmed(Item::CoffeePot)) {
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_Gurgles();
        sfx().PlaySFX_SplashTwo();
        // The new item is passed first and the one it replaces second.
        inventory.ChangeInventoryItem(Item::CoffeePotFull, Item::CoffeePot);
        AcidPickedUp = true;
        write("Acid", "PickedUp");
    } else if (inventory.isArmed(Item::Jar)) {
        lookAt(kBeakerLines);
    } else if (!inventory.armed()) {
        // With nothing armed, the flag merely selects the line. It is not tested in the coffee pot
        // branch, so an earlier filling does not block another.
        say(AcidPickedUp ? "I don't think I need any more of chemical and biological waste for now..."
                         : "The bin is full of steaming chemical and biological matter.");
    } else {
        say("Placing that item into the vat of biochemical waste will not accomplish anything...");
    }
}

} // namespace vantrel
