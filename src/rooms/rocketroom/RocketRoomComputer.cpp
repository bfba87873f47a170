/*
 * Runs a computer screen made of two cooperating parts: a tabbed document browser and a timed
 * installer whose console lies over one of the pages. Touches pass through thin handlers to
 * whichever part owns them, and the tables below describe pages, console rows and steps. The build
 * copies the state of drive and cube from the desk's record into two flags, which the installer's
 * checks read later in the run. A successful run saves its result here and walks to the desk,
 * which reacts to that saved value.
 */
#include "rooms/rocketroom/RocketRoomComputer.h"

#include <iterator>

#include "rooms/kit/DocumentBrowser.h"

#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using Computer = RocketRoomComputer;

constexpr RoomFile kFiles[] = {
    {"rocketRoomComputer_01", "RocketRoomComputer/rocketRoomComputer_bg.jpg"},
    {"rocketRoomComputer_02", "RocketRoomComputer/RocketRoomComputer_Sprite_01.png"},
    {"rocketRoomComputer_03", "RocketRoomComputer/RocketRoomComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomComputer, kFiles};

// The browsers' layout, with this screen's own, wider turn control.
constexpr Point kControl[] = {{558, 63}, {669, 63}, {670, 116}, {561, 112}};
// The touch outline of the button drawn by kInstallConsole at (312, 130); the two are separate
// values, so moving one means moving the other.
constexpr Point kInstallButton[] = {{316, 130}, {468, 130}, {475, 187}, {323, 187}};

// Each tab names the page it starts from, and that name has to match a .name in kPages. The rows
// follow the order of the Document enum.
constexpr TabSpec kTabs[] = {browser::tab(Computer::Cupid, "cupid_00"), browser::tab(Computer::Regulus, "regulus_00"),
                             browser::tab(Computer::Mpp, "mpp"), browser::tab(Computer::Budget, "budget")};
// Adding a document without a tab row, or the reverse, stops the build here. Only the counts are
// compared, so a wrong order or a misspelt page name still compiles.
static_assert(std::size(kTabs) == Computer::DocumentCount && Computer::DocumentCount == browser::kTabCount);

constexpr LookLines kCupid00 = {"The diagram lists the various parts and pieces of a satellite.",
                                "The satellite pictured here I think is the same one in the corner of the room...",
                                "The diagram indicates that the satellite is long-range telescope."};
constexpr LookLines kCupid01 = {"It appears the satellite focused on a particular star.",
                                "Planck-scale Interferomtry Detector....?",
                                "The satellite was looking for particular magenetic fields in deep space...'"};
constexpr LookLines kRegulus00 = {"This must be part of the data returned from the satellite.",
                                  "The 2-dimensional graph has the central area enlarged to greater resolution.",
                                  "I'm not entirely sure what I'm look at here..."};
constexpr LookLines kRegulus01 = {
    "On the screen is a granular piece of data returned from the satellite.",
    "Hmm... appearently and an artificial intelligence found a pattern of prime numbers?",
    "I believe the circular forms correspond to the prime numbers listed."};
// The MPP page has two lines; its third step shows the first again.
constexpr LookLines kMppLines = {"There is a picture of the device to the left.",
                                 "I think the device is used to put information on an 'VEREZ' unit.",
                                 "There is a picture of the device to the left."};
constexpr LookLines kBudgetLines = {
    "hmmm... Seems like Vantrel Corp would like to keep at least a few things secret.",
    "I wonder how they've been spending all the money",
    "I guess everyone could brush up a bit on their social-engineering."};

// Links the "mpp" page's overlay to the installer's console, which build() registers under this
// same key.
constexpr std::string_view kConsole = "console";
// Turning to a second page adds its notebook page (Cupid's adds the first Regulus notes).
constexpr PageSpec kPages[] = {
    {.name = "cupid_00", .tab = Computer::Cupid, .texture = "page_cupid_00", .partner = "cupid_01", .lines = kCupid00},
    {.name = "cupid_01", .tab = Computer::Cupid, .texture = "page_cupid_01", .partner = "cupid_00",
     .noteOnTurn = "regulas_page_00", .lines = kCupid01},
    {.name = "regulus_00", .tab = Computer::Regulus, .texture = "page_regulus_00", .partner = "regulus_01",
     .lines = kRegulus00},
    {.name = "regulus_01", .tab = Computer::Regulus, .texture = "page_regulus_01", .partner = "regulus_00",
     .noteOnTurn = "regulas_page_01", .lines = kRegulus01},
    {.name = "mpp", .tab = Computer::Mpp, .texture = "page_mpp", .overlay = kConsole, .lines = kMppLines},
    {.name = "budget", .tab = Computer::Budget, .texture = "page_budget", .lines = kBudgetLines},
};
// Names tie the tables together: the Cupid tab gives "cupid_00", whose partner is "cupid_01",
// whose partner is "cupid_00" again, so turning goes back and forth. "mpp" and "budget" have no
// partner to turn to.
constexpr TabbedPagesSpec kDocuments{.tabs = kTabs, .pages = kPages, .pictureAt = {304, 66}};

// The rows are counted from 0, and kInstall refers to them through .line, so both tables must keep
// the same order. A failed drive check, for instance, shows its error on row 1 and its cancel text
// on row 2, the row the cube check would have used.
constexpr ConsoleLine kLines[] = {{"line_00_waiting", 0},
                                  {"line_01_error", 35},
                                  {"line_02_error", 68},
                                  {"line_03_installing", 100},
                                  {"line_04_success", 133}};
constexpr StepConsole kInstallConsole{
    .button = "install_highlight", .buttonAt = {312, 130}, .at = {310, 197}, .lines = kLines};

} // namespace

// Two rows carry a condition: the turn control answers while the page can turn, the install button
// while the MPP tab is showing. The button stands before the picture row, so that it is tried
// before the page's comments.
const RocketRoomComputer::Tap RocketRoomComputer::kTaps[] = {
    back(&RocketRoomComputer::onBack),
    cells("tab_", browser::kTabs, &RocketRoomComputer::onTab),
    spot("control", kControl, &RocketRoomComputer::canTurn, &RocketRoomComputer::PageControl),
    spot("install", kInstallButton, &RocketRoomComputer::onMpp, &RocketRoomComputer::RunMPPInstaller),
    spot("picture", browser::kPage, &RocketRoomComputer::PictureHandler),
};

// Seconds after the install touch: the drive at 1.2 (else cancelled at 2.4), the cube at 2.4 (else
// cancelled at 3.6), the write at 3.6, success at 4.8 and the walk back to the desk at 6.3.
const RocketRoomComputer::Step RocketRoomComputer::kInstall[] = {
    {.line = 0, .shows = "line_00_looking", .sounds = {&SoundFX::PlaySFX_ComputerBeepsTwo, &SoundFX::PlaySFX_Click}},
    {.after = 1.2, .check = &RocketRoomComputer::hasDrive, .line = 1, .shows = "line_01_detecting",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_01_error", .cancel = "line_02_cancel",
     .cancelAfter = 1.2},
    {.after = 1.2, .check = &RocketRoomComputer::hasCube, .line = 2, .shows = "line_02_establish",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_02_error", .cancel = "line_03_cancel",
     .cancelAfter = 1.2},
    {.after = 1.2, .line = 3, .shows = "line_03_installing", .sounds = {&SoundFX::PlaySFX_ClickTiny},
     .action = &RocketRoomComputer::writeSuccess},
    {.after = 1.2, .line = 4, .shows = "line_04_success",
     .sounds = {&SoundFX::PlaySFX_ClickTiny, &SoundFX::PlaySFX_SuccessLow}},
    {.after = 1.5, .action = &RocketRoomComputer::RunSolve},
};

// Both parts receive this room while it is still being constructed, and their pictures come later,
// in build().
RocketRoomComputer::RocketRoomComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kDocuments),
      installer(*this, kInstallConsole, kInstall) {}

// The order counts: the background goes down before the pages, and the installer is built before
// its console is handed to them as an overlay and before showDone() sets its finished look.
void RocketRoomComputer::build() {
    background();
    pages.build();
    installer.build();
    pages.addOverlay(kConsole, installer.console);
    if (record().is("WriteSuccess", "Yes")) installer.showDone();
    // A damaged cube in the socket counts as no cube.
    const RoomRecord desk = recordOf(room::RocketRoomComputerDesk);
    // Only "Attached" counts. With "Out" stored, a run shows "line_01_error" at 1.2 s and
    // "line_02_cancel" at 2.4 s, and never reaches the cube check.
    HDAttached = desk.is("HDD", "Attached");
    CubeAttached = !desk.is("CubeDamage", "Attached") && desk.is("Cube", "Attached");
}

void RocketRoomComputer::onBack() {
    leaveTo(room::RocketRoomComputerDesk);
}

// Saved at 3.6 s, well before the walk at 6.3 s, so the desk's enter() finds it on arrival and
// starts its glow and sparks.
void RocketRoomComputer::writeSuccess() { write("WriteSuccess", "Yes"); }

// The machine starts up only for the walk that is taken.
void RocketRoomComputer::RunSolve() {
    if (walk(room::RocketRoomComputerDesk, Walk::Cross)) sfx().PlaySFX_Machine();
}

} // namespace vantrel
