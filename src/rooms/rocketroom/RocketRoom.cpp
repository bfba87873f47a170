/*
 * Shows the rocket room as its own record and those of its close-ups describe it, and runs the
 * firing of the engine. A plain firing plays the blast clip and ends in FireComplete. A firing
 * with the cup armed goes on through FireRedComplete, a pause and delayRedMC to the growth clip,
 * whose frame cues make the sounds and wreck the engine, and ends in RedComplete. Animating is set
 * when the firing starts and cleared by the last step of either path, so every branch has to reach
 * one of those two ends.
 */
#include "rooms/rocketroom/RocketRoom.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoom_01", "RocketRoom/rocketRoom_bg.jpg"},
    {"rocketRoom_02", "RocketRoom/RocketRoom_Sprite_01.png"},
    {"rocketRoom_03", "RocketRoom/RocketRoom_Sprite_01.xml"},
    {"rocketRoom_04", "RocketRoom/RocketRoom_Sprite_02.png"},
    {"rocketRoom_05", "RocketRoom/RocketRoom_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoom, kFiles};

constexpr Point kDesk[] = {{217, 278}, {305, 237}, {348, 233}, {416, 259}, {523, 277},
                           {498, 355}, {361, 346}, {335, 412}, {253, 352}};
constexpr Point kComputer[] = {{0, 117}, {99, 119}, {157, 169}, {164, 313}, {153, 356}, {86, 368}, {0, 362}};
constexpr Point kStation[] = {{155, 98}, {350, 97}, {370, 227}, {164, 271}};
constexpr Point kRocket[] = {{653, 224}, {704, 129}, {775, 135}, {800, 163}, {800, 289},
                             {666, 280}, {675, 238}, {741, 237}, {678, 233}};
constexpr Point kDoor[] = {{583, 115}, {658, 112}, {660, 181}, {639, 220},
                           {639, 234}, {674, 244}, {666, 298}, {571, 298}};
// Meets the door's outline along its upper edge: a touch at (610, 292) lies in both. It opens the
// door or walks through it until the creature has grown, and leads to the creature afterwards.
constexpr Point kCreature[] = {{522, 327}, {561, 269}, {646, 300}, {676, 352}, {626, 421}, {530, 405}};

// The layers above the background, bottom to top.
constexpr Placed kEscapeDoor{"escape_door", 576, 116};
constexpr Placed kDrill{"sat_drill", 339, 213};
constexpr Placed kSatCover{"sat_station_cover", 224, 165};
constexpr Placed kDeskDrawerLower{"desk_drawer_bottom", 260, 367};
constexpr Placed kDeskDrawerUpper{"desk_drawer_top", 249, 313};
constexpr Placed kComputerDrawerSmall{"computer_short_drawer", 104, 255};
constexpr Placed kComputerDrawerLarge{"computer_wide_drawer", 45, 260};
constexpr Placed kComputerScreen{"comp_screen_blank", 52, 196};
constexpr Placed kScreen{"sat_screen_0", 151, 41};
constexpr Placed kEngine{"engine", 627, 16};
constexpr Placed kRedClip{"growth_frame_", 289, 40};
constexpr Placed kBlast{"fire_00", 624, 237};
constexpr Placed kCreatureCover{"creature_pearl", 556, 293};
constexpr std::string_view kEngineOff = "engine_off";
// Names a single frame, so the clip built from it for a grown creature shows the end of the growth
// with nothing left to play.
constexpr std::string_view kGrown = "growth_frame_10";
constexpr std::string_view kCreatureOpen = "creature_open";

constexpr double SCREEN_FPS = 1;
constexpr double BLAST_FPS = 10;
// A frame lasts 0.25 s, so the cues from frame 1 to frame 9 are spread over 8 frames, or 2 s.
constexpr double GROWTH_FPS = 4;
// The blast: "fire_00", then these 17 frames of 0.1 s each, 1.8 s in all.
constexpr ClipFrame kBlastFrames[] = {
    {"fire_01", 0.1}, {"fire_02", 0.1}, {"fire_03", 0.1}, {"fire_04", 0.1}, {"fire_01", 0.1}, {"fire_02", 0.1},
    {"fire_03", 0.1}, {"fire_04", 0.1}, {"fire_01", 0.1}, {"fire_02", 0.1}, {"fire_03", 0.1}, {"fire_04", 0.1},
    {"fire_01", 0.1}, {"fire_02", 0.1}, {"fire_03", 0.1}, {"fire_04", 0.1}, {"fire_00", 0.1},
};

constexpr std::string_view kDamaged = "The engine appears damaged, I shouldn't try firing it.";
// enter fades these three loops out to make room for the dread ambience.
constexpr const char* kFadedLoops[] = {"ShipGroansOne", "CityHum", "WindHowl"};

} // namespace

const RocketRoom::Tap RocketRoom::kTaps[] = {
    back(&RocketRoom::onBack),
    spot("desk", kDesk, &RocketRoom::toDesk),
    spot("computer", kComputer, &RocketRoom::toComputerDesk),
    spot("station", kStation, &RocketRoom::toStation),
    spot("rocket", kRocket, &RocketRoom::RocketHandler),
    // Once grown, the creature wins over the door where their outlines meet.
    spot("creature", kCreature, &RocketRoom::creatureAlive, &RocketRoom::toCreature),
    spot("door", kDoor, &RocketRoom::DoorHandler),
};

// Cues in frame order. Some handlers serve two frames, slimeMove at 3 and 7 and slimePlop at 4 and
// 8, each pair 4 frames or 1 s apart; the handlers skip a sound that is still playing.
const RocketRoom::FrameCue RocketRoom::kGrowth[] = {
    {1, &RocketRoom::growthOne}, {3, &RocketRoom::slimeMove},     {4, &RocketRoom::slimePlop},
    {ENGINE_WRECKED_FRAME, &RocketRoom::engineWrecked},           {6, &RocketRoom::slimerOne},
    {7, &RocketRoom::slimeMove}, {8, &RocketRoom::slimePlop},     {9, &RocketRoom::growthNine},
};

RocketRoom::RocketRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoom::build() {
    background();
    const RoomRecord own = record();
    DoorOpen = own.is("Door", "Open");
    CreatureAlive = own.is("Creature", "Alive");

    const RoomRecord computerDesk = recordOf(room::RocketRoomComputerDesk);
    const RoomRecord desk = recordOf(room::RocketRoomDesk);
    // One "Drawer" value describes both drawers: "Lower" gives upper false and lower true, "Both"
    // gives true for each, and any other value leaves both shut.
    const bool upper = desk.is("Drawer", "Upper") || desk.is("Drawer", "Both");
    const bool lower = desk.is("Drawer", "Lower") || desk.is("Drawer", "Both");
    const RoomRecord creature = recordOf(room::RocketRoomCreature);
    const bool coverOpen = creature.is("Cover", "Open");

    // This picture is the closed door, so unlike the drawers it is hidden when the record says
    // "Open".
    door = picture(kEscapeDoor, DoorOpen ? 0 : 1);
    drill = picture(kDrill, recordOf(room::RocketRoomSatStation).is("DrillPickedUp", "Yes") ? 0 : 1);
    sat_cover = picture(kSatCover, recordOf(room::RocketRoomSat).is("CoverRemoved", "Yes") ? 0 : 1);
    desk_drawer_lower = picture(kDeskDrawerLower, lower ? 1 : 0);
    desk_drawer_upper = picture(kDeskDrawerUpper, upper ? 1 : 0);
    computer_drawer_small = picture(kComputerDrawerSmall, computerDesk.is("SmallDrawer", "Open") ? 1 : 0);
    computer_drawer_large = picture(kComputerDrawerLarge, computerDesk.is("LargeDrawer", "Open") ? 1 : 0);
    computer_screen = picture(kComputerScreen, computerDesk.is("ComputerOn", "Yes") ? 1 : 0);
    // The clips may come back null, which is why each is checked before use; the room then works
    // without that animation.
    screen_mc = clip(std::string(kScreen.texture), SCREEN_FPS, kScreen.x, kScreen.y);
    if (screen_mc) screen_mc->setLoop(true);
    engine = picture(kEngine);
    // The growth wrecks the engine for good, so a room entered later starts with the picture that
    // engineWrecked would have set.
    if (CreatureAlive) show(*engine, std::string(kEngineOff));
    // The growth's frames are in the preloaded rocket-room sheet; a grown creature is its last frame.
    red_mc = clip(std::string(CreatureAlive ? kGrown : kRedClip.texture), GROWTH_FPS, kRedClip.x, kRedClip.y,
                  CreatureAlive ? 1 : 0);
    // Held on its first frame until delayRedMC plays it. Without looping it rests on its last
    // frame afterwards, which is how the grown creature stays in view.
    if (red_mc) {
        red_mc->setLoop(false);
        red_mc->stop();
    }
    fire_mc = clip(std::string(kBlast.texture), BLAST_FPS, kBlast.x, kBlast.y, 0);
    if (fire_mc) {
        // Index 1 puts the listed frames after "fire_00", the one frame the clip was created with.
        insertFrames(*fire_mc, 1, kBlastFrames);
        fire_mc->setLoop(false);
        fire_mc->stop();
    }
    creature_cover = picture(kCreatureCover, coverOpen ? 1 : 0);
    // The pearl is on the picture by default; once it is taken, the open creature is shown without
    // it. Under a closed cover the choice does not matter, as the picture is hidden.
    if (coverOpen && creature.is("Pearl", "PickedUp")) show(*creature_cover, std::string(kCreatureOpen));
}

void RocketRoom::enter() {
    ambient().LoadDread(true, 999);
    for (const char* loop : kFadedLoops)
        ambient().soundManager->tweenVolumeComplex(loop, 0, AMBIENT_FADE_SECONDS, std::string("stop"));
}

// ---- walks ------------------------------------------------------------------------------------------

void RocketRoom::onBack() {
    leaveTo(room::Office, Walk::Black);
}
void RocketRoom::toDesk() { walk(room::RocketRoomDesk, Walk::Cross); }
void RocketRoom::toComputerDesk() { walk(room::RocketRoomComputerDesk, Walk::Cross); }
void RocketRoom::toStation() { walk(room::RocketRoomSatStation, Walk::Cross); }
void RocketRoom::toCreature() { walk(room::RocketRoomCreature, Walk::Cross); }

void RocketRoom::DoorHandler() {
    // Opening and leaving take two touches: the first opens the door and records it, the next
    // walks out. A door recorded as open leads out on the first touch.
    if (DoorOpen) {
        walk(room::ExteriorFireEscape, Walk::Cross);
        return;
    }
    DoorOpen = true;
    door->setAlpha(0);
    sfx().PlaySFX_HeavyMetalDoorOpen();
    write("Door", "Open");
}

// ---- the engine --------------------------------------------------------------------------------------

void RocketRoom::RocketHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // Kept in a local because the cup leaves the inventory further down, before the choice between
    // the two endings is made. Asking the inventory again there would pick the plain ending.
    const bool cup = inventory.isArmed(Item::HandlerCup);
    // A grown creature ends all firing: the handler returns before any sound, clip or change of
    // Animating.
    if (CreatureAlive) {
        if (!cup) say(kDamaged);
        return;
    }
    sfx().PlaySFX_RocketEngine();
    Animating = true;
    if (cup) {
        // Saved before anything shows: leaving now still finds the creature grown.
        CreatureAlive = true;
        write("Creature", "Alive");
        sfx().PlaySFX_PipeRingOne();
        // Shows the growth's first frame while the blast plays over it; the clip itself stays
        // stopped until the pause has passed.
        if (red_mc) red_mc->setAlpha(1);
        inventory.removeItemFromInventory(Item::HandlerCup);
    }
    // Without the blast clip no COMPLETE event would come and Animating would stay set, so the
    // ending is called directly.
    if (!fire_mc) {
        if (cup) FireRedComplete();
        else FireComplete();
        return;
    }
    fire_mc->setAlpha(1);
    fire_mc->addEventListener(Event::COMPLETE, cup ? EventListener(this, &RocketRoom::FireRedComplete)
                                                   : EventListener(this, &RocketRoom::FireComplete));
    fire_mc->play();
}

void RocketRoom::FireComplete() {
    Animating = false;
    if (!fire_mc) return;
    // A plain firing can be repeated, so its listener must go each time. Left on, it would also
    // run at the end of a later blast with the cup and clear Animating before the growth had
    // played.
    fire_mc->removeEventListener(Event::COMPLETE, EventListener(this, &RocketRoom::FireComplete));
    fire_mc->stop();
    fire_mc->setAlpha(0);
}

void RocketRoom::FireRedComplete() {
    if (fire_mc) {
        fire_mc->removeEventListener(Event::COMPLETE, EventListener(this, &RocketRoom::FireRedComplete));
        fire_mc->stop();
        fire_mc->setAlpha(0);
    }
    // Animating stays set here on purpose: the pause and the growth still belong to the same
    // firing, and RedComplete gives touch back.
    later(GROWTH_PAUSE_SECONDS, [this] { delayRedMC(); });
}

void RocketRoom::delayRedMC() {
    if (!red_mc) {
        // With no clip there are no frame cues, so the engine's change is made by hand before the
        // sequence is closed.
        engineWrecked();
        RedComplete();
        return;
    }
    // Added before the clip starts, so that its end cannot be missed.
    red_mc->addEventListener(Event::COMPLETE, EventListener(this, &RocketRoom::RedComplete));
    playCues(*red_mc, kGrowth);
}

void RocketRoom::RedComplete() {
    if (red_mc) red_mc->removeEventListener(Event::COMPLETE, EventListener(this, &RocketRoom::RedComplete));
    Animating = false;
    // The song starts only if no other is current when the growth ends. The delayed call captures
    // nothing and is handed the Services, so it does not need this room when it runs.
    if (music().currentSong) return;
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadSpeedDial(true, 3); });
}

// ---- the growth's frames -----------------------------------------------------------------------------

bool RocketRoom::playing(const char* id) const { return sfx().soundManager->soundIsPlaying(id); }

void RocketRoom::growthOne() {
    // One check guards both sounds: while SlimerTwo is playing, Ohm is skipped too.
    if (playing("SlimerTwo")) return;
    sfx().PlaySFX_Ohm();
    sfx().PlaySFX_SlimerTwo();
}
void RocketRoom::slimeMove() {
    if (!playing("SlimeMove")) sfx().PlaySFX_SlimeMove();
}
void RocketRoom::slimePlop() {
    if (!playing("SlimePlop")) sfx().PlaySFX_SlimePlop();
}
void RocketRoom::engineWrecked() {
    if (!playing("MailBox")) {
        sfx().PlaySFX_MailBox();
        sfx().PlaySFX_ThakThree();
    }
    // Outside the check, because the engine must change its picture even when its sounds are
    // skipped.
    show(*engine, std::string(kEngineOff));
}
void RocketRoom::slimerOne() {
    if (!playing("SlimerOne")) sfx().PlaySFX_SlimerOne();
}
void RocketRoom::growthNine() {
    // Shares SlimerTwo with frame 1, 2 s earlier; if that sound is still running it is left to
    // finish rather than started again.
    if (!playing("SlimerTwo")) sfx().PlaySFX_SlimerTwo();
}

} // namespace vantrel
