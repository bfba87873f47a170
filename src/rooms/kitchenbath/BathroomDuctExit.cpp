/*
 * Plays out the grate puzzle as a chain of states held in three flags, SpiderAttached,
 * GrateUnlocked and GrateOpen, which build() reads from the record and the touch handlers move
 * forward. Placing the robot leads from SpiderHandler to PlaySpider, which saves the result first
 * and then shows the walk; the clip's end and each crawl's end call the next stage, until
 * SpiderOnComplete gives the touches back. A missing clip skips its stage but still reaches that
 * end. GrateHandler then takes one touch to open the grate and another to go through.
 */
#include "rooms/kitchenbath/BathroomDuctExit.h"

#include <iterator>
#include <numbers>
#include <string>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/kitchenbath/DuctBang.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "rooms/kitchenbath/BathroomDuct.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"BathroomDuctExit_01", "BathroomDuctExit/bathroomDuctExit_bg.jpg"},
    {"BathroomDuctExit_02", "BathroomDuctExit/BathroomDuctExit_Sprite_01.xml"},
    {"BathroomDuctExit_03", "BathroomDuctExit/BathroomDuctExit_Sprite_01.png"},
    {"BathroomDuctExit_04", "BathroomDuctExit/BathroomDuctExit_Sprite_02.xml"},
    {"BathroomDuctExit_05", "BathroomDuctExit/BathroomDuctExit_Sprite_02.png"},
};
constexpr RoomSpec kSpec{room::BathroomDuctExit, kFiles};

constexpr Point kWalls[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};
constexpr Point kGrate[] = {{178, 53}, {580, 64}, {576, 368}, {182, 378}};
constexpr Point kHole[] = {{205, 243}, {346, 262}, {345, 334}, {205, 325}};
constexpr Point kFloor[] = {{215, 428}, {246, 383}, {433, 376}, {494, 431}, {502, 503}, {228, 503}};

// Shortens the table below: an entry of 8 * m lasts 0.8 s, one of 1 * m a tenth of a second.
constexpr double m = BathroomDuctExit::anima_mult;
// The walk at the hole: frames 1 to 48 after "spi_00" (one frame time of 12 per second), each
// shown for its units of `anima_mult`; the units add up to 100, so the walk lasts 10 s and 1/12.
constexpr ClipFrame kWalk[] = {
    {"spi_00", 8 * m},  {"spi_01", 2 * m},  {"spi_00", 3 * m},  {"spi_01", 3 * m},  {"spi_00", 3 * m},
    {"spi_02", 2 * m},  {"spi_03", 1 * m},  {"spi_04", 12 * m}, {"spi_05", 1 * m},  {"spi_06", 1 * m},
    {"spi_07", 1 * m},  {"spi_08", 1 * m},  {"spi_09", 1 * m},  {"spi_10", 1 * m},  {"spi_11", 1 * m},
    {"spi_12", 1 * m},  {"spi_13", 3 * m},  {"spi_14", 3 * m},  {"spi_13", 2 * m},  {"spi_14", 2 * m},
    {"spi_13", 8 * m},  {"spi_14", 1 * m},  {"spi_15", 1 * m},  {"spi_16", 1 * m},  {"spi_17", 1 * m},
    {"spi_18", 1 * m},  {"spi_19", 4 * m},  {"spi_20", 1 * m},  {"spi_21", 4 * m},  {"spi_22", 1 * m},
    {"spi_23", 1 * m},  {"spi_24", 1 * m},  {"spi_25", 4 * m},  {"spi_26", 1 * m},  {"spi_27", 1 * m},
    {"spi_28", 1 * m},  {"spi_29", 3 * m},  {"spi_30", 1 * m},  {"spi_31", 1 * m},  {"spi_30", 1 * m},
    {"spi_31", 1 * m},  {"spi_32", 1 * m},  {"spi_33", 1 * m},  {"spi_34", 2 * m},  {"spi_35", 2 * m},
    {"spi_36", 1 * m},  {"spi_37", 1 * m},  {"spi_38", 1 * m},
};
// The cues in kWalkSounds count frames by position, so an entry added or removed here would shift
// them. The table goes in at frame 1, which makes kWalk[25] frame 26 and kWalk[46] frame 47.
static_assert(std::size(kWalk) == 48);

constexpr LookLines kHoleLines = {"Part of vent is bent, forming a small hole.",
                                  "I can just barely fit my hand through the hole, not much else though..",
                                  "Maybe I can use this small opening some how...?"};
constexpr LookLines kWallLines = {"The metal feels cold.", "Water vapor condenses on the cool steel.",
                                  "It's so chilly; the climate control must be malfunctioning...."};
constexpr LookLines kLockedGrateLines = {"The vent cover won't budge.",
                                         "The vent cover must be secured some how on the other side.",
                                         "Maybe I can use this small opening some how...?"};

// The robot as it lies asleep on the grate on a later visit.
constexpr double kSleepX = 385, kSleepY = 220, kSleepDegrees = 45, kSettledDegrees = 65;

// Rotations are handed to the clip in radians while the constants here are in degrees: 45 becomes
// about 0.785.
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

} // namespace

// The small areas stand before the large ones. A touch at (270, 290) lies in the hole, the grate
// and the walls at once, and the hole has to win.
const BathroomDuctExit::Tap BathroomDuctExit::kTaps[] = {
    back(&BathroomDuctExit::onBack),
    spot("hole", kHole, &BathroomDuctExit::onHole),
    spot("server", kGrate, &BathroomDuctExit::onGrate),
    spot("spider", kFloor, &BathroomDuctExit::onFloor),
    spot("walls", kWalls, &BathroomDuctExit::WallsHandler),
};

// The walk's sounds: its steps at frame 26 (6.48 s in), its clicks at frame 47 (9.88 s in).
const BathroomDuctExit::FrameCue BathroomDuctExit::kWalkSounds[] = {
    {26, &BathroomDuctExit::walkyBot},
    {47, &BathroomDuctExit::clickyBot},
};

BathroomDuctExit::BathroomDuctExit(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

// The flags are read as a chain, so a later one cannot hold without the earlier: a record with
// "GrateOpen" but no "Splat" leaves all three false. Together they decide which robot is seen: the
// sleeping one when the grate is unlocked and still shut, the one at the hole when it is placed
// but not unlocked, otherwise neither.
void BathroomDuctExit::build() {
    background();
    StickAttached = recordOf(room::BathroomDuctFan).is("Stick", "Attach");
    const RoomRecord own = record();
    SpiderAttached = own.is("Splat", "Attached");
    GrateUnlocked = SpiderAttached && own.is("GrateUnlocked", "Yes");
    GrateOpen = GrateUnlocked && own.is("GrateOpen", "Yes");
    const bool asleep = GrateUnlocked && !GrateOpen;

    spider_out_mc = clip("spi_out_0", 6, 50, 400, asleep ? 1 : 0);
    if (spider_out_mc) {
        // With the pivot in the middle the robot turns about its own centre, both in the sleeping
        // pose and when the last crawl rotates it.
        spider_out_mc->setPivotX(spider_out_mc->width() / 2);
        spider_out_mc->setPivotY(spider_out_mc->height() / 2);
        spider_out_mc->setLoop(true);
        spider_out_mc->stop();
        if (asleep) {
            spider_out_mc->setX(kSleepX);
            spider_out_mc->setY(kSleepY);
            spider_out_mc->setRotation(radians(kSleepDegrees));
        }
    }
    // The hood and the grate are made after the crawl clip and before the walk clip, which puts
    // the crawling robot behind them and the walking one in front.
    bg_hood = picture("vent_hood", 0, 0);
    grate = picture("grate", 180, 56, GrateOpen ? 0 : 1);
    spider_mc = clip("spi_00", 12, 144, 243, SpiderAttached && !GrateUnlocked ? 1 : 0);
    if (spider_mc) {
        // The clip starts with the single frame "spi_00"; the 48 timed frames follow it, which
        // makes 49 in all.
        insertFrames(*spider_mc, 1, kWalk);
        spider_mc->setLoop(false);
        spider_mc->stop();
    }
}

void BathroomDuctExit::enter() {
    // The same condition as the sleeping robot in build(), so the snoring is heard exactly when
    // the sleeper is shown.
    if (GrateUnlocked && !GrateOpen) {
        sfx().PlaySFX_SnoryBot();
        ownLoop("SnoryBot");
    }
    ambient().LoadWindHowl(true, 999);
    gameAfter(BathroomDuct::VIBE_SECONDS, &BathroomDuct::vibeStep);
    gameAfter(BathroomDuct::HUM_SECONDS,
              [stick = StickAttached](Services& services) { BathroomDuct::humStep(services, stick); });
}

bool BathroomDuctExit::robotArmed() const { return switcher().InventoryObj->isArmed(Item::Splat); }

void BathroomDuctExit::onBack() {
    walk(room::BathroomDuct, Walk::Cross, [this] {
        // The snoring is stopped inside the walk's callback, together with the bang, and not at
        // the touch itself.
        sfx().soundManager->stopSound("SnoryBot");
        sfx().PlaySFX_DuctBangOne();
    });
}

// The robot placed but not walked (a record of older games): the hole, the grate and the floor send
// it on its way.
void BathroomDuctExit::onHole() {
    // Once the grate is unlocked the hole acts as part of it. The hole is tested first, so without
    // this the touches on that piece of the grate would never open it.
    if (!SpiderAttached) {
        if (robotArmed()) SpiderHandler();
        else HoleHandler();
    } else if (GrateUnlocked) {
        GrateHandler();
    } else {
        PlaySpider();
    }
}

void BathroomDuctExit::onGrate() {
    // No test for the armed robot is needed here, as SpiderHandler makes it and answers with the
    // locked grate when the robot is not armed.
    if (!SpiderAttached) SpiderHandler();
    else if (GrateUnlocked) GrateHandler();
    else PlaySpider();
}

void BathroomDuctExit::onFloor() {
    // With the grate unlocked neither branch applies, and a touch on the floor does nothing.
    if (!SpiderAttached) {
        if (robotArmed()) SpiderHandler();
        else WallsHandler();
    } else if (!GrateUnlocked) {
        PlaySpider();
    }
}

void BathroomDuctExit::HoleHandler() { lookAt(kHoleLines); }

void BathroomDuctExit::WallsHandler() {
    ductBang(sfx(), RONum);
    lookAt(kWallLines);
}

void BathroomDuctExit::SpiderHandler() {
    if (!robotArmed()) {
        // The locked grate.
        if (RONum < 0 || RONum > 2) return;
        sfx().PlaySFX_LockedDoorTwo();
        // The last argument swaps the two bangs: counter 0 gives "Three" here, where the walls
        // give "Four".
        ductBang(sfx(), RONum, true);
        lookAt(kLockedGrateLines);
        return;
    }
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_DuctBangFour();
    SpiderAttached = true;
    switcher().InventoryObj->removeItemFromInventory(Item::Splat);
    // The placing is not saved here: PlaySpider writes it along with the unlocking.
    PlaySpider();
}

// Reached by a fresh placing and by a record that has the robot placed but not unlocked, so it
// writes both keys whichever way it came.
void BathroomDuctExit::PlaySpider() {
    // Placed and unlocked in one save: the walk that follows is only pictures and sounds.
    write({{"Splat", "Attached"}, {"GrateUnlocked", "Yes"}});
    GrateUnlocked = true;
    // Cleared again in SpiderOnComplete alone, so each path from here has to end there.
    Animating = true;
    for (const char* loop : {"Servos", "RotaryClicks"}) ownLoop(loop);
    sfx().PlaySFX_Servos();
    sfx().PlaySFX_RotaryClicks();
    if (!spider_mc) {
        PlaySpiderOut();
        return;
    }
    spider_mc->setAlpha(1);
    // The end of the walk clip starts the crawl. PlaySpiderOut takes this listener off again, so
    // it serves for one walk.
    spider_mc->addEventListener(Event::COMPLETE, EventListener([this] { PlaySpiderOut(); }));
    playCues(*spider_mc, kWalkSounds);
}

void BathroomDuctExit::walkyBot() {
    // The check keeps a second copy from starting over one that is still playing.
    if (!sfx().soundManager->soundIsPlaying("WalkyBot")) sfx().PlaySFX_WalkyBot(2);
}

void BathroomDuctExit::clickyBot() {
    if (sfx().soundManager->soundIsPlaying("ClickyBot")) return;
    ownLoop("ClickyBot");
    sfx().PlaySFX_ClickyBot();
}

// The clip jumps to the start point before the tween begins, so a step need not start where the
// last one ended: the first ends at (700, -50) and the second starts at (700, 400). The clip must
// exist, which PlaySpiderOut checks before the first step. The tween is returned so that the
// caller can add its completion and further animation.
std::shared_ptr<Tween> BathroomDuctExit::crawl(double fromX, double fromY, double degrees, double toX, double toY,
                                               const std::string& transition) {
    spider_out_mc->setX(fromX);
    spider_out_mc->setY(fromY);
    spider_out_mc->setRotation(radians(degrees));
    auto step = tween(spider_out_mc, CRAWL_SECONDS, transition);
    step->moveTo(toX, toY);
    return step;
}

void BathroomDuctExit::PlaySpiderOut() {
    if (spider_mc) {
        spider_mc->setAlpha(0);
        spider_mc->removeEventListeners(Event::COMPLETE);
    }
    sfx().PlaySFX_DrillSingleOne();
    // Falls 1.5 s into the 2 s crawl, so the second drill is heard before the next step begins.
    later(DRILL_AGAIN_SECONDS, [this] { sfx().PlaySFX_DrillSingleOne(); });
    if (!spider_out_mc) {
        // Without the crawl clip there is no tween to finish the sequence, so it is ended here and
        // the loops and the touch lock do not stay on.
        SpiderOnComplete();
        return;
    }
    spider_out_mc->setAlpha(1);
    spider_out_mc->play();
    crawl(50, 400, 0, 700, -50, Transitions::LINEAR)->setOnComplete([this] { PlaySpiderOutTwo(); });
}

void BathroomDuctExit::PlaySpiderOutTwo() {
    later(DRILL_AGAIN_SECONDS, [this] { sfx().PlaySFX_DrillSingleOne(); });
    crawl(700, 400, -90, 50, -50, Transitions::LINEAR)->setOnComplete([this] { PlaySpiderOutThree(); });
}

void BathroomDuctExit::PlaySpiderOutThree() {
    ownLoop("SnoryBot");
    sfx().PlaySFX_SnoryBot();
    spider_out_mc->setFps(6);
    auto settle = crawl(50, 50, kSleepDegrees, kSleepX, kSleepY, Transitions::EASE_OUT);
    // Runs within the same tween as the move: the robot turns from 45 to 65 degrees while it
    // slides to its resting place.
    settle->animate("rotation", radians(kSettledDegrees));
    settle->setOnComplete([this] {
        SpiderOnComplete();
        spider_out_mc->stop();
    });
}

void BathroomDuctExit::SpiderOnComplete() {
    // The snoring is not in this list: it goes on under the sleeping robot until the grate is
    // kicked open or the player leaves.
    for (const char* loop : {"Servos", "RotaryClicks", "ClickyBot"}) sfx().soundManager->stopSound(loop);
    Animating = false;
}

void BathroomDuctExit::GrateHandler() {
    if (GrateOpen) {
        if (walk(room::ServerRoom, Walk::Cross)) sfx().PlaySFX_DuctBangTwo();
        return;
    }
    // Kicked open: the robot and the grate go together; the player may go on at once.
    GrateOpen = true;
    if (spider_out_mc) spider_out_mc->setAlpha(0);
    grate->setAlpha(0);
    sfx().soundManager->stopSound("SnoryBot");
    // Saved at the kick, ahead of the delayed sounds, so the open grate does not depend on the
    // echo being played.
    write("GrateOpen", "Yes");
    sfx().PlaySFX_BarrelKickLight();
    sfx().PlaySFX_MetalDrop();
    later(KICK_ECHO_SECONDS, [this] {
        sfx().PlaySFX_RobotWail();
        sfx().PlaySFX_MetalDropLight();
        sfx().PlaySFX_SuccessLow();
    });
}

} // namespace vantrel
