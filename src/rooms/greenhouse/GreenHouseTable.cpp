/*
 * Shows the greenhouse table as its record left it, lets the player take and place items, and
 * plays the filling of the syringe after the microscope is solved. build turns the records into
 * flags and picture alphas and decides whether a fill is due; enter then starts the sounds,
 * restores the book and begins that fill. The tap handlers keep flag, picture and record in step,
 * so the next build gives the same view. The fill is a chain of tweens, each step starting the
 * next as it ends.
 */
#include "rooms/greenhouse/GreenHouseTable.h"

#include <string>
#include <string_view>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseTable_01", "GreenHouseTable/greenHouseTable_bg.jpg"},
    {"greenHouseTable_02", "GreenHouseTable/GreenHouseTable_Sprite_01.png"},
    {"greenHouseTable_03", "GreenHouseTable/GreenHouseTable_Sprite_01.xml"},
    {"greenHouseTable_04", "GreenHouseTable/ViridiBook_Sprite_01.png"},
    {"greenHouseTable_05", "GreenHouseTable/ViridiBook_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseTable, kFiles};

constexpr Point kMachine[] = {{254, 292}, {243, 103}, {303, 16},  {528, 0},  {693, 106},
                              {726, 325}, {435, 388}, {375, 327}, {288, 337}};
constexpr Point kSyringe[] = {{560, 134}, {602, 98}, {633, 98}, {658, 144}, {724, 273}, {622, 297}};
constexpr Point kTongs[] = {{154, 307}, {208, 161}, {236, 122}, {283, 142},
                            {278, 197}, {236, 330}, {198, 349}, {166, 330}};
constexpr Point kJar[] = {{25, 273}, {33, 246}, {99, 234}, {124, 249}, {136, 334}, {126, 358}, {74, 372}, {46, 362}};
constexpr Point kTube[] = {{318, 68}, {495, 58}, {492, 115}, {438, 166}, {310, 175}};
constexpr Point kMicroscope[] = {{415, 252}, {420, 176}, {504, 83},  {540, 89},
                                 {547, 115}, {537, 291}, {482, 324}, {431, 309}};
constexpr Point kBook[] = {{95, 435}, {109, 402}, {243, 341}, {300, 364}, {381, 368}, {370, 456}, {233, 454}, {173, 487}};
constexpr Point kOpenBook[] = {{95, 29}, {647, 29}, {701, 107}, {701, 395}, {598, 455}, {98, 455}};

constexpr std::string_view kBookPages[] = {"viridi_page_00", "viridi_page_01"};
// "OpenBook" must match the spot of that name in kTaps, which is given no corners there; the
// outline comes from kOpenBook here.
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "hex_notes",
    .nextHotspot = "OpenBook",
    .nextCorners = kOpenBook,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

// The filled tubes stand over the empty ones at x 332, 393 and 451, so fading one out leaves its
// empty glass. The two syringe pictures share a single place, so that one can fade in over the
// other.
constexpr Placed kEmptyTubes{"empty_tubes", 332, 83};
constexpr Placed kRedTube{"blue_red", 393, 89};
constexpr Placed kBlueTube{"blue_tube", 332, 93};
constexpr Placed kYellowTube{"yellow_tube", 451, 86};
constexpr Placed kJarPicture{"jars", 38, 258};
constexpr Placed kSyringePicture{"syringe", 588, 130};
constexpr Placed kSyringeFull{"syringe_full", 588, 130};
constexpr Placed kTongsPicture{"tongs", 166, 138};
constexpr Placed kSlide{"slide", 445, 251};
constexpr std::string_view kSlideEmpty = "slide_empty";

constexpr LookLines kMicroscopeLines = {
    "I can't see anything under microscope.", "On the bed of the mircoscope is an area where slides are placed.",
    "Until I put something under the lens of the microscope, I won't see anything through the glass."};
// The first line comes round again in place of a third.
constexpr LookLines kTubeLines = {"There is a glass tube with a yellow fluid connected to the machine.",
                                  "There are spaces for two more tubes to be inserted",
                                  "There is a glass tube with a yellow fluid connected to the machine."};

// Both the fade of the old sounds and the wait before the new one, which therefore begins as the
// others fall silent.
constexpr double FADE_SECONDS = 0.5;

} // namespace

// The order matters: the back entry with the condition stands before the plain one, so that with
// the book open it closes the book instead of leaving the room.
const GreenHouseTable::Tap GreenHouseTable::kTaps[] = {
    // The book, while it is open: the back button closes it and only its page answers.
    back(&GreenHouseTable::closeBook, &GreenHouseTable::BookIsOpen),
    spot("OpenBook", {}, &GreenHouseTable::BookIsOpen, &GreenHouseTable::turnPage),
    stopIf(&GreenHouseTable::BookIsOpen),
    // The table. The machine covers most of it and comes last.
    back(&GreenHouseTable::onBack),
    spot("microscope", kMicroscope, &GreenHouseTable::MicroscopeHandler),
    spot("jar", kJar, &GreenHouseTable::JarHandler),
    spot("syringe", kSyringe, &GreenHouseTable::SyringeHandler),
    spot("tongs", kTongs, &GreenHouseTable::TongsHandler),
    spot("book", kBook, &GreenHouseTable::openBook),
    spot("tube", kTube, &GreenHouseTable::TubeHandler),
    says("machine", kMachine, "The machine has an unusual design... I wonder what it is called...."),
};

GreenHouseTable::GreenHouseTable(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void GreenHouseTable::build() {
    background();
    // Only "Yes" counts. After an "Almost" the table still treats the microscope as unsolved and
    // lets the player go back to it.
    MicroscopeSolved = recordOf(room::GreenHouseMicroscope).is("Solved", "Yes");

    // A missing record reads as one without keys: the first visit's table.
    const RoomRecord own = record();
    // The key is absent, "Yes" (full and on the stand) or "PickedUp" (full and taken). The last
    // reads as false here, which is why drained tests for it separately.
    SyringeFull = own.is("SyringeFull", "Yes");
    BlueTubeAttached = own.is("BlueTube", "Attached");
    RedTubeAttached = own.is("RedTube", "Attached");
    SlideAttached = own.is("Slide", "Attached");
    TongsPickedUp = own.is("Tongs", "PickedUp");
    JarPickedUp = own.is("Jar", "PickedUp");
    SyringeAttached = own.is("Syringe", "Attached");
    // The machine shows drained once its fill has gone into the syringe: on the stand, or taken.
    // An empty syringe taken back leaves the tubes as they are.
    const bool drained = (SyringeAttached && MicroscopeSolved && SyringeFull) ||
                         (own.is("Syringe", "PickedUp") && own.is("SyringeFull", "PickedUp"));
    // Worked out here, acted on in enter. With the syringe on the stand and the microscope solved,
    // either this or drained is true: the fill is still to come or already done.
    mFillOnEntry = SyringeAttached && MicroscopeSolved && !SyringeFull;

    emptyTubes = picture(kEmptyTubes, drained ? 1 : 0);
    redTube = picture(kRedTube, RedTubeAttached && !SyringeFull && !drained ? 1 : 0);
    blueTube = picture(kBlueTube, BlueTubeAttached && !SyringeFull && !drained ? 1 : 0);
    yellowTube = picture(kYellowTube, drained ? 0 : 1);
    jar = picture(kJarPicture, JarPickedUp ? 0 : 1);
    // Once the microscope is solved the empty syringe stays hidden here even when it is on the
    // stand. Either the full picture stands in its place or startFill brings the empty one up on
    // entry.
    syringe = picture(kSyringePicture, SyringeAttached && !MicroscopeSolved ? 1 : 0);
    syringeFull = picture(kSyringeFull, drained && SyringeAttached ? 1 : 0);
    tongs = picture(kTongsPicture, TongsPickedUp ? 0 : 1);
    slide = picture(kSlide, SlideAttached ? 1 : 0);
    if (MicroscopeSolved) show(*slide, std::string(kSlideEmpty));
}

void GreenHouseTable::enter() {
    firstVisitMusic([](Music& music) { music.LoadXFiles(true, 3); });
    book.restore();
    if (mFillOnEntry) startFill();
    ambient().LoadHorrorBreath(true, 4);
    ambient().soundManager->tweenVolumeComplex("SpaceHumPower", 0, FADE_SECONDS, std::string("stop"));
    ambient().soundManager->tweenVolumeComplex("Drone", 0, FADE_SECONDS, std::string("stop"));
    gameAfter(FADE_SECONDS, [](Services& services) { services.AmbientObj->LoadSlipperyPlants(true, 999); });
}

void GreenHouseTable::onBack() {
    leaveTo(room::GreenHouse);
}

// ---- the microscope --------------------------------------------------------------------------------

void GreenHouseTable::MicroscopeHandler() {
    // Being solved is tested first, so the close-up cannot be entered again. SlideHandler only
    // places the slide, so going in takes another tap.
    if (MicroscopeSolved) say("I believe I'm done with this microscope and machine.");
    else if (SlideAttached) walk(room::GreenHouseMicroscope, Walk::Black);
    else SlideHandler();
}

void GreenHouseTable::SlideHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::Slide)) {
        lookAt(kMicroscopeLines);
        return;
    }
    sfx().PlaySFX_ItemPlace();
    SlideAttached = true;
    slide->setAlpha(1);
    write("Slide", "Attached");
    inventory.removeItemFromInventory(Item::Slide);
}

// ---- what lies on the table ------------------------------------------------------------------------

void GreenHouseTable::JarHandler() {
    // The result of takeItem becomes the flag, so a failed take leaves the jar available for
    // another try. The tongs work the same way.
    if (!JarPickedUp) JarPickedUp = takeItem(Item::Jar, *jar, "Jar");
}

void GreenHouseTable::TongsHandler() {
    if (!TongsPickedUp) TongsPickedUp = takeItem(Item::LabTongs, *tongs, "Tongs");
}

// The stand takes the empty syringe and gives back what is on it, empty or full. Putting it on never
// fills it: the next visit does.
void GreenHouseTable::SyringeHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // The armed item matters only while the stand is empty. With a syringe on it, a tap tries to
    // take that back whatever is armed.
    if (!SyringeAttached) {
        if (!inventory.isArmed(Item::Syringe)) {
            say("The there's a some type of stand located on the machine.");
            return;
        }
        sfx().PlaySFX_Thump();
        SyringeAttached = true;
        syringe->setAlpha(1);
        syringeFull->setAlpha(0);
        write("Syringe", "Attached");
        inventory.removeItemFromInventory(Item::Syringe);
        return;
    }
    // A full inventory keeps the syringe on the stand.
    if (!takeItem(SyringeFull ? Item::SyringeFull : Item::Syringe, {syringe.get(), syringeFull.get()}, "Syringe"))
        return;
    // Replaces "Yes", so the next build still shows the tubes drained although the stand is empty.
    // Without this the yellow tube would look full again.
    if (SyringeFull) write("SyringeFull", "PickedUp");
    SyringeAttached = false;
}

void GreenHouseTable::TubeHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // An armed tube is fitted before any remark is considered. The remaining branches only talk,
    // going by the tubes already in: none, one, then both.
    if (inventory.isArmed(Item::TubeBlue)) {
        sfx().PlaySFX_TVBlip();
        write("BlueTube", "Attached");
        BlueTubeAttached = true;
        blueTube->setAlpha(1);
        inventory.removeItemFromInventory(Item::TubeBlue);
    } else if (inventory.isArmed(Item::TubeRed)) {
        sfx().PlaySFX_TVBlip();
        write("RedTube", "Attached");
        RedTubeAttached = true;
        redTube->setAlpha(1);
        inventory.removeItemFromInventory(Item::TubeRed);
    } else if (!BlueTubeAttached && !RedTubeAttached) {
        lookAt(kTubeLines);
    } else if (!BlueTubeAttached || !RedTubeAttached) {
        say("There is still space for another tube.");
    } else if (MicroscopeSolved) {
        say("The tubes have drained and are now empty.");
    } else {
        say("The three tubes wait to recieve the proper instructions from the machine.");
    }
}

// ---- the fill --------------------------------------------------------------------------------------

// The visit after the microscope is solved with the syringe on the stand: "SyringeFull" is saved at
// once, then the three tubes fade into the syringe one after another.
void GreenHouseTable::startFill() {
    // Flag and record say full before the first fade. If the visit is cut short, the next build
    // finds "Yes", shows the finished state and leaves mFillOnEntry false, so the fill does not
    // run twice.
    SyringeFull = true;
    Animating = true;
    emptyTubes->setAlpha(1);
    // build left this hidden. It stays at alpha 1 under the full picture after the fill, which is
    // why SyringeHandler gives takeItem both pictures.
    syringe->setAlpha(1);
    syringeFull->setAlpha(0);
    yellowTube->setAlpha(1);
    redTube->setAlpha(1);
    blueTube->setAlpha(1);
    write("SyringeFull", "Yes");
    sfx().PlaySFX_Machine();
    // One step passes with only the machine's sound. With the four fades that follow, the fill
    // lasts five times FILL_STEP_SECONDS.
    later(FILL_STEP_SECONDS, [this] { FillSyringe00(); });
}

// Each step is started only by the completion of the one before, so a missing link would stop the
// fill halfway with Animating still set.
void GreenHouseTable::fillStep(const std::shared_ptr<Image>& target, double alpha, void (GreenHouseTable::*next)()) {
    auto fade = tween(target, FILL_STEP_SECONDS);
    fade->fadeTo(alpha);
    fade->setOnComplete([this, next] { (this->*next)(); });
}

void GreenHouseTable::FillSyringe00() {
    // The tubes drain from right to left: yellow at x 451, nearest the stand at 588, then red at
    // 393 and blue at 332.
    sfx().PlaySFX_AirDecompress();
    fillStep(yellowTube, 0, &GreenHouseTable::FillSyringe01);
}

void GreenHouseTable::FillSyringe01() {
    sfx().PlaySFX_AirDecompress();
    sfx().PlaySFX_Gurgles();
    fillStep(redTube, 0, &GreenHouseTable::FillSyringe02);
}

void GreenHouseTable::FillSyringe02() {
    sfx().PlaySFX_AirDecompress();
    fillStep(blueTube, 0, &GreenHouseTable::FillSyringe03);
}

void GreenHouseTable::FillSyringe03() {
    sfx().PlaySFX_OhmTwo();
    // The only fade towards 1: the full picture comes up over the empty one, so the syringe seems
    // to fill.
    fillStep(syringeFull, 1, &GreenHouseTable::filled);
}

} // namespace vantrel
