#include "rooms/cinematics/OuttroWormhole.h"

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/extensions/PexParticleSystem.h"
#include "rooms/cinematics/EndingLoops.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"outtroWormhole_01", "OuttroWormhole/OuttroWormhole_Sprite_02.png"},
    {"outtroWormhole_02", "OuttroWormhole/OuttroWormhole_Sprite_02.xml"},
    // The vortex stays loaded for the second visit.
    {"outtroWormhole_03", "./media/particles/wormhole/vortex.pex", true},
    {"outtroWormhole_04", "./media/particles/wormhole/vortex.png", true},
};
constexpr RoomSpec kSpec{room::OuttroWormhole, kFiles, CurrentRoom::ContainmentInterior};

constexpr const char* RECORD = "Outtro";

constexpr double kCentreX = 400, kCentreY = 256;
// The star's picture is 285 points square; it grows from nothing to eight times that, centred.
constexpr double kStarPivot = 142.5;
constexpr double kStarScale = 8;
constexpr double kStarSeconds = 5;
constexpr double kClearSeconds = 1;
constexpr double kWhiteAgainSeconds = 1.5;

} // namespace

// From the build: white until 1.5 s, clear at 2.5 s, the star grows from 4.5 s to 9.5 s while the
// white comes back from 8 s, and at 9.5 s the scene leads on.
const OuttroWormhole::Cue OuttroWormhole::kTimeline[] = {
    {1.5, &OuttroWormhole::FadeWhite},
    {4.5, &OuttroWormhole::StarAnimation},
    {8.0, &OuttroWormhole::FadeOutWhite},
    {9.5, &OuttroWormhole::TransitionOut},
};

OuttroWormhole::OuttroWormhole(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, {}, std::move(assets), services) {}

void OuttroWormhole::build() {
    switcher().removeInventory();
    // A record that is not a map counts as none: the first visit of a pair.
    SeenIt = recordOf(RECORD).is("SeenIt", "Yes");
    writeTo(RECORD, {{"SeenIt", SeenIt ? "No" : "Yes"}});

    wormHolePE = particles("vortex", "vortex", kCentreX, kCentreY);
    if (wormHolePE) wormHolePE->stop(false);
    star_bright = picture("light", kCentreX, kCentreY);
    star_bright->setPivotX(kStarPivot);
    star_bright->setPivotY(kStarPivot);
    star_bright->setWidth(0);
    star_bright->setHeight(0);
    white = std::make_shared<Quad>(800, 512, 0xFFFFFF);
    white->setTouchable(false);
    addChild(white);

    if (SeenIt) switcher().removeMenuButton();
}

void OuttroWormhole::enter() {
    runTimeline(kTimeline);
    sfx().PlaySFX_Ohm();
    music().LoadLightBeam(true, 1);
    music().soundManager->tweenVolumeComplex("StarryNight", 0, 2, "stop");
    fadeOutChamberLoops(*ambient().soundManager);
}

void OuttroWormhole::FadeWhite() {
    if (wormHolePE) wormHolePE->start();
    tween(white, kClearSeconds)->fadeTo(0);
}

void OuttroWormhole::StarAnimation() { tween(star_bright, kStarSeconds)->scaleTo(kStarScale); }

void OuttroWormhole::FadeOutWhite() { tween(white, kWhiteAgainSeconds)->fadeTo(1); }

void OuttroWormhole::TransitionOut() { walk(SeenIt ? room::OuttroCredits : room::OuttroJupiter, Walk::Black); }

} // namespace vantrel
