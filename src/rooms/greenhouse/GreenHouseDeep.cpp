/*
 * Shows the lower greenhouse as two stored records describe it and sends touches on to close-ups
 * or spoken lines. build creates the pictures for both states of the bulb, the doors and the
 * cooler, and picks the visible one through alpha. enter then starts the sounds. The pictures are
 * set once from the records, so a change of state appears only when the room is built again.
 */
#include "rooms/greenhouse/GreenHouseDeep.h"

#include <string>

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseDeep_01", "GreenHouseDeep/greenHouseDeep_bg.jpg"},
    {"greenHouseDeep_02", "GreenHouseDeep/GreenHouseDeep_Sprite_01.png"},
    {"greenHouseDeep_03", "GreenHouseDeep/GreenHouseDeep_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseDeep, kFiles};

constexpr Point kBulb[] = {{435, 244}, {452, 161}, {516, 103}, {628, 119}, {663, 181}, {619, 316}, {530, 335}};
constexpr Point kShelf[] = {{0, 23}, {236, 77}, {271, 158}, {267, 279}, {113, 360}, {0, 341}};
constexpr Point kEgg[] = {{171, 390}, {215, 348}, {270, 371}, {278, 425}, {242, 465}, {194, 450}};
constexpr Point kEggTwo[] = {{479, 438}, {500, 377}, {561, 377}, {579, 458}, {506, 476}};
constexpr Point kRoot[] = {{295, 342}, {380, 314}, {462, 341}, {439, 456}, {336, 503}, {235, 501}};
constexpr Point kVine[] = {{262, 321}, {277, 116}, {460, 12}, {618, 14}, {780, 168}, {681, 389}};

constexpr LookLines kEggLines = {"Several bulbs grow on the floor...", "What on earth are these things...?",
                                 "Certainly an atypical species..."};
constexpr LookLines kVineLines = {"The growth fills the back of room.", "The vines are like a web of tenticles...",
                                  "The growth fills the back of room."};

} // namespace

// Order matters where areas overlap: the vine area encloses the whole bulb area, so the bulb has
// to come before it. The egg comes before the root for the same reason, as their outlines overlap
// too.
const GreenHouseDeep::Tap GreenHouseDeep::kTaps[] = {
    back(&GreenHouseDeep::onBack),
    spot("bulb", kBulb, &GreenHouseDeep::toBulb),
    spot("shelf", kShelf, &GreenHouseDeep::toShelf),
    look("egg", kEgg, kEggLines),
    look("egg_two", kEggTwo, kEggLines),
    says("root", kRoot, "A enourmous root."),
    look("vine", kVine, kVineLines),
};

GreenHouseDeep::GreenHouseDeep(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GreenHouseDeep::build() {
    background();
    const RoomRecord bulb = recordOf(room::GreenHouseDeepBulb);
    // Only the stored value "Open" counts as open, so a bulb that was never touched shows closed.
    const bool open = bulb.is("BulbState", "Open");
    bulb_closed = picture("bulb_closed", 468, 150, open ? 0 : 1);
    bulb_open = picture("bulb_open", 418, 101, open ? 1 : 0);
    // The orb needs both conditions: a closed bulb hides it, and an open one shows it until
    // "Pearl" reads "PickedUp".
    bulb_orb = picture("bulb_orb", 418, 101, open && !bulb.is("Pearl", "PickedUp") ? 1 : 0);

    // A missing record reads as one without keys: everything on the shelf, every door closed.
    const RoomRecord shelf = recordOf(room::GreenHouseDeepShelf);
    const auto there = [&](const char* key) { return shelf.is(key, "PickedUp") ? 0.0 : 1.0; };
    const bool left = shelf.is("Left", "Open"), right = shelf.is("Right", "Open"), cooler = shelf.is("Fridge", "Open");
    shelf_vial = picture("shelf_vial", 191, 189, there("Vial"));
    shelf_stone = picture("shelf_stone", 74, 187, there("Stone"));
    shelf_book = picture("shelf_book", 83, 87, there("Book"));
    // Each door has two pictures with opposite alphas, so exactly one of them shows. In these
    // names "on" is the closed door and "off" the open one: with "Right" stored as "Open",
    // shelf_right_on gets 0 and shelf_right_off gets 1.
    shelf_right_on = picture("shelf_right_on", 103, 57, right ? 0 : 1);
    shelf_left_on = picture("shelf_left_on", 57, 44, left ? 0 : 1);
    shelf_right_off = picture("shelf_right_off", 137, 66, right ? 1 : 0);
    shelf_left_off = picture("shelf_left_off", 29, 35, left ? 1 : 0);
    shelf_fridge_off = picture("shelf_fridge_open", 230, 157, cooler ? 1 : 0);
    shelf_fridge_on = picture("shelf_fridge_closed", 189, 157, cooler ? 0 : 1);
}

void GreenHouseDeep::enter() {
    firstVisitMusic([](Music& music) { music.LoadMorGu(true, 3); });
    ambient().LoadDread(true, 999);
    // The callback captures nothing of the room and works only on the services it is handed.
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSlipperyPlants(true, 999); });
}

void GreenHouseDeep::onBack() {
    leaveTo(room::GreenHouse, Walk::Black);
}

// The bulb's close-up writes "BulbState" into the record that build reads here, which is how an
// opened bulb shows up in this room.
void GreenHouseDeep::toBulb() { walk(room::GreenHouseDeepBulb, Walk::Cross); }
void GreenHouseDeep::toShelf() { walk(room::GreenHouseDeepShelf, Walk::Cross); }

} // namespace vantrel
