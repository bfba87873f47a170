/*
 * Runs the duct junction, whose look and exits depend on the records of two other rooms. build()
 * copies what it needs from them into GrateOpen and StickAttached, and the arrival sounds and the
 * vent go by these copies. enter() fades out two earlier loops, starts the wind at once and leaves
 * the vibration and the fan's hum to timed steps, which are static so that the room at the duct's
 * end can run the same ones.
 */
#include "rooms/kitchenbath/BathroomDuct.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/kitchenbath/DuctBang.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"bathroomDuct_01", "BathroomDuct/bathroomDuct_bg.jpg"},
    {"bathroomDuct_02", "BathroomDuct/BathroomDuct_Sprite_01.png"},
    {"bathroomDuct_03", "BathroomDuct/BathroomDuct_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BathroomDuct, kFiles};

constexpr Point kVentDoor[] = {{432, 109}, {555, 67}, {545, 365}, {431, 293}};
constexpr Point kFanDoor[] = {{179, 102}, {402, 110}, {400, 280}, {193, 291}};
constexpr Point kWalls[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};

constexpr LookLines kWallLines = {"The metal feels cold.",
                                  "I barely fit through here... I really don't want to get stuck.",
                                  "I must be careful. There's no telling if these ventilation ducts can support me..."};

} // namespace

// The walls' polygon spans the full 800 by 512 picture, so it stands last: any earlier and it
// would take the touches meant for the vent and the fan.
const BathroomDuct::Tap BathroomDuct::kTaps[] = {
    back(&BathroomDuct::onBack),
    spot("vent_door", kVentDoor, &BathroomDuct::VentHandler),
    spot("fan_door", kFanDoor, &BathroomDuct::toFan),
    spot("walls", kWalls, &BathroomDuct::WallsHandler),
};

BathroomDuct::BathroomDuct(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BathroomDuct::vibeStep(Services& services) { services.AmbientObj->LoadDuctVibe(true, 999); }

void BathroomDuct::humStep(Services& services, bool stickAttached) {
    if (stickAttached) return;
    Ambient& ambient = *services.AmbientObj;
    ambient.LoadMotorFan(true, 999);
    // The target follows the global volume rather than a fixed level: a globalVol of 0.8 brings
    // the hum to 0.2.
    ambient.soundManager->tweenVolume("MotorFan", ambient.globalVol * 0.25, 1);
}

void BathroomDuct::build() {
    background();
    GrateOpen = recordOf(room::ServerRoom).is("FirstTime", "Yes");
    StickAttached = recordOf(room::BathroomDuctFan).is("Stick", "Attach");
    fan_mc = clip("fan_fan_0", 24, 223, 134);
    if (fan_mc) {
        fan_mc->setLoop(true);
        if (StickAttached) fan_mc->stop();
        else fan_mc->play();
    }
    stick = picture("fan_stick", 272, 136, StickAttached ? 1 : 0);
}

void BathroomDuct::enter() {
    SoundManager& loops = *ambient().soundManager;
    for (const char* id : {"BathroomDrip", "Dread"}) loops.tweenVolumeComplex(id, 0, 0.5, std::string("stop"));
    ambient().LoadWindHowl(true, 999);
    gameAfter(VIBE_SECONDS, &BathroomDuct::vibeStep);
    // The flag is captured by value and Services comes in as an argument, so the step does not
    // reach back into this room when its time comes.
    gameAfter(HUM_SECONDS, [stick = StickAttached](Services& services) { humStep(services, stick); });
}

void BathroomDuct::onBack() {
    // The bang depends on walk() returning true, so a refused walk stays silent.
    if (walk(room::Bathroom, Walk::Black)) sfx().PlaySFX_DuctBangTwo();
}

void BathroomDuct::VentHandler() {
    if (!GrateOpen) {
        if (walk(room::BathroomDuctExit, Walk::Cross)) sfx().PlaySFX_DuctBangOne();
        return;
    }
    // Down into the server room: its vent cover, when it is on, is pushed off on the way.
    walk(room::ServerRoom, Walk::Cross, [this] {
        if (recordOf(room::ServerRoom).is("VentCover", "On")) {
            writeTo(room::ServerRoom, {{"VentCover", "Off"}});
            sfx().PlaySFX_MetalBoxClose();
        }
        sfx().PlaySFX_DuctBangTwo();
    });
}

void BathroomDuct::toFan() {
    if (walk(room::BathroomDuctFan, Walk::Cross)) sfx().PlaySFX_DuctBangTwo();
}

void BathroomDuct::WallsHandler() {
    // The bang is chosen before lookAt runs, so it goes by the counter as it stood at the touch.
    ductBang(sfx(), RONum);
    lookAt(kWallLines);
}

} // namespace vantrel
