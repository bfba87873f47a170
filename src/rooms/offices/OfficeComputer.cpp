#include "rooms/offices/OfficeComputer.h"

#include <iterator>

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

constexpr Point kVerezTab[] = {{22, 93}, {266, 92}, {268, 151}, {23, 151}};
constexpr Point kHercTab[] = {{23, 170}, {269, 169}, {266, 228}, {22, 228}};
constexpr Point kKorpusTab[] = {{21, 247}, {270, 247}, {269, 308}, {21, 309}};
constexpr Point kPalTab[] = {{21, 325}, {270, 325}, {270, 385}, {21, 385}};
constexpr std::span<const Point> kTabCells[] = {kVerezTab, kHercTab, kKorpusTab, kPalTab};
constexpr HotspotGrid kTabHotspots{.polygons = kTabCells};
constexpr Point kControl[] = {{578, 63}, {669, 63}, {670, 116}, {581, 112}};
constexpr Point kPicture[] = {{323, 67}, {654, 64}, {755, 127}, {751, 384}, {591, 458}, {326, 456}};

constexpr TabSpec kTabs[] = {
    {"knub_00", {265, 100}, "highlight_rect", {28, 97}, "verez"},
    {"knub_01", {264, 176}, "highlight_rect", {28, 175}, "herc_00"},
    {"knub_02", {265, 254}, "highlight_rect", {28, 254}, "korpus"},
    {"knub_03", {264, 332}, "highlight_rect", {28, 331}, "pal_00"},
};
static_assert(std::size(kTabs) == Computer::TabCount && std::size(kTabCells) == Computer::TabCount);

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
    cells("tab_", kTabHotspots, &OfficeComputer::onTab),
    spot("control", kControl, &OfficeComputer::canTurn, &OfficeComputer::onTurn),
    spot("picture", kPicture, &OfficeComputer::PictureHandler),
};

OfficeComputer::OfficeComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kDocuments) {}

void OfficeComputer::build() {
    background();
    pages.build();
}

void OfficeComputer::onBack() {
    sfx().PlaySFX_Powm();
    walk(room::OfficeDraftsman, Walk::Cross);
}

} // namespace vantrel
