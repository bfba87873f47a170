/*
 * Runs the storm drain, where GrateOpen governs both the pictures and what can be reached by
 * touch. GrateHandler() flips it, stores it, redraws through showGrate() and swaps the grate's
 * outline. The touch table cuts off its lower rows while the grate is shut, so the card and the
 * grime answer only with the grate lifted.
 */
#include "rooms/exterior/ExteriorGrate.h"

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorGrate_01", "ExteriorGrate/exteriorGrate_bg.jpg"},
    {"exteriorGrate_02", "ExteriorGrate/ExteriorGrate_Sprite_01.png"},
    {"exteriorGrate_03", "ExteriorGrate/ExteriorGrate_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorGrate, kFiles};

// Lifting the grate moves its outline off the drain. The point (380, 270) lies in kGrateClosed, so
// it lifts a shut grate; it is outside kGrateOpen but inside kKeys, so the next touch there takes
// the card.
constexpr Point kGrateClosed[] = {{135, 127}, {528, 32}, {698, 305}, {197, 461}};
constexpr Point kGrateOpen[] = {{11, 42}, {125, 0}, {420, 0}, {510, 96}, {127, 283}};
constexpr Point kKeys[] = {{305, 309}, {343, 224}, {388, 220}, {455, 296}, {445, 312}, {331, 342}};
constexpr Point kGrime[] = {{193, 256}, {350, 179}, {495, 140}, {584, 316}, {231, 427}};
constexpr Point kLeaves[] = {{478, 417}, {494, 366}, {608, 331}, {661, 358}, {650, 408}, {553, 484}};
constexpr Point kLeaf[] = {{27, 256}, {55, 186}, {125, 183}, {150, 226}, {134, 281}, {71, 293}};
constexpr Point kConcrete00[] = {{0, 0}, {664, 0}, {800, 139}, {800, 307}, {700, 304}, {536, 35}, {498, 26}, {0, 137}};
constexpr Point kConcrete01[] = {{0, 303}, {150, 282}, {187, 485}, {702, 314}, {747, 376}, {582, 508}, {90, 508}, {0, 392}};

constexpr LookLines kConcreteLines = {
    "The ground is slightly damp.", "The asphalt is cracked and broken.",
    "Pebbles, dust and bits of debris are scattered randomly about the ground."};
constexpr LookLines kLeavesLines = {"leaves wait to be swept into the gutter.",
                                    "Though fallen, the leaves still have a rich color.",
                                    "leaves wait to be swept into the gutter."};
constexpr LookLines kGrimeLines = {"Decompossing leaves, bits of gravel and murkey water sit in the drain.",
                                   "The floor of the drain is covered in murky dirt..", "It must have rained only recently..."};

} // namespace

// The stopIf row divides the table: what stands below it is out of reach while the grate is
// closed. Past it, the first "keys" row serves while the card is there, and the second gives the
// card's place the grime remarks afterwards.
const ExteriorGrate::Tap ExteriorGrate::kTaps[] = {
    back(&ExteriorGrate::onBack),
    spot("grate", kGrateClosed, &ExteriorGrate::GrateHandler),
    look("leaves", kLeaves, kLeavesLines),
    look("leaf", kLeaf, kLeavesLines),
    look("concrete_00", kConcrete00, kConcreteLines),
    look("concrete_01", kConcrete01, kConcreteLines),
    stopIf(&ExteriorGrate::grateClosed),
    spot("keys", kKeys, &ExteriorGrate::cardThere, &ExteriorGrate::KeysHandler),
    look("keys", {}, kGrimeLines),
    look("grime", kGrime, kGrimeLines),
};

ExteriorGrate::ExteriorGrate(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorGrate::build() {
    background();
    KeysPickedUp = record().is("Keys", "PickedUp");
    GrateOpen = record().is("Grate", "Open");
    grate_on = picture("on", 148, 35);
    grate_off = picture("off", 9, 0);
    keys = picture("keys_on", 325, 240, KeysPickedUp ? 0 : 1);
    // Comes last because showGrate() dereferences the three pictures made above.
    showGrate();
}

void ExteriorGrate::enter() {
    if (GrateOpen) hotspots().reshape("grate", kGrateOpen);
}

void ExteriorGrate::showGrate() {
    grate_on->setAlpha(GrateOpen ? 0 : 1);
    grate_off->setAlpha(GrateOpen ? 1 : 0);
    // The frame suffix follows the grate, not the card: "keys_off" is shown with the grate off.
    // The card's alpha is left alone, so a card already taken stays hidden whichever frame is set.
    show(*keys, GrateOpen ? "keys_off" : "keys_on");
}

void ExteriorGrate::onBack() {
    leaveTo(room::ExteriorRear);
}

void ExteriorGrate::GrateHandler() {
    // The flag flips first; the sound, record, pictures and outline below all read the new value.
    GrateOpen = !GrateOpen;
    GrateOpen ? sfx().PlaySFX_MetalBoxOpen() : sfx().PlaySFX_MetalBoxClose();
    write("Grate", GrateOpen ? "Open" : "Closed");
    showGrate();
    // The two outlines are arrays of different lengths, five points and four, so one arm is made a
    // span to give the conditional a common type.
    hotspots().reshape("grate", GrateOpen ? std::span<const Point>(kGrateOpen) : kGrateClosed);
}

void ExteriorGrate::KeysHandler() {
    sfx().PlaySFX_WaterPour();
    // The result becomes the flag, so a card that could not be taken leaves cardThere() true and
    // can be tried again. The water sounds either way.
    KeysPickedUp = takeItem(Item::KeyCard, *keys, "Keys");
}

} // namespace vantrel
