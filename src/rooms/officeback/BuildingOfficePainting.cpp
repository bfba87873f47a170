/*
 * Layers a painting, a safe door and a tube so that each can be reached only once the one before
 * it is out of the way. build restores the saved flags and picks the pictures, and enter then fits
 * the touch outlines to the same flags. After that the painting and safe handlers flip their flag
 * and bring picture, outline and record into line with it. When the lock's record says solved and
 * the safe is not yet unlocked, build saves the safe as open at once, and enter starts the timer
 * that shows the door opening.
 */
#include "rooms/officeback/BuildingOfficePainting.h"

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficePainting_01", "BuildingOfficePainting/buildingOfficePainting_bg.jpg"},
    {"buildingOfficePainting_02", "BuildingOfficePainting/BuildingOfficePainting_Sprite_01.png"},
    {"buildingOfficePainting_03", "BuildingOfficePainting/BuildingOfficePainting_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficePainting, kFiles};

// The hanging painting covers the safe and the tube, and is tested first.
constexpr Point kPaintingHanging[] = {{126, 2}, {559, 44}, {556, 452}, {129, 493}};
constexpr Point kPaintingAside[] = {{0, 0}, {110, 0}, {114, 507}, {0, 389}};
// Shut, the outline spans the safe's front and would take touches meant for the tube, which is
// listed after it; open, it moves right onto the door, from x = 443, and leaves the tube's outline
// (up to x = 425) free.
constexpr Point kSafeShut[] = {{261, 133}, {463, 144}, {461, 341}, {262, 350}};
constexpr Point kSafeOpen[] = {{443, 141}, {601, 114}, {626, 122}, {626, 355}, {610, 366}, {443, 340}};
constexpr Point kSkull[] = {{587, 20}, {636, 16}, {788, 105}, {703, 260}, {673, 252}};
constexpr Point kTube[] = {{265, 304}, {327, 158}, {360, 166}, {425, 261}, {415, 328}, {330, 339}};

constexpr LookLines kSkullLines = {"A horned skull hangs on the wall.",
                                   "The skull resembles a bull, but the horn's are unsually large.",
                                   "Funny... I can't seem to figure what region of the world the map shows..."};

} // namespace

const BuildingOfficePainting::Tap BuildingOfficePainting::kTaps[] = {
    back(&BuildingOfficePainting::onBack),
    spot("painting", kPaintingHanging, &BuildingOfficePainting::PaintingHandler),
    spot("safe", kSafeShut, &BuildingOfficePainting::SafeHandler),
    look("skull", kSkull, kSkullLines),
    spot("tube", kTube, &BuildingOfficePainting::safeOpen, &BuildingOfficePainting::TubeHandler),
};

BuildingOfficePainting::BuildingOfficePainting(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficePainting::build() {
    background();
    const RoomRecord own = record();
    SafeUnlocked = own.is("SafeUnlocked", "Yes");
    SafeOpen = own.is("Safe", "Open");
    PaintingOpen = own.is("Painting", "Open");
    TubePickedUp = own.is("Tube", "PickedUp");
    tube = picture("tube_alone", 266, 167, TubePickedUp ? 0 : 1);
    safe_on = picture("lid_on", 259, 132);
    safe_off = picture("lid_off", 443, 124);
    painting_on = picture("canvas_on", 113, 0);
    painting_off = picture("canvas_off", 0, 0);
    showPainting();

    // The safe stays locked until its lock is solved; the first entry after that unlocks it. The door
    // is seen to open only after the wait, but the record holds it open at once.
    bool doorShown = false;
    if (recordOf(room::BuildingOfficeLock).is("Solved", "Yes")) {
        if (!SafeUnlocked) {
            mUnlocking = true;
            // Animating holds touches back until OpenSafe clears it. SafeOpen is already true, so
            // enter gives the safe its open outline during the wait.
            SafeUnlocked = SafeOpen = Animating = true;
            write({{"SafeUnlocked", "Yes"}, {"Safe", "Open"}});
            mTubeReachable = true;
        } else if (SafeOpen) {
            // On later entries the saved door state decides: an open door is drawn open at once
            // with the tube in reach, a shut one leaves both false.
            mTubeReachable = true;
            doorShown = true;
        }
    }
    showSafe(doorShown);
}

void BuildingOfficePainting::enter() {
    if (SafeOpen) hotspots().reshape("safe", kSafeOpen);
    if (PaintingOpen) hotspots().reshape("painting", kPaintingAside);
    hotspots().setEnabled("tube", mTubeReachable);
    if (mUnlocking) {
        sfx().PlaySFX_RotaryClicks(1);
        later(UNLOCK_SECONDS, [this] { OpenSafe(); });
    }
}

void BuildingOfficePainting::showPainting() {
    painting_on->setAlpha(PaintingOpen ? 0 : 1);
    painting_off->setAlpha(PaintingOpen ? 1 : 0);
}

void BuildingOfficePainting::showSafe(bool open) {
    safe_on->setAlpha(open ? 0 : 1);
    safe_off->setAlpha(open ? 1 : 0);
}

void BuildingOfficePainting::onBack() {
    leaveTo(room::BuildingOfficeBack);
}

// Swings aside, or back into place while the safe's door is shut.
void BuildingOfficePainting::PaintingHandler() {
    // Only the way back is refused. The hanging outline is tested first and covers the tube, so
    // closing it over an open safe would put the tube out of reach.
    if (PaintingOpen && SafeOpen) {
        say("I should close the safe before putting the picture frame back into place...");
        return;
    }
    PaintingOpen = !PaintingOpen;
    PaintingOpen ? sfx().PlaySFX_CreakyOpen() : sfx().PlaySFX_CreakyClose();
    showPainting();
    hotspots().reshape("painting", PaintingOpen ? std::span<const Point>(kPaintingAside) : kPaintingHanging);
    write("Painting", PaintingOpen ? "Open" : "Closed");
}

void BuildingOfficePainting::SafeHandler() {
    if (!SafeUnlocked) {
        walk(room::BuildingOfficeLock, Walk::Cross);
        return;
    }
    SafeOpen = !SafeOpen;
    SafeOpen ? sfx().PlaySFX_FridgeOpen() : sfx().PlaySFX_FridgeClose();
    showSafe(SafeOpen);
    // The outlines have 6 and 4 points and so are arrays of different types; the explicit span
    // gives the conditional one common type.
    hotspots().reshape("safe", SafeOpen ? std::span<const Point>(kSafeOpen) : kSafeShut);
    hotspots().setEnabled("tube", SafeOpen);
    write("Safe", SafeOpen ? "Open" : "Closed");
}

void BuildingOfficePainting::TubeHandler() {
    if (TubePickedUp) {
        say("The safe is empty...");
        return;
    }
    TubePickedUp = takeItem(Item::TubeRed, *tube, "Tube");
}

// Ends the wait started in enter. The safe's flags and record were set in build, so only the
// picture and the hold on touches are left to change.
void BuildingOfficePainting::OpenSafe() {
    sfx().PlaySFX_FridgeOpen();
    Animating = false;
    showSafe(true);
}

} // namespace vantrel
