/*
 * Runs a cubicle with two separate states: a computer that is off or on, and a book laid over the
 * room. `build` reads the computer's record and picks the screen picture to match, and `enter`
 * restores the book. From then on `bookOpen` splits the tap table: the rows before `stopIf` serve
 * the open book and those after it the cubicle. Touching the computer goes to `TurnComputer` while
 * it is off and walks to its screen once it is on.
 */
#include "rooms/offices/OfficeDraftsman.h"

#include <string>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeDraftsman_01", "OfficeDraftsman/officeDraftsman_bg.jpg"},
    {"officeDraftsman_02", "OfficeDraftsman/ComputerBook_Sprite_01.png"},
    {"officeDraftsman_03", "OfficeDraftsman/ComputerBook_Sprite_01.xml"},
    {"officeDraftsman_04", "OfficeDraftsman/OfficeDraftsman_Sprite_01.png"},
    {"officeDraftsman_05", "OfficeDraftsman/OfficeDraftsman_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeDraftsman, kFiles};

constexpr double kBootSeconds = 2;

constexpr Point kWall00[] = {{128, 37}, {363, 17}, {361, 92}, {130, 149}};
constexpr Point kWall01[] = {{400, 0}, {585, 0}, {570, 82}, {400, 87}};
constexpr Point kCalander[] = {{0, 40}, {40, 25}, {120, 158}, {0, 193}};
constexpr Point kPens[] = {{270, 184}, {275, 141}, {303, 133}, {347, 156}, {349, 229}, {334, 235}};
constexpr Point kPicture[] = {{734, 243}, {793, 272}, {769, 329}, {707, 299}};
constexpr Point kChair[] = {{341, 503}, {520, 375}, {693, 315}, {603, 508}};
constexpr Point kPlant[] = {{315, 124}, {362, 110}, {366, 0}, {398, 0}, {409, 221}, {351, 220}};
constexpr Point kBook[] = {{424, 263}, {519, 293}, {508, 386}, {423, 358}};
constexpr Point kComputer[] = {{411, 94},  {590, 90},  {606, 92},  {800, 112}, {800, 145}, {779, 243},
                               {723, 240}, {696, 292}, {551, 267}, {564, 243}, {413, 215}};
constexpr Point kVerez[] = {{0, 254}, {240, 180}, {403, 304}, {171, 432}, {0, 264}};
// The open book's right and left pages.
constexpr Point kBookNext[] = {{390, 5}, {667, 3}, {714, 384}, {395, 494}};
constexpr Point kBookBack[] = {{65, 15}, {287, 0}, {380, 7}, {385, 490}, {269, 493}, {50, 504}};

constexpr std::string_view kBookPages[] = {"computer_book_page_00", "computer_book_page_01", "computer_book_page_02"};
// The outlines of the two page spots come from here; their rows in `kTaps` have empty ones.
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "computer_book",
    .nextCorners = kBookNext,
    .prevCorners = kBookBack,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

constexpr std::string_view kWallLine = "Various diagrams are hung on the cubicle wall.";

} // namespace

// While the book is open only its pages and the back button (which closes it) answer.
const OfficeDraftsman::Tap OfficeDraftsman::kTaps[] = {
    back(&OfficeDraftsman::closeBook, &OfficeDraftsman::bookOpen),
    spot(kBookSpec.nextHotspot, {}, &OfficeDraftsman::bookOpen, &OfficeDraftsman::nextPage),
    spot(kBookSpec.prevHotspot, {}, &OfficeDraftsman::bookOpen, &OfficeDraftsman::previousPage),
    stopIf(&OfficeDraftsman::bookOpen),
    back(&OfficeDraftsman::onBack),
    spot("computer", kComputer, &OfficeDraftsman::ComputerHandler),
    spot("verez", kVerez, &OfficeDraftsman::toVerez),
    spot("book", kBook, &OfficeDraftsman::openBook),
    says("wall_00", kWall00, kWallLine),
    says("wall_01", kWall01, kWallLine),
    says("calander", kCalander, "A company calander."),
    says("pens", kPens, "Many colored pens and pencils."),
    says("picture", kPicture, "A photo of kitty cat."),
    says("chair", kChair, "A the chair is made of a spongy synthetic material."),
    says("plant", kPlant, "A potted plant grows in the corner of desk."),
};

OfficeDraftsman::OfficeDraftsman(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void OfficeDraftsman::build() {
    background();
    // Read from the computer's own record, not from the room's, which holds the book.
    ComputerOn = recordOf(ComputerRecord).is("ComputerOn", "Yes");
    // The picture is made in both states: when the computer is off it is the start-up texture at
    // alpha 0, which gives `TurnComputer` something to fade in.
    screen = picture(ComputerOn ? "screen_on" : "screen_start", 421, 105, ComputerOn ? 1 : 0);
}

void OfficeDraftsman::enter() { book.restore(); }

// Reached only with the book closed, since `stopIf` ends the search before this row otherwise.
void OfficeDraftsman::onBack() {
    leaveTo(room::OfficeDesk);
}

void OfficeDraftsman::toVerez() { walk(room::OfficeVerez, Walk::Cross); }

void OfficeDraftsman::ComputerHandler() {
    if (ComputerOn) walk(room::OfficeComputer, Walk::Cross);
    else TurnComputer();
}

// Saved as switched on before the screen fades in.
void OfficeDraftsman::TurnComputer() {
    sfx().PlaySFX_BootUp();
    // Writing before the fade means that a room built again in the middle of it reads "Yes" and
    // shows the finished screen instead of asking for a second start-up.
    writeTo(ComputerRecord, {{"ComputerOn", "Yes"}});
    ComputerOn = true;
    // `ComputerOn` is already true here, so a touch during the fade would walk to the computer if
    // this flag did not hold touches back. `CompleteTurnComputer` clears it, so the fade's
    // callback has to run.
    Animating = true;
    auto fade = tween(screen, kBootSeconds, "easeOut");
    fade->fadeTo(1);
    // The callback uses the bare `this`, so the tween must not outlive the room.
    fade->setOnComplete([this] { CompleteTurnComputer(); });
}

void OfficeDraftsman::CompleteTurnComputer() {
    // Ends on the same texture that `build` picks for a computer already on, so the screen looks
    // the same on a later visit.
    show(*screen, "screen_on");
    Animating = false;
}

} // namespace vantrel
