/*
 * Runs the close-up of the sink counter from tables of touch corners, lines and overlay data, with
 * handlers for what moves. build() draws the pictures from the room's own record and the
 * kitchen's, and enter() then fits the lid's hotspot to what was read. After that a touch goes
 * through kTaps to a handler, which keeps flag, picture and record in step so that the next visit
 * draws the same counter. While the card is open only its own entries answer, and while the water
 * runs Animating holds the room.
 */
#include "rooms/kitchenbath/OfficeKitchenSink.h"

#include <string>
#include <string_view>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/kitchenbath/JarTap.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeKitchenSink_01", "OfficeKitchenSink/officeKitchenSink_bg.jpg"},
    {"officeKitchenSink_02", "OfficeKitchenSink/OfficeKitchenSink_Sprite_01.png"},
    {"officeKitchenSink_03", "OfficeKitchenSink/OfficeKitchenSink_Sprite_01.xml"},
    {"officeKitchenSink_04", "OfficeKitchenSink/BizCar_Sprite.png"},
    {"officeKitchenSink_05", "OfficeKitchenSink/BizCar_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::OfficeKitchenSink, kFiles};

constexpr Point kTongs[] = {{31, 241}, {68, 218}, {296, 355}, {268, 408}, {195, 389}};
constexpr Point kBook[] = {{424, 393}, {561, 377}, {576, 462}, {417, 475}, {411, 419}};
constexpr Point kTap[] = {{228, 204}, {363, 206}, {366, 239}, {279, 276}, {238, 269}};
constexpr Point kPot[] = {{443, 268}, {498, 184}, {601, 205}, {611, 305}, {580, 360}, {481, 356}, {439, 309}};
constexpr Point kLidOn[] = {{471, 72}, {600, 33}, {681, 71}, {680, 108}, {611, 148}, {501, 133}};
constexpr Point kLidLifted[] = {{572, 0}, {678, 0}, {686, 99}, {577, 59}};
constexpr Point kSponge[] = {{301, 355}, {384, 336}, {396, 380}, {385, 394}, {310, 405}};
constexpr Point kToaster[] = {{618, 392}, {654, 288}, {794, 248}, {796, 379}, {648, 413}};
constexpr Point kWall[] = {{70, 0}, {480, 0}, {438, 192}, {95, 144}};
constexpr Point kBed[] = {{0, 331}, {159, 192}, {439, 240}, {441, 328}, {393, 469}, {0, 376}};
constexpr Point kMaker[] = {{490, 87}, {573, 58}, {683, 104}, {676, 128}, {580, 165}, {493, 138}};
constexpr Point kCardPage[] = {{92, 52}, {668, 78}, {685, 414}, {97, 412}};

// The key must stay the one build() reads into LidOpen. Both corner sets serve the same hotspot:
// the lifted lid lies higher and leaves the coffee maker under it free to be touched.
constexpr Hinge kLid{.key = "Lid",
                     .hotspot = "lid",
                     .openCorners = kLidLifted,
                     .closedCorners = kLidOn,
                     .opens = &SoundFX::PlaySFX_BoxOpen,
                     .closes = &SoundFX::PlaySFX_BoxClose};

constexpr std::string_view kCardPages[] = {"BizCard_page_00", "BizCard_page_01"};
// The hotspot name must match the entry in kTaps that turns the page, since that entry has no
// corners of its own and they are given here.
constexpr OverlaySpec kCardSpec{
    .pages = kCardPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "brevik",
    .nextHotspot = "OpenBook",
    .nextCorners = kCardPage,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

constexpr LookLines kToasterLines = {"A toaster.", "A toaster is a rather humble machine...",
                                     "Hmm... it's full of crumbs..."};
constexpr LookLines kMakerLines = {
    "I should not be irrationally distressed by absence of coffee.",
    "The drip coffee maker appears to be produced by a company called \"Hallendry's\"",
    "...(Sigh)...",
};

} // namespace

// Order counts: the card's entries stand before stopIf(), which keeps the room's own entries, the
// second back() among them, from answering under an open card. The lid and the maker overlap, so
// the maker asks for lidLifted(): the point (580, 110) lies in both kLidOn and kMaker, but outside
// kLidLifted once the lid is up.
const OfficeKitchenSink::Tap OfficeKitchenSink::kTaps[] = {
    // The card, while it is open: the back button closes it and only its page answers.
    back(&OfficeKitchenSink::closeBook, &OfficeKitchenSink::BookIsOpen),
    spot("OpenBook", {}, &OfficeKitchenSink::BookIsOpen, &OfficeKitchenSink::turnPage),
    stopIf(&OfficeKitchenSink::BookIsOpen),
    back(&OfficeKitchenSink::onBack),
    spot("tongs", kTongs, &OfficeKitchenSink::TongsHandler),
    spot("book", kBook, &OfficeKitchenSink::openBook),
    spot("sink", kTap, &OfficeKitchenSink::onTap),
    spot("pot", kPot, &OfficeKitchenSink::PotHandler),
    spot("lid", kLidOn, &OfficeKitchenSink::LidHandler),
    says("sponge", kSponge, "A sponge."),
    look("toaster", kToaster, kToasterLines),
    says("wall", kWall, "There is nothing very mysterious about the wall."),
    says("bed", kBed, "Beads of water sit on steel of the sink."),
    look("maker", kMaker, kMakerLines, &OfficeKitchenSink::lidLifted),
};

OfficeKitchenSink::OfficeKitchenSink(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kCardSpec) {}

void OfficeKitchenSink::build() {
    background();
    const RoomRecord own = record();
    TongsPickedUp = own.is("Tongs", "PickedUp");
    LidOpen = own.is("Lid", "Open");
    const RoomRecord kitchen = recordOf(room::OfficeKitchen);
    tongs = picture("tongs", 49, 270, TongsPickedUp ? 0 : 1);
    water_flow = picture("water_flow", 227, 267, 0);
    lid_on = picture("coffeeLid_on", 481, 48, LidOpen ? 0 : 1);
    lid_off = picture("coffeeLid_off", 575, 0, LidOpen ? 1 : 0);
    // Only "Open" hides these two doors, so a kitchen record without the key leaves them showing.
    drawer_left = picture("drawer_left", 0, 413, kitchen.is("LowerCabLeftOpen", "Open") ? 0 : 1);
    drawer_right = picture("drawer_right", 197, 460, kitchen.is("LowerCabRightOpen", "Open") ? 0 : 1);
    book.restore();
}

void OfficeKitchenSink::enter() {
    // kTaps gives the lid its closed corners, so a lid left open on an earlier visit needs its
    // hotspot moved here, or touches would be taken where the lid no longer lies.
    if (LidOpen) hotspots().reshape(kLid.hotspot, kLid.openCorners);
}

void OfficeKitchenSink::onBack() {
    leaveTo(room::OfficeKitchen);
}

void OfficeKitchenSink::TongsHandler() {
    if (TongsPickedUp) return;
    // The flag takes takeItem()'s answer, so a take that fails can be tried again. The key must
    // match the one build() reads.
    TongsPickedUp = takeItem(Item::TubeEmpty, *tongs, "Tongs");
}

void OfficeKitchenSink::onTap() {
    Inventory& inventory = *switcher().InventoryObj;
    // The coffee pot is kept away from the tap: nothing runs.
    if (inventory.isArmed(Item::CoffeePot)) return;
    // The jar is filled and the record written at the touch, before the water shows. With no jar
    // to fill the water still runs, but "Water" is not written.
    if (fillArmedJar(inventory)) write("Water", "PickedUp");
    // The water runs 1.5 s in and 1.5 s out; the room waits meanwhile.
    sfx().PlaySFX_WaterFlow();
    // Set before the first fade and cleared only when the second has ended, 1.5 + 1.5 = 3 s later.
    // The second fade starts from the first one's completion because both drive the same picture's
    // alpha.
    Animating = true;
    auto in = tween(water_flow, WATER_FADE_SECONDS, Transitions::EASE_OUT);
    in->fadeTo(1);
    in->setOnComplete([this] {
        auto out = tween(water_flow, WATER_FADE_SECONDS, Transitions::EASE_IN);
        out->fadeTo(0);
        out->setOnComplete([this] { Animating = false; });
    });
}

void OfficeKitchenSink::LidHandler() {
    // swing() comes first because the two alphas below read the LidOpen it has changed: with the
    // lid now open, lid_on gets 0 and lid_off 1, so just one of them shows.
    swing(LidOpen, kLid);
    lid_on->setAlpha(LidOpen ? 0 : 1);
    lid_off->setAlpha(LidOpen ? 1 : 0);
}

} // namespace vantrel
