/*
 * Shows four office documents one at a time, chosen from a list, with a page control for the
 * two-page one and remarks about the picture. The tables hold the content: kEntries ties list
 * entries to page names, kPages ties pages to textures and remarks, and kDocuments hands both to
 * the TabbedPages member, which the touch handlers in the header call. The room itself draws the
 * background, offers two notebook pages on entry and leads back to the desk.
 */
#include "rooms/office/BuildingOfficeComputer.h"

#include <iterator>

#include "rooms/kit/DocumentBrowser.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using Computer = BuildingOfficeComputer;

constexpr RoomFile kFiles[] = {
    {"buildingOfficeComputer_01", "BuildingOfficeComputer/buildingOfficeComputer_bg.jpg"},
    {"buildingOfficeComputer_02", "BuildingOfficeComputer/BuildingOfficeComputer_Sprite_01.png"},
    {"buildingOfficeComputer_03", "BuildingOfficeComputer/BuildingOfficeComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeComputer, kFiles};

// The list's knobs and highlights, and what each entry opens; choosing the proposal saves
// "proposal".
constexpr TabSpec kEntries[] = {
    browser::tab(Computer::Proposal, "proposal00", "proposal"),
    browser::tab(Computer::Containment, "contaiment"),
    browser::tab(Computer::Accelerator, "accelerator"),
    browser::tab(Computer::Memo, "memo"),
};
// An Entry added without a row here, or the reverse, stops the build. The check compares counts
// only, so the order of the rows is not guarded by it.
static_assert(std::size(kEntries) == BuildingOfficeComputer::EntryCount);

// Joined at run time, so this string and the lines made from it are const where the other remarks
// are constexpr. It has to stand above kProposalLines, because objects in one file are initialised
// from top to bottom.
const std::string kProposalRemark =
    std::string(answers::ScientistName) + " wrote this proposal. She clearly thinks her idea is brilliant.";
const LookLines kProposalLines = {kProposalRemark,
                                  "The Horizon machine has something to do with collapsing space-time",
                                  "I wonder if this research is dangerous at all?"};
constexpr LookLines kContainmentLines = {
    "It appears to be a diagram of some type high-tech chamber.",
    "What ever it is, it looks likes it's meant to contain something powerful.", "Is this the Horizon project?"};
constexpr LookLines kAcceleratorLines = {"It looks like some type of machine.",
                                         "It's hard to get a sense of scale from looking at the diagram.",
                                         "Is this the Horizon project?"};
constexpr LookLines kMemoLines = {"A schematic of a complex circuit",
                                  "There appears to be three possible position for each switch",
                                  "'Containment Relaxation Circuit Configuration', hmmm... what does that mean?"};

// The two proposal pages name each other as partner; the other pages have none and cannot be
// turned.
const PageSpec kPages[] = {
    {.name = "proposal00", .tab = Computer::Proposal, .texture = "horizon_page_00", .partner = "proposal01",
     .lines = kProposalLines},
    {.name = "proposal01", .tab = Computer::Proposal, .texture = "horizon_page_01", .partner = "proposal00",
     .lines = kProposalLines},
    {.name = "contaiment", .tab = Computer::Containment, .texture = "page_containment", .lines = kContainmentLines},
    {.name = "accelerator", .tab = Computer::Accelerator, .texture = "page_accelerator", .lines = kAcceleratorLines},
    {.name = "memo", .tab = Computer::Memo, .texture = "page_budget", .lines = kMemoLines},
};
const TabbedPagesSpec kDocuments{.tabs = kEntries, .pages = kPages, .pictureAt = {304, 61}};

} // namespace

// Each list entry gets its own instantiation of entryTouched, since a spot's handler here takes no
// argument. The page control answers only while pages.canTurn() holds.
const BuildingOfficeComputer::Tap BuildingOfficeComputer::kTaps[] = {
    back(&BuildingOfficeComputer::onBack),
    spot("proposal", browser::kTab0, &BuildingOfficeComputer::entryTouched<Proposal>),
    spot("contaiment", browser::kTab1, &BuildingOfficeComputer::entryTouched<Containment>),
    spot("accelerator", browser::kTab2, &BuildingOfficeComputer::entryTouched<Accelerator>),
    spot("memo", browser::kTab3, &BuildingOfficeComputer::entryTouched<Memo>),
    spot("prop_control", browser::kControl, &BuildingOfficeComputer::onProposal, &BuildingOfficeComputer::PageControl),
    spot("picture", browser::kPage, &BuildingOfficeComputer::PictureHandler),
};

BuildingOfficeComputer::BuildingOfficeComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kDocuments) {}

void BuildingOfficeComputer::build() {
    background();
    pages.build();
}

void BuildingOfficeComputer::enter() {
    // Runs on each visit without checking here whether the pages are already in; with no notebook
    // object nothing is added.
    if (auto& notebook = switcher().NoteBookObj) notebook->AddToNoteBookDouble("hori_page_00", "hori_page_01");
}

void BuildingOfficeComputer::onBack() {
    leaveTo(room::BuildingOfficeDesk);
}

} // namespace vantrel
