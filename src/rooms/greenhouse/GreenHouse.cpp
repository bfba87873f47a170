#include "rooms/greenhouse/GreenHouse.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouse_01", "GreenHouse/greenHouse_bg.jpg"},
    {"greenHouse_02", "GreenHouse/GreenHouse_Sprite_01.png"},
    {"greenHouse_03", "GreenHouse/GreenHouse_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouse, kFiles};

constexpr Point kLight[] = {{307, 115}, {355, 87}, {386, 131}, {357, 154}};
constexpr Point kFloor[] = {{103, 415}, {286, 389}, {381, 439}, {645, 303},
                            {787, 332}, {793, 379}, {596, 506}, {88, 503}};
constexpr Point kPot[] = {{104, 350}, {131, 316}, {186, 318}, {195, 392}, {140, 403}};
constexpr Point kStool[] = {{483, 380}, {545, 377}, {598, 436}, {570, 488}, {515, 476}};
constexpr Point kCeiling[] = {{224, 47}, {317, 0}, {688, 0}, {650, 81}, {456, 102}};
constexpr Point kTable[] = {{340, 269}, {391, 166}, {550, 161}, {615, 243}, {616, 298}, {389, 328}};
constexpr Point kDoor[] = {{645, 113}, {745, 119}, {740, 305}, {684, 302}, {685, 273}, {646, 267}};
constexpr Point kVenus[] = {{47, 176}, {104, 57}, {240, 66}, {314, 136}, {293, 280}, {89, 312}};

constexpr LookLines kFloorLines = {"A green mist wafts above the floor...", "I thinks something just slivered past my leg...",
                                   "The floor with roots, stems, and growths..."};
constexpr LookLines kCeilingLines = {"The strange gas hangs in the air..", "The air this thick, humid and hot.",
                                     "The air is thick we strange mist..."};

// Each plant: its clip, its key in the plants' record, its first delay after an arrival and the
// delay after each movement by the look-at counter (0, 1, 2).
struct PlantSpec {
    std::string_view prefix;
    double fps, x, y;
    std::string_view key;
    double firstDelay;
    double nextDelay[3];
};
constexpr PlantSpec kPlants[GreenHouse::PLANTS] = {
    {"venus_big_0", 9, 78, 60, "Mouth", 6, {8, 12, 4}},
    {"venus_left_0", 12, 31, 193, "Left", 2, {4, 8, 2}},
    {"venus_right_0", 12, 232, 175, "Right", 4, {4, 8, 2}},
};

constexpr Placed kDisc{"venus_disc", 157, 154};
constexpr Placed kMetal{"venus_metal", 106, 124};
constexpr Placed kTongs{"desk_tongs", 408, 216};
constexpr Placed kJar{"desk_jar", 382, 256};
constexpr Placed kSyringe{"desk_syringe", 552, 212};
constexpr Placed kRedTube{"desk_blue_red", 480, 199};
constexpr Placed kBlueTube{"desk_blue_tube", 466, 199};
constexpr Placed kEmptyTubes{"desk_empty_tubes", 465, 200};

constexpr double FADE_SECONDS = 0.5;

} // namespace

const GreenHouse::Tap GreenHouse::kTaps[] = {
    back(&GreenHouse::onBack),
    spot("table", kTable, &GreenHouse::toTable),
    spot("door", kDoor, &GreenHouse::DoorHandler),
    spot("venus", kVenus, &GreenHouse::toPlants),
    says("pot", kPot, "A broken ceramic lays broken on the floor below the monsterous plant."),
    says("stool", kStool, "The stool beside the desk has been overturned."),
    look("floor", kFloor, kFloorLines),
    says("light", kLight, "A suspended light hangs from the ceiling.."),
    look("ceiling", kCeiling, kCeilingLines),
};

GreenHouse::GreenHouse(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GreenHouse::build() {
    background();
    const RoomRecord plants = recordOf(room::GreenHouseVenus);
    MetalAttached = plants.is("MetalAttached", "Yes");

    door_mc = clip("door_0", 4, 649, 121);
    if (door_mc) {
        door_mc->setLoop(false);
        door_mc->stop();
    }
    // Bottom to top: right, left, big. A plant stored shut shows its last frame and plays back open.
    for (Plant plant : {Right, Left, Big}) {
        const PlantSpec& spec = kPlants[plant];
        venus[plant] = clip(std::string(spec.prefix), spec.fps, spec.x, spec.y);
        if (!venus[plant]) continue;
        venus[plant]->setLoop(false);
        venus[plant]->setReverse(plants.is(std::string(spec.key), "Closed"));
        venus[plant]->stop();
    }
    disc = picture(kDisc, MetalAttached && !plants.is("Disc", "PickedUp") && !plants.is("Mouth", "Closed") ? 1 : 0);
    metal = picture(kMetal, MetalAttached ? 1 : 0);

    const RoomRecord table = recordOf(room::GreenHouseTable);
    desk_tongs = picture(kTongs, table.is("Tongs", "PickedUp") ? 0 : 1);
    desk_jar = picture(kJar, table.is("Jar", "PickedUp") ? 0 : 1);
    desk_syringe = picture(kSyringe, table.is("Syringe", "Attached") ? 1 : 0);
    desk_red_tube = picture(kRedTube, table.is("RedTube", "Attached") ? 1 : 0);
    desk_blue_tube = picture(kBlueTube, table.is("BlueTube", "Attached") ? 1 : 0);
    desk_empty_tube = picture(kEmptyTubes, recordOf(room::GreenHouseMicroscope).is("Solved", "Yes") ? 1 : 0);

    const RoomRecord own = record();
    DoorUnlocked = own.is("DoorUnlocked", "Yes");
    DoorOpen = own.is("Door", "Open");
}

void GreenHouse::enter() {
    musicStep();
    doorStep();
    for (Plant plant : {Big, Left, Right}) {
        if (!venus[plant]) continue;
        venus[plant]->addEventListener(Event::COMPLETE, EventListener([this, plant] { onPlantComplete(plant); }));
        // The metal holds the big plant open: it never moves here.
        if (plant != Big || !MetalAttached) armPlant(plant, kPlants[plant].firstDelay);
    }
    ambient().LoadHorrorBreath(true, 4);
    ambient().soundManager->tweenVolumeComplex("Dread", 0, FADE_SECONDS, std::string("stop"));
    gameAfter(FADE_SECONDS, [](Services& services) { services.AmbientObj->LoadSlipperyPlants(true, 999); });
}

// The first visit in silence starts "Phantom"; once the disc has been taken, the first visit in
// silence after that starts "DarkDance". Each is saved as it starts.
void GreenHouse::musicStep() {
    if (music().currentSong) return;
    if (!record().is("FirstTime", "Yes")) {
        write("FirstTime", "Yes");
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadPhantom(true, 3); });
    } else if (recordOf(room::GreenHouseVenus).is("Disc", "PickedUp") && !record().is("SecondTime", "Yes")) {
        write("SecondTime", "Yes");
        gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadDarkDance(true, 3); });
    }
}

void GreenHouse::doorStep() {
    const bool sporesSolved = recordOf(room::GreenHouseSpore).is("Solved", "Yes");
    if (sporesSolved && !DoorUnlocked) {
        // Saved before the animation: a later visit shows the door unlocked.
        DoorUnlocked = true;
        Animating = true;
        write("DoorUnlocked", "Yes");
        later(UNLOCK_DELAY_SECONDS, [this] { OpenDoor(); });
        return;
    }
    if (!door_mc) return;
    door_mc->setAlpha(sporesSolved && DoorOpen ? 0 : 1);
    if (sporesSolved && !DoorOpen) door_mc->setCurrentFrame(std::min(DOOR_UNLOCKED_FRAME, door_mc->numFrames() - 1));
}

void GreenHouse::OpenDoor() {
    sfx().PlaySFX_SlimerTwo();
    sfx().PlaySFX_OhmTwo();
    if (!door_mc) {
        Animating = false;
        return;
    }
    door_mc->addEventListener(Event::COMPLETE, EventListener(this, &GreenHouse::OnCompleteDoorOpen));
    door_mc->play();
}

void GreenHouse::OnCompleteDoorOpen() {
    door_mc->removeEventListener(Event::COMPLETE, EventListener(this, &GreenHouse::OnCompleteDoorOpen));
    Animating = false;
}

// ---- the plants ------------------------------------------------------------------------------------

void GreenHouse::armPlant(Plant plant, double seconds) {
    plantTimer[plant] = later(seconds, [this, plant] { PlayVenus(plant); });
}

// A clip in its built order runs from open to shut; reversed, from shut to open. The record gets
// the state the movement heads for.
void GreenHouse::PlayVenus(Plant plant) {
    plantTimer[plant].reset();
    sfx().PlaySFX_SlimeMove();
    const bool opening = venus[plant]->reverse();
    writeTo(room::GreenHouseVenus, {{std::string(kPlants[plant].key), opening ? "Open" : "Closed"}});
    if (plant == Big) disc->setAlpha(0);
    venus[plant]->play();
}

// The clip now plays back the other way from the picture it ended on; the look-at counter gives the
// next delay and steps on.
void GreenHouse::onPlantComplete(Plant plant) {
    MovieClip& plantClip = *venus[plant];
    plantClip.pause();
    plantClip.setReverse(!plantClip.reverse());
    plantClip.stop();
    const double delay = kPlants[plant].nextDelay[RONum >= 0 && RONum <= 2 ? RONum : 0];
    RONum = (RONum + 1) % 3;
    armPlant(plant, delay);
}

// Once the walk is taken the plants stop moving here: nothing this room does during the fade may
// write the plants' record that the next room reads and writes.
void GreenHouse::onLeave() {
    for (Plant plant : {Big, Left, Right}) {
        if (plantTimer[plant]) animations().remove(plantTimer[plant]);
        plantTimer[plant].reset();
        if (venus[plant]) venus[plant]->removeEventListeners(Event::COMPLETE);
    }
}

// ---- touches ---------------------------------------------------------------------------------------

void GreenHouse::onBack() {
    leaveTo(room::ThirdFloorHall, Walk::Black);
}

void GreenHouse::toTable() { walk(room::GreenHouseTable, Walk::Cross); }
void GreenHouse::toPlants() { walk(room::GreenHouseVenus, Walk::Cross); }

void GreenHouse::DoorHandler() {
    if (!DoorUnlocked) {
        walk(room::GreenHouseSpore, Walk::Cross);
    } else if (!DoorOpen) {
        sfx().PlaySFX_HeavyMetalDoorOpen();
        DoorOpen = true;
        write("Door", "Open");
        if (door_mc) door_mc->setAlpha(0);
    } else {
        walk(room::GreenHouseDeep, Walk::Black);
    }
}

} // namespace vantrel
