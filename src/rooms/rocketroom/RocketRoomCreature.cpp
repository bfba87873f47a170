/*
 * Runs a close-up in which one hotspot serves two touches: the first fades the cover away in two
 * stages, a later one takes what lies beneath. build() restores both flags from the record and
 * draws the pictures to match; CoverHandler then moves flags, record and pictures on together.
 * Animating is set when the first fade starts and cleared when the second one ends.
 */
#include "rooms/rocketroom/RocketRoomCreature.h"

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomCreature_01", "RocketRoomCreature/rocketRoomCreature_bg.jpg"},
    {"rocketRoomCreature_02", "RocketRoomCreature/RocketRoomCreature_Sprite_01.png"},
    {"rocketRoomCreature_03", "RocketRoomCreature/RocketRoomCreature_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomCreature, kFiles};

constexpr Point kCover[] = {{251, 334}, {220, 246}, {268, 154}, {348, 145}, {452, 236}, {364, 391}};

constexpr Placed kPearl{"pearl", 213, 148};
constexpr Placed kInner{"cover", 109, 120};
constexpr Placed kOuter{"cover_empty", 230, 163};

} // namespace

const RocketRoomCreature::Tap RocketRoomCreature::kTaps[] = {
    back(&RocketRoomCreature::onBack),
    spot("cover", kCover, &RocketRoomCreature::CoverHandler),
};

RocketRoomCreature::RocketRoomCreature(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoomCreature::build() {
    background();
    const RoomRecord own = record();
    CoverOpen = own.is("Cover", "Open");
    PearlPickedUp = own.is("Pearl", "PickedUp");
    // The pictures are made from the bottom up, pearl, inner cover, outer cover, so that each fade
    // uncovers the next.
    pearl = picture(kPearl, PearlPickedUp ? 0 : 1);
    cover = picture(kInner, CoverOpen ? 0 : 1);
    cover_full = picture(kOuter, CoverOpen ? 0 : 1);
}

void RocketRoomCreature::enter() {
    firstVisitMusic([](Music& music) { music.LoadPhantom(true, 2); });
}

void RocketRoomCreature::onBack() {
    leaveTo(room::RocketRoom);
}

void RocketRoomCreature::CoverHandler() {
    if (!CoverOpen) {
        Animating = true;
        // Set and saved before the fades run, so a visit that ends during the 3.5 s finds the
        // cover already gone in build().
        CoverOpen = true;
        write("Cover", "Open");
        sfx().PlaySFX_OhmTwo();
        sfx().PlaySFX_Ohm();
        sfx().PlaySFX_ThumpThree();
        sfx().PlaySFX_SlimeMove();
        linearTween(cover_full, OUTER_SECONDS, "alpha", 0, [this] {
            sfx().PlaySFX_ThumpTwo();
            sfx().PlaySFX_SlimerOne();
            CompleteFullCover();
        });
        return;
    }
    if (PearlPickedUp) return;
    // A refused take returns before the flag is set, so the pearl stays in place and can be
    // touched again.
    if (!takeItem(Item::PearlRed, *pearl, "Pearl")) return;
    PearlPickedUp = true;
    sfx().PlaySFX_CrystalWaveTwo();
}

void RocketRoomCreature::CompleteFullCover() {
    // Started from the outer fade's callback. Nothing else in this room resets Animating, so the
    // callback here must stay.
    linearTween(cover, INNER_SECONDS, "alpha", 0, [this] { Animating = false; });
}

} // namespace vantrel
