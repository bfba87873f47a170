#include "rooms/robotics/RoboticsRoomKomaPuzzle.h"

#include <numbers>
#include <string>
#include <utility>

#include "engine/display/Image.h"
#include "engine/events/TouchPhase.h"
#include "rooms/kit/EffectLoops.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"roboticsRoomKomaPuzzle_01", "RoboticsRoomKomaPuzzle/roboticsRoomKomaPuzzle_bg.jpg"},
    {"roboticsRoomKomaPuzzle_02", "RoboticsRoomKomaPuzzle/RoboticsRoomKomaPuzzle_Sprite_01.png"},
    {"roboticsRoomKomaPuzzle_03", "RoboticsRoomKomaPuzzle/RoboticsRoomKomaPuzzle_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RoboticsRoomKomaPuzzle, kFiles};

// Disk 0's outline; the others are the same outline moved to their disks.
constexpr std::array<Point, 14> kDisk00{{{17, 144},  {28, 83},   {66, 37},   {115, 15},  {185, 19},
                                         {231, 48},  {261, 92},  {267, 145}, {254, 201}, {220, 241},
                                         {173, 264}, {105, 264}, {51, 228},  {22, 170}}};
constexpr std::array<Point, 14> moved(double dx, double dy) {
    std::array<Point, 14> corners{};
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = {kDisk00[i].x + dx, kDisk00[i].y + dy};
    return corners;
}
constexpr std::array<std::array<Point, 14>, RoboticsRoomKomaPuzzle::DISKS> kDiskHits{
    {kDisk00, moved(250, 0), moved(501, 0), moved(126, 216), moved(376, 216)}};
constexpr std::string_view kDiskHitNames[] = {"00", "01", "02", "03", "04"};

// The needles' pictures, each a bar up from the pivot at (125, 125) of its 250 x 250 frame.
constexpr std::string_view kNeedleTextures[] = {"two", "four", "two", "three", "three"};
constexpr double PIVOT = 125;
constexpr int DIAL = 1;

constexpr const char* kLoops[] = {"RotaryClicks", "WindUp"};

} // namespace

// Every touch acts as its finger is lifted: the back button walks, and the drag ends either way.
const RoboticsRoomKomaPuzzle::Tap RoboticsRoomKomaPuzzle::kTaps[] = {
    back(&RoboticsRoomKomaPuzzle::onBack),
    otherwise(&RoboticsRoomKomaPuzzle::DragEnded),
};

const RoboticsRoomKomaPuzzle::Cue RoboticsRoomKomaPuzzle::kSolved[] = {
    {1.5, &RoboticsRoomKomaPuzzle::RunSolve},
};

RoboticsRoomKomaPuzzle::RoboticsRoomKomaPuzzle(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RoboticsRoomKomaPuzzle::build() {
    background();
    const RoomRecord own = record();
    DiskAttached = own.is("Dial", "Attached");
    // The five angles are written together, so "00" tells whether they were; a value that is not a
    // finite angle within [-pi, pi] reads as the needle's start.
    if (own.has("00")) {
        for (int i = 0; i < DISKS; ++i)
            needles.set(i, own.number(std::string(kDiskHitNames[i]), DialNeedles::startRadians(i), -std::numbers::pi,
                                      std::numbers::pi));
    }
    for (size_t i = 0; i < DISKS; ++i) {
        const Point centre = DialNeedles::CENTRES[i];
        disk[i] = picture("disk", centre.x, centre.y);
        disk[i]->setPivotX(PIVOT);
        disk[i]->setPivotY(PIVOT);
    }
    for (size_t i = 0; i < DISKS; ++i) {
        const Point centre = DialNeedles::CENTRES[i];
        needle[i] = picture(std::string(kNeedleTextures[i]), centre.x, centre.y);
        needle[i]->setPivotX(PIVOT);
        needle[i]->setPivotY(PIVOT);
    }
    disk[DIAL]->setAlpha(DiskAttached ? 1 : 0);
    needle[DIAL]->setAlpha(DiskAttached ? 1 : 0);
    showNeedles();
}

void RoboticsRoomKomaPuzzle::enter() {
    for (size_t i = 0; i < DISKS; ++i) hotspots().add(kDiskHitNames[i], kDiskHits[i], this);
}

void RoboticsRoomKomaPuzzle::showNeedles() {
    for (int i = 0; i < DISKS; ++i) needle[static_cast<size_t>(i)]->setRotation(needles.rotation(i));
}

// "began" picks the disk under the finger (the first of 0 to 4); the missing dial's place takes the
// dial instead. "moved" turns the chosen disk's needles, wherever the finger goes meanwhile.
void RoboticsRoomKomaPuzzle::onOtherPhase(const Touch& touch) {
    if (touch.phase() == TouchPhase::BEGAN) {
        for (int i = 0; i < DISKS; ++i) {
            if (!hotspots().hit(kDiskHitNames[static_cast<size_t>(i)], touch.globalX(), touch.globalY())) continue;
            if (i == DIAL && !DiskAttached) {
                AttachKomaDialHandler();
                return;
            }
            sfx().PlaySFX_RotaryClicks();
            sfx().PlaySFX_WindUp();
            if (!mLoopsOwned) {
                for (const char* loop : kLoops) ownLoop(loop);
                mLoopsOwned = true;
            }
            needles.begin(i, touch.globalX(), touch.globalY());
            return;
        }
    } else if (touch.phase() == TouchPhase::MOVED) {
        if (needles.move(touch.globalX(), touch.globalY())) showNeedles();
    }
}

void RoboticsRoomKomaPuzzle::onBack() {
    leaveTo(room::RoboticsRoomKoma);
    DragEnded();
}

// The end of every touch: the loops stop, the five angles are saved together, and the lock is tried.
void RoboticsRoomKomaPuzzle::DragEnded() {
    for (const char* loop : kLoops) stopEffect(sfx(), loop);
    needles.end();
    std::array<std::pair<std::string, SaveValue>, DISKS> angles;
    for (int i = 0; i < DISKS; ++i) angles[static_cast<size_t>(i)] = {std::string(kDiskHitNames[static_cast<size_t>(i)]), needles.rotation(i)};
    write(angles);
    Solve();
}

void RoboticsRoomKomaPuzzle::AttachKomaDialHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::KomaDial)) {
        say("Looks one of the dials here is missing...");
        return;
    }
    sfx().PlaySFX_GearsThree();
    DiskAttached = true;
    disk[DIAL]->setAlpha(1);
    needle[DIAL]->setAlpha(1);
    write("Dial", "Attached");
    inventory.removeItemFromInventory(Item::KomaDial);
}

void RoboticsRoomKomaPuzzle::Solve() {
    if (!needles.solves(DiskAttached)) return;
    sfx().PlaySFX_GearsThree();
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_PowerPulse();
    Animating = true;
    write("Solved", "Yes");
    runTimeline(kSolved);
}

// Refused when the back button has already taken the player there, or play is being left.
void RoboticsRoomKomaPuzzle::RunSolve() {
    if (!walk(room::RoboticsRoomKoma, Walk::Cross)) Animating = false;
}

} // namespace vantrel
