#include "rooms/office/BuildingOfficeComputer.h"

#include <iterator>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeComputer_01", "BuildingOfficeComputer/buildingOfficeComputer_bg.jpg"},
    {"buildingOfficeComputer_02", "BuildingOfficeComputer/BuildingOfficeComputer_Sprite_01.png"},
    {"buildingOfficeComputer_03", "BuildingOfficeComputer/BuildingOfficeComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeComputer, kFiles};

constexpr Point kProposal[] = {{22, 93}, {266, 92}, {268, 151}, {23, 151}};
constexpr Point kContainment[] = {{23, 170}, {269, 169}, {266, 228}, {22, 228}};
constexpr Point kAccelerator[] = {{21, 247}, {270, 247}, {269, 308}, {21, 309}};
constexpr Point kMemo[] = {{21, 325}, {270, 325}, {270, 385}, {21, 385}};
constexpr Point kPicture[] = {{323, 67}, {654, 64}, {755, 127}, {751, 384}, {591, 458}, {326, 456}};
constexpr Point kPageControl[] = {{578, 63}, {669, 63}, {670, 116}, {581, 112}};

constexpr std::string_view kFirstProposalPage = "proposal00";
constexpr std::string_view kSecondProposalPage = "proposal01";

// One document of the list: where its knob and highlight stand, its picture, the page it shows and
// what is saved when it is chosen.
struct Document {
    Point knub;
    double highlightY;
    std::string_view texture;
    std::string_view page;
    std::string_view saved;
};
constexpr Document kDocuments[] = {
    {{265, 100}, 97, "horizon_page_00", kFirstProposalPage, "proposal"},
    {{264, 176}, 175, "page_containment", "contaiment", "contaiment"},
    {{265, 254}, 254, "page_accelerator", "accelerator", "accelerator"},
    {{264, 332}, 331, "page_budget", "memo", "memo"},
};
static_assert(std::size(kDocuments) == BuildingOfficeComputer::EntryCount);
constexpr double HIGHLIGHT_X = 28;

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

} // namespace

const BuildingOfficeComputer::Tap BuildingOfficeComputer::kTaps[] = {
    back(&BuildingOfficeComputer::onBack),
    spot("proposal", kProposal, &BuildingOfficeComputer::entryTouched<Proposal>),
    spot("contaiment", kContainment, &BuildingOfficeComputer::entryTouched<Containment>),
    spot("accelerator", kAccelerator, &BuildingOfficeComputer::entryTouched<Accelerator>),
    spot("memo", kMemo, &BuildingOfficeComputer::entryTouched<Memo>),
    spot("prop_control", kPageControl, &BuildingOfficeComputer::onProposal, &BuildingOfficeComputer::PageControl),
    spot("picture", kPicture, &BuildingOfficeComputer::PictureHandler),
};

BuildingOfficeComputer::BuildingOfficeComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficeComputer::build() {
    background();
    // (`picture` is the document on view; the kit's maker of pictures is called by its full name.)
    for (size_t i = 0; i < EntryCount; ++i)
        knubs[i] = Room::picture("knub_0" + std::to_string(i), kDocuments[i].knub.x, kDocuments[i].knub.y);
    for (size_t i = 0; i < EntryCount; ++i)
        highlights[i] = Room::picture("highlight_rect", HIGHLIGHT_X, kDocuments[i].highlightY);
    picture = Room::picture("horizon_page_00", 304, 61);

    currentPage = record().oneOf("currentPage",
                                 {kFirstProposalPage, kSecondProposalPage, "contaiment", "accelerator", "memo"},
                                 kFirstProposalPage);
    Entry shown = Proposal;
    for (size_t i = 0; i < EntryCount; ++i)
        if (kDocuments[i].page == currentPage) shown = static_cast<Entry>(i);
    select(shown);
    show(*picture, currentPage == kSecondProposalPage ? "horizon_page_01" : std::string(kDocuments[shown].texture));
}

void BuildingOfficeComputer::enter() {
    if (auto& notebook = switcher().NoteBookObj) notebook->AddToNoteBookDouble("hori_page_00", "hori_page_01");
}

void BuildingOfficeComputer::onBack() {
    sfx().PlaySFX_Powm();
    walk(room::BuildingOfficeDesk, Walk::Cross);
}

void BuildingOfficeComputer::select(Entry entry) {
    for (size_t i = 0; i < EntryCount; ++i) {
        knubs[i]->setAlpha(i == size_t(entry) ? 1 : 0);
        highlights[i]->setAlpha(i == size_t(entry) ? 1 : 0);
    }
}

// Choosing the document on view only clicks; another one is shown (the proposal on its first page)
// and saved.
void BuildingOfficeComputer::choose(Entry entry) {
    const Document& document = kDocuments[entry];
    if (entry == Proposal ? onProposal() : currentPage == document.page) {
        sfx().PlaySFX_ClickTiny();
        return;
    }
    sfx().PlaySFX_Click();
    select(entry);
    show(*picture, std::string(document.texture));
    currentPage = document.page;
    write("currentPage", std::string(document.saved));
}

void BuildingOfficeComputer::PageControl() {
    sfx().PlaySFX_ClickTiny();
    const bool toSecond = currentPage == kFirstProposalPage;
    show(*picture, toSecond ? "horizon_page_01" : "horizon_page_00");
    currentPage = toSecond ? kSecondProposalPage : kFirstProposalPage;
    write("currentPage", currentPage);
}

void BuildingOfficeComputer::PictureHandler() {
    if (onProposal()) lookAt(kProposalLines);
    else if (currentPage == "contaiment") lookAt(kContainmentLines);
    else if (currentPage == "accelerator") lookAt(kAcceleratorLines);
    else lookAt(kMemoLines);
}

} // namespace vantrel
