/*
 * Runs the lower landing, where one stored flag, LadderDown, decides what the ladder looks like,
 * where it can be touched and what a touch does. build() reads the flag and sets the pictures,
 * enter() fits the touch outline to it and starts the outdoor sound in steps, and LadderHandler()
 * changes it once, from raised to lowered. The static sound steps are shared with the upper
 * landing.
 */
#include "rooms/exterior/ExteriorFireEscape.h"

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorFireEscape_01", "ExteriorFireEscape/exteriorFireEscape_bg.jpg"},
    {"exteriorFireEscape_02", "ExteriorFireEscape/ExteriorFireEscape_Sprite_01.png"},
    {"exteriorFireEscape_03", "ExteriorFireEscape/ExteriorFireEscape_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorFireEscape, kFiles};

constexpr Point kRoom[] = {{105, 20}, {278, 62}, {282, 396}, {116, 453}};
// The ladder has one hotspot with two outlines. The point (620, 200) lies in the raised outline,
// but above the lowered one, which starts at y = 276; once the ladder is down, a touch there meets
// the "exterior" outline instead.
constexpr Point kLadderRaised[] = {{575, 136}, {673, 136}, {670, 400}, {570, 385}};
constexpr Point kLadderLowered[] = {{501, 353}, {525, 302}, {583, 302}, {583, 276},
                                    {708, 296}, {704, 396}, {635, 447}, {515, 416}};
constexpr Point kDoor[] = {{0, 0}, {47, 0}, {118, 20}, {130, 465}, {3, 371}};
constexpr Point kFloor[] = {{101, 478}, {432, 348}, {785, 393}, {597, 505}, {106, 505}};
constexpr Point kExterior[] = {{513, 0}, {793, 0}, {784, 323}, {452, 294}};
constexpr Point kStairs[] = {{297, 212}, {373, 0}, {507, 0}, {445, 267}, {340, 263}};

constexpr LookLines kExteriorLines = {"I must be careful; a fall from this height could really hurt me.",
                                      "A brisk wind whips past building and into the night...",
                                      "I must be careful; a fall from this height could really hurt me."};

} // namespace

const ExteriorFireEscape::Tap ExteriorFireEscape::kTaps[] = {
    spot("room", kRoom, &ExteriorFireEscape::toRocketRoom),
    spot("ladder", kLadderRaised, &ExteriorFireEscape::LadderHandler),
    says("door", kDoor, "Probably should leave the door open. Don't want to get locked out..."),
    says("floor", kFloor, "The black steel of fire escape clings to the side of the building..."),
    look("exterior", kExterior, kExteriorLines),
    spot("stairs", kStairs, &ExteriorFireEscape::upStairs),
};

ExteriorFireEscape::ExteriorFireEscape(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

// Static and given the services as an argument, so a delayed step needs no landing object and both
// landings can schedule it.
void ExteriorFireEscape::windStep(Services& services) { services.AmbientObj->LoadWindHowl(true, 999); }

void ExteriorFireEscape::groansStep(Services& services) { services.AmbientObj->LoadShipGroansOne(true, 999); }

void ExteriorFireEscape::build() {
    background();
    LadderDown = record().is("LadderDown", "Yes");
    // The rocket room's door is always seen standing open from out here.
    door_closed = picture("rocketRoom_door", 104, 22, 0);
    door_open = picture("rocketRoom_door_open", 0, 0);
    // This picture is the raised ladder, so it is hidden when the record says the ladder is down.
    ladder = picture("ladder_on", 573, 139, LadderDown ? 0 : 1);
}

void ExteriorFireEscape::enter() {
    // The touch table starts with the raised outline, so a ladder lowered on an earlier visit
    // needs its outline replaced at each entry.
    if (LadderDown) hotspots().reshape("ladder", kLadderLowered);
    ambient().LoadCityHum(true, 999);
    ambient().soundManager->tweenVolumeComplex("Dread", 0, 0.5, "stop");
    gameAfter(kWindSeconds, &ExteriorFireEscape::windStep);
    gameAfter(kGroansSeconds, &ExteriorFireEscape::groansStep);
}

void ExteriorFireEscape::toRocketRoom() { walk(room::RocketRoom, Walk::Cross); }

void ExteriorFireEscape::upStairs() {
    // The sounds depend on the walk being accepted; a refused walk stays silent.
    if (walk(room::ExteriorFireEscapeUpper, Walk::Cross)) {
        sfx().PlaySFX_DoorMetalRustyOpenTwo();
        sfx().PlaySFX_MetalSteps();
    }
}

void ExteriorFireEscape::LadderHandler() {
    // A lowered ladder is a way down and changes no state here. A raised one falls through to the
    // lowering below, which does not walk, so the climb takes a second touch.
    if (LadderDown) {
        if (walk(room::ExteriorRear, Walk::Cross)) {
            sfx().PlaySFX_DoorMetalRustyClose();
            sfx().PlaySFX_Ladder();
        }
        return;
    }
    // The ladder drops into the yard; the player stays up here.
    sfx().PlaySFX_DoorMetalRustyClose();
    sfx().PlaySFX_DuctBangThree();
    sfx().PlaySFX_BarrelKickDeep();
    LadderDown = true;
    // Picture, outline and record change together with the flag. Without the write, the next
    // build() would raise the ladder again and the rear yard would not find it down.
    ladder->setAlpha(0);
    hotspots().reshape("ladder", kLadderLowered);
    write("LadderDown", "Yes");
}

} // namespace vantrel
