/*
 * Draws a close view of a cleaning cart and hands its loose items to the player. build() reads the
 * saved records and sets the pictures to match; the tap table then sends each touch to a handler
 * or a fixed line. SlimeGone is set during build(), so the handlers and the spoken lines agree
 * with the floor as it was drawn. Whether an item is taken is asked of the room's own record at
 * each touch, through taken().
 */
#include "rooms/secondfloor/SecondFloorCart.h"

#include <utility>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"secondFloorCart_01", "SecondFloorCart/secondFloorCart_bg.jpg"},
    {"secondFloorCart_02", "SecondFloorCart/SecondFloorCart_Sprite_01.png"},
    {"secondFloorCart_03", "SecondFloorCart/SecondFloorCart_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::SecondFloorCart, kFiles};

constexpr Point kPaperTowels[] = {{153, 21}, {185, 0}, {225, 0}, {249, 88}, {198, 112}, {165, 85}};
constexpr Point kStick[] = {{354, 101}, {395, 93}, {470, 245}, {422, 263}};
constexpr Point kEyeglasses[] = {{292, 345}, {338, 307}, {445, 355}, {403, 419}, {300, 377}};
constexpr Point kSprayCan[] = {{447, 150}, {485, 102}, {603, 138}, {568, 199}};
constexpr Point kBucket[] = {{69, 141}, {103, 165}, {114, 188}, {165, 236}, {168, 299}, {101, 339}, {44, 291}};
constexpr Point kCart[] = {{102, 65}, {272, 10}, {348, 49}, {345, 194}, {294, 263}, {167, 325}, {144, 152}};
constexpr Point kSlime[] = {{215, 321}, {350, 252}, {485, 276}, {649, 398}, {512, 479}, {301, 431}};
constexpr Point kMop[] = {{518, 243}, {588, 262}, {646, 332}, {594, 356}, {515, 292}};
constexpr Point kSign[] = {{626, 200}, {680, 82}, {767, 112}, {755, 227}, {710, 263}};

constexpr std::string_view kBucketLine = "A bucket (and squigee) filled with murky and soapy water.";
constexpr std::string_view kCartLine = "A janitorial cart.";
constexpr std::string_view kGlassesInSlimeLine =
    "I shouldn't risk exposing myself directly to whatever that green slime is...";
constexpr LookLines kSlimeLines = {"A viscous iridescent green slime covers the floor.",
                                   "Ewee... I can't tell if it's organic or synthetic...",
                                   "I'd better careful. I don't know what this green slime is...."};
constexpr LookLines kSlimeGoneLines = {"The green slime has disappeared.",
                                       "There was slime was here earlier; I remember it... But that means...",
                                       "No trace of the slime, just the hard slate floor."};
constexpr LookLines kMopLines = {"The broken-off head of a mop, resting in the pool of green... goo.",
                                 "The slime has saturated the mop head.", "What is going on here?"};
constexpr LookLines kMopGoneLines = {"The broken-off head of a mop.",
                                     "The slime that permeated the mop before is entirely gone.",
                                     "What happened here?"};
constexpr LookLines kSignLines = {"'Caution,' - wise words my inanimatete friend.",
                                  "Is it usual around here to simply mop up weird iridescent slime?",
                                  "'Wet Floor,' - Yes, this is true."};
constexpr std::string_view kSignGoneLine =
    "Although it appears the green slimey goo has gone elsewhere, I should still probably head the placard's warning";

} // namespace

// Order matters where outlines overlap, since the earlier entry gets the touch: the point (380,
// 350) lies in both the eyeglasses and the slime, and must reach the eyeglasses. The mop and the
// sign have two entries each. The first holds while slimeThere() is true; the one after it, with
// the same name and no outline of its own, gives the lines for the cleaned floor.
const SecondFloorCart::Tap SecondFloorCart::kTaps[] = {
    back(&SecondFloorCart::onBack),
    spot("paperTowels", kPaperTowels, &SecondFloorCart::PaperTowelsHandler),
    spot("stick", kStick, &SecondFloorCart::StickHandler),
    spot("eyeglasses", kEyeglasses, &SecondFloorCart::EyeGlassesHandler),
    spot("spraycan", kSprayCan, &SecondFloorCart::SprayCanHandler),
    says("bucket", kBucket, kBucketLine),
    says("cart", kCart, kCartLine),
    spot("slime", kSlime, &SecondFloorCart::SlimeHandler),
    look("mop", kMop, kMopLines, &SecondFloorCart::slimeThere),
    look("mop", {}, kMopGoneLines),
    look("sign", kSign, kSignLines, &SecondFloorCart::slimeThere),
    says("sign", {}, kSignGoneLine),
};

SecondFloorCart::SecondFloorCart(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void SecondFloorCart::build() {
    background();
    lobby_door = picture("lobby_office_door", 121, 1);
    slime = picture("slime", 206, 236);
    eyeglasses = picture("glasses", 303, 312);
    paperTowels = picture("paper_towels", 179, 20);
    stick = picture("mop_stick", 365, 98);
    spraycan = picture("spray_can", 470, 131);

    // The kitchen's record decides this, not the cart's own, so cleaning the slime there shows
    // here at the next build.
    SlimeGone = recordOf(room::OfficeKitchen).is("SlimeCleaned", "Yes");
    if (SlimeGone) {
        slime->setAlpha(0);
        // This changes only how the glasses look without slime around them; whether they are
        // visible at all is left to the loop below.
        show(*eyeglasses, "glasses_no_slime");
    }
    // std::pair deduces const char* for the keys, so the four entries have one type and can share
    // a braced list. The keys must be spelled as in the handlers' pick-up calls, or a taken item
    // would be drawn on the cart again.
    for (const auto& [key, item] : {std::pair{"eyeglasses", eyeglasses}, std::pair{"paperTowels", paperTowels},
                                    std::pair{"stick", stick}, std::pair{"spraycan", spraycan}})
        item->setAlpha(taken(key) ? 0 : 1);
    lobby_door->setAlpha(recordOf(room::Lobby).is("OfficeDoor", "open") ? 0 : 1);
}

void SecondFloorCart::enter() { ambient().LoadBuildingHum(true, 999); }

void SecondFloorCart::onBack() {
    leaveTo(room::SecondFloorHall);
}

bool SecondFloorCart::taken(const char* key) const { return record().is(key, "PickedUp"); }

// Each item goes once, silently but for the pickup itself.
void SecondFloorCart::pickUp(const char* key, Image& picture, Item item) {
    // The items' tap entries carry no condition, so this check is what keeps a second touch from
    // giving the item again.
    if (!taken(key)) takeItem(item, picture, key);
}

void SecondFloorCart::PaperTowelsHandler() { pickUp("paperTowels", *paperTowels, Item::PaperTowels); }

void SecondFloorCart::StickHandler() {
    // The stick makes its own check instead of going through pickUp(), because the thump must
    // sound only when the stick is really taken.
    if (taken("stick")) return;
    sfx().PlaySFX_Thump();
    takeItem(Item::Stick, *stick, "stick");
}

void SecondFloorCart::EyeGlassesHandler() {
    // The taken test comes first because the outline stays active after the glasses are gone, and
    // a touch there then means the floor. In order of play: with slime present a touch only gives
    // the warning, after the cleaning it takes the glasses, and from then on it gives the floor's
    // lines.
    if (taken("eyeglasses")) SlimeHandler();
    else if (!SlimeGone) say(kGlassesInSlimeLine);
    else takeItem(Item::Eyeglasses, *eyeglasses, "eyeglasses");
}

void SecondFloorCart::SprayCanHandler() { pickUp("spraycan", *spraycan, Item::SprayCan); }

void SecondFloorCart::SlimeHandler() { lookAt(SlimeGone ? kSlimeGoneLines : kSlimeLines); }

} // namespace vantrel
