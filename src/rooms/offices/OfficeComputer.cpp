/*
 * Shows a set of document pages under tabs, described wholly by constant tables. `kTabs` and
 * `kPages` go into `kDocuments`, which is handed to the `TabbedPages` member when the room is
 * constructed; `build` then lays out the background and the pages. After that the tap table turns
 * a touch on a tab, the turn control or the page into one call on `pages`, and the room itself
 * holds no page state.
 */
#include "rooms/offices/OfficeComputer.h"

#include <iterator>

#include "rooms/kit/DocumentBrowser.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using Computer = OfficeComputer;

constexpr RoomFile kFiles[] = {
    {"officeComputer_01", "OfficeComputer/officeComputer_bg.jpg"},
    {"officeComputer_02", "OfficeComputer/OfficeComputer_Sprite_01.png"},
    {"officeComputer_03", "OfficeComputer/OfficeComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeComputer, kFiles};

// The strings are names of rows in `kPages`; a tab with two pages names the first, so `Herc` goes
// with "herc_00" and not "herc_01".
constexpr TabSpec kTabs[] = {
    browser::tab(Computer::Verez, "verez"),
    browser::tab(Computer::Herc, "herc_00"),
    browser::tab(Computer::Korpus, "korpus"),
    browser::tab(Computer::Pal, "pal_00"),
};
// `onTab` passes a tab on as a plain number, so a tab added to the enum without a row here, or
// beyond the count the browser layout has, must stop the build.
static_assert(std::size(kTabs) == Computer::TabCount && Computer::TabCount == browser::kTabCount);

constexpr LookLines kVerezLines = {
    "The diagram appears to describe a sort of artifical brain.",
    "Hmm... so this structure has as many, or nearly as many, connections as there are within the human brain?",
    "I wonder what the cube's personality is like."};
constexpr LookLines kHerc00Lines = {"Design specifications for a six-legged robot.",
                                    "Kinda cute, in a spider crab hybrid monster sort of way.", "'Hercules.'"};
constexpr LookLines kHerc01Lines = {"The diagram dicusses the power supply for the Hercules robot.",
                                    "I think this robot was designed for search and rescue, maybe construction.",
                                    "The 'Manti-Core' is located under the primary access sheild..."};
constexpr LookLines kKorpusLines = {"KORPUS: Kinetic Operation Process Utility System...",
                                    "Design specifications for the a humaniod bi-pedal robot.",
                                    "The 'Manti-Core' power supply is placed in the chest cavity of the robot."};
constexpr LookLines kPal00Lines = {"A engineering document about PAL, or Patterning Algorithm.",
                                   "PAL appears to be both a set a hardware and software.",
                                   "PAL is hardware based pattern recogination system ?"};
constexpr LookLines kPal01Lines = {"This must be some of the sample data PAL has been working with.",
                                   "PAL seems to be able to identify at least three distinct solid forms.",
                                   "Sphere, Cylinders and Cubes... Oh my!"};

// Partners point at each other, so the control leads from herc_00 to herc_01 and back again; a new
// pair needs both links. The notes for turning sit on the second page's row, while korpus, with no
// partner, has its note under `noteOnTab`.
constexpr PageSpec kPages[] = {
    {.name = "verez", .tab = Computer::Verez, .texture = "verez", .lines = kVerezLines},
    {.name = "herc_00", .tab = Computer::Herc, .texture = "herc_00", .partner = "herc_01", .lines = kHerc00Lines},
    {.name = "herc_01", .tab = Computer::Herc, .texture = "herc_01", .partner = "herc_00", .noteOnTurn = "hercy",
     .lines = kHerc01Lines},
    {.name = "korpus", .tab = Computer::Korpus, .texture = "korpus", .noteOnTab = "korpy", .lines = kKorpusLines},
    {.name = "pal_00", .tab = Computer::Pal, .texture = "pal_00", .partner = "pal_01", .lines = kPal00Lines},
    {.name = "pal_01", .tab = Computer::Pal, .texture = "pal_01", .partner = "pal_00", .noteOnTurn = "pal",
     .lines = kPal01Lines},
};
constexpr TabbedPagesSpec kDocuments{.tabs = kTabs, .pages = kPages, .pictureAt = {304, 66}};

} // namespace

// The tabs first; the turn control only on a page with a partner (elsewhere its place is the page's).
const OfficeComputer::Tap OfficeComputer::kTaps[] = {
    back(&OfficeComputer::onBack),
    cells("tab_", browser::kTabs, &OfficeComputer::onTab),
    spot("control", browser::kControl, &OfficeComputer::canTurn, &OfficeComputer::onTurn),
    spot("picture", browser::kPage, &OfficeComputer::PictureHandler),
};

// `pages` takes `*this` during construction. The `RoomOf` base is already complete at that point,
// because bases are initialized before members.
OfficeComputer::OfficeComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kDocuments) {}

void OfficeComputer::build() {
    background();
    pages.build();
}

// Leaves at once whatever page is shown; it does not step back through the pages.
void OfficeComputer::onBack() {
    leaveTo(room::OfficeDraftsman);
}

} // namespace vantrel
