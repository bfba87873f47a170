/*
 * Runs the code panel: its recess takes the push box from the inventory, after which six screens
 * can be set character by character and checked against the answer. PushBoxAttached splits the
 * touch table, with remarks and the fitting before it is set and the buttons and screens after.
 * The text on the screens is what Solve() compares, and build() brings it back from the record on
 * a later visit. CurrentPos names the screen that the character buttons change; it indexes
 * tBlocks, so it has to stay between 0 and BLOCKS - 1.
 */
#include "rooms/office/BuildingOfficePushBox.h"

#include <charconv>
#include <optional>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficePushBox_01", "BuildingOfficePushBox/buildingOfficePushBox_bg.jpg"},
    {"buildingOfficePushBox_02", "BuildingOfficePushBox/BuildingOfficePushBox_Sprite.png"},
    {"buildingOfficePushBox_03", "BuildingOfficePushBox/BuildingOfficePushBox_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficePushBox, kFiles};

constexpr double FITTING_SECONDS = 2;
constexpr double REJECTION_SECONDS = 1;
constexpr double ACCEPTED_SECONDS = 1.5;

// Pins the length of the character cycle, so that a character added or lost by accident stops the
// build.
static_assert(BuildingOfficePushBox::RING.size() == 37);
// Solve() compares one character of the code with each screen by index, so the code has to be
// exactly as long as the row of screens.
static_assert(answers::PushBoxCode.size() == BuildingOfficePushBox::BLOCKS);
static_assert(BuildingOfficePushBox::RING.holdsAll(answers::PushBoxCode),
              "the code is made of characters the screens can show");
// What the screens spell once the code is accepted (shown, not stored).
constexpr std::string_view kAccepted = "access";

constexpr Point kNumbers[] = {{0, 54}, {105, 58}, {93, 414}, {0, 403}};
constexpr Point kPushBox[] = {{432, 42}, {641, 42}, {717, 112}, {720, 393}, {596, 454}, {432, 455}};
constexpr Point kScreen00[] = {{110, 23}, {235, 28}, {233, 156}, {111, 148}};
constexpr Point kScreen01[] = {{269, 26}, {388, 28}, {385, 156}, {266, 154}};
constexpr Point kScreen02[] = {{109, 179}, {236, 183}, {230, 309}, {109, 305}};
constexpr Point kScreen03[] = {{267, 179}, {393, 181}, {390, 308}, {267, 303}};
constexpr Point kScreen04[] = {{108, 336}, {231, 337}, {233, 467}, {108, 466}};
constexpr Point kScreen05[] = {{265, 337}, {389, 338}, {387, 464}, {266, 464}};
// The six screens as one row of cells, "screen_00" to "screen_05" (the look rows above make them).
constexpr std::span<const Point> kScreenCorners[] = {kScreen00, kScreen01, kScreen02, kScreen03, kScreen04, kScreen05};
// The order of the outlines is the order of the positions: the cell touched reaches
// SetPosHandler() as an index into tBlocks and lits, so it has to agree with kScreens.
constexpr HotspotGrid kScreenSpots{.polygons = kScreenCorners};
constexpr Point kUp[] = {{458, 64}, {561, 64}, {561, 168}, {458, 168}};
constexpr Point kDown[] = {{585, 64}, {690, 64}, {690, 168}, {585, 168}};
constexpr Point kLeft[] = {{458, 189}, {561, 189}, {561, 296}, {458, 296}};
constexpr Point kRight[] = {{585, 189}, {690, 189}, {690, 296}, {585, 296}};
constexpr Point kClear[] = {{458, 328}, {561, 328}, {561, 428}, {458, 428}};
constexpr Point kEnter[] = {{585, 328}, {690, 328}, {690, 428}, {585, 428}};

// Each screen: its character's place, its position light's place and its hotspot.
struct Screen {
    Point text;
    Point light;
};
// Two screens to a row, left before right and from top to bottom: position 1 is at the top right,
// and position 2 starts the second row at {145, 180}.
constexpr Screen kScreens[BuildingOfficePushBox::BLOCKS] = {
    {{145, 25}, {116, 30}},   {{300, 25}, {270, 30}},   {{145, 180}, {117, 180}},
    {{300, 180}, {270, 181}}, {{145, 335}, {117, 339}}, {{300, 335}, {269, 339}},
};

constexpr LookLines kNumbersLines = {"There a pieces of push-label tape stuck to the side of the console.",
                                     "The tape reads 1, 2, 3 from top to bottom.",
                                     "These are not part of the original design..."};
constexpr LookLines kOffScreenLines = {"There are six small LCD screens.",
                                       "The screens don't display anything currently, they are not active.",
                                       "There are six small LCD screens."};
constexpr LookLines kRecessLines = {
    "There is an recess with several eltrical hook-ups in the panel.",
    "The worn sticker idicates this is a SecureSys security... err... something or other",
    "The recess is roughly the size of my hand."};

// Gives "tBlock00" for 0 up to "tBlock05" for 5. ResetHandlervoid() spells the same keys out, so a
// change of form has to be made in both.
std::string blockKey(int block) { return "tBlock0" + std::to_string(block); }

// A stored screen character as text: a string as it is, a number in its shortest decimal form.
std::optional<std::string> storedText(const SaveValue& value) {
    // Text is tried before a number; a value that is neither gives no result, and the caller then
    // keeps the blank.
    if (auto text = value.asString()) return text;
    const std::optional<double> number = value.asNumber();
    if (!number) return std::nullopt;
    char digits[32];
    // A stored number 7 comes out as "7", without decimals, so it can equal a single character of
    // the code. The characters written have no closing zero, which is why the string is built from
    // both ends of the range.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, *number);
    if (error != std::errc()) return std::nullopt;
    return std::string(digits, end);
}

} // namespace

// The screens appear twice under the same names: as remarks until the push box is fitted, then as
// cells that choose a position. The notFitted and fitted conditions keep the two sets from
// answering at the same time.
const BuildingOfficePushBox::Tap BuildingOfficePushBox::kTaps[] = {
    back(&BuildingOfficePushBox::onBack),
    look("numbers", kNumbers, kNumbersLines),
    spot("pushbox", kPushBox, &BuildingOfficePushBox::notFitted, &BuildingOfficePushBox::PushBoxHandler),
    look("screen_00", kScreen00, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    look("screen_01", kScreen01, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    look("screen_02", kScreen02, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    look("screen_03", kScreen03, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    look("screen_04", kScreen04, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    look("screen_05", kScreen05, kOffScreenLines, &BuildingOfficePushBox::notFitted),
    spot("button_clear", kClear, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::ResetHandlervoid),
    spot("button_left", kLeft, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::left),
    spot("button_right", kRight, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::right),
    spot("button_up", kUp, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::up),
    spot("button_down", kDown, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::down),
    spot("button_enter", kEnter, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::Solve),
    cells("screen_", kScreenSpots, &BuildingOfficePushBox::fitted, &BuildingOfficePushBox::SetPosHandler),
};

BuildingOfficePushBox::BuildingOfficePushBox(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficePushBox::build() {
    background();
    const RoomRecord own = record();
    PushBoxAttached = own.is("PushBox", "Attached");
    // The stored position is compared with each valid one instead of being converted, so nothing
    // out of range can reach CurrentPos; without a match it keeps its initial value.
    if (PushBoxAttached)
        for (int position = 0; position < BLOCKS; ++position)
            if (own.looseIs("CurrentPos", SaveValue(std::to_string(position)))) CurrentPos = position;

    // Box, lights and screens are made in either case and only hidden by alpha 0, so that fitting
    // the box later just has to raise alphas.
    const double shown = PushBoxAttached ? 1 : 0;
    pushbox = picture("push_box", 415, 28, shown);
    backLights = picture("lights", 116, 30, shown);
    for (int i = 0; i < BLOCKS; ++i)
        lits[size_t(i)] = picture("pos_0" + std::to_string(i) + "_lit", kScreens[i].light.x, kScreens[i].light.y, 0);
    for (int i = 0; i < BLOCKS; ++i) {
        auto block = std::make_shared<TextField>(150, 135, std::string(BLANK), "digital", 135, 0x000000, false);
        block->setHAlign("left");
        block->setTouchable(false);
        block->setX(kScreens[i].text.x);
        block->setY(kScreens[i].text.y);
        block->setAlpha(shown);
        // Each screen already holds the blank, which stays where the record yields no text.
        if (PushBoxAttached)
            if (auto text = storedText(own.get(blockKey(i)))) block->setText(*text);
        addChild(block);
        tBlocks[size_t(i)] = block;
    }
    // Comes last because it goes through all the position lights, which have to exist by then.
    // Without the box none of them is lit.
    if (PushBoxAttached) showSelection();
}

void BuildingOfficePushBox::onBack() {
    leaveTo(room::BuildingOffice);
}

// Lights the position light of CurrentPos and puts out the rest; to be called after each change of
// CurrentPos.
void BuildingOfficePushBox::showSelection() {
    for (int i = 0; i < BLOCKS; ++i) lits[size_t(i)]->setAlpha(i == CurrentPos ? 1 : 0);
}

// Only the push box fits; the screens light once its back lights are up.
void BuildingOfficePushBox::PushBoxHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // Three refusals come first and change neither the fitting nor the inventory: no item in hand,
    // the controller, or any other wrong item. The controller has an answer of its own, so it is
    // tested before the general case.
    const std::optional<Item> armed = inventory.armed();
    if (!armed) {
        lookAt(kRecessLines);
        return;
    }
    if (*armed == Item::Controller) {
        say("The micro-controller doesn't go here. The slot looks like it's fitted for something specific.");
        return;
    }
    if (*armed != Item::PushBox) {
        say("That item doesn't help here..");
        return;
    }
    sfx().PlaySFX_TVBlip();
    // The fitting is saved before the fade begins, so it holds even if the 2 s are cut short.
    write("PushBox", "Attached");
    PushBoxAttached = true;
    pushbox->setAlpha(1);
    // The buttons and screens answer as soon as PushBoxAttached is true, so touches have to be
    // held back until the characters can be seen.
    Animating = true;
    inventory.removeItemFromInventory(Item::PushBox);
    sfx().PlaySFX_Machine();
    linearTween(backLights, FITTING_SECONDS, "alpha", 1, [this] {
        Animating = false;
        for (auto& block : tBlocks) block->setAlpha(1);
        showSelection();
    });
}

void BuildingOfficePushBox::ChangePosHandler(int step) {
    sfx().PlaySFX_Click();
    CurrentPos = stepRound(CurrentPos, step, BLOCKS);
    showSelection();
    // Stored as text, "3" for position 3, which is the form build() compares with.
    write("CurrentPos", std::to_string(CurrentPos));
}

void BuildingOfficePushBox::SetPosHandler(int position) {
    // An index outside the screens is dropped here, because CurrentPos is used on tBlocks without
    // a further check.
    if (position < 0 || position >= BLOCKS) return;
    // Compared before CurrentPos is changed; touching the screen already chosen differs only in
    // its sound.
    if (position == CurrentPos) sfx().PlaySFX_ThakOne();
    else sfx().PlaySFX_Click();
    CurrentPos = position;
    showSelection();
}

// A character outside the cycle (an odd stored one) stays as it is, and is stored again.
void BuildingOfficePushBox::BlockHandler(int step) {
    sfx().PlaySFX_ThakOne();
    TextField& block = *tBlocks[size_t(CurrentPos)];
    // Works on the text on view, then stores the result under the key of the current position, so
    // screen and record stay equal: at position 2 the character goes to "tBlock02".
    block.setText(RING.step(block.text(), step));
    write(blockKey(CurrentPos), block.text());
}

void BuildingOfficePushBox::ResetHandlervoid() {
    sfx().PlaySFX_TVBlip();
    for (auto& block : tBlocks) block->setText(std::string(BLANK));
    // All six blanks go into the record in one call, matching the screens cleared above.
    // CurrentPos is left alone, so entry goes on at the screen that was chosen.
    write({{"tBlock00", std::string(BLANK)},
           {"tBlock01", std::string(BLANK)},
           {"tBlock02", std::string(BLANK)},
           {"tBlock03", std::string(BLANK)},
           {"tBlock04", std::string(BLANK)},
           {"tBlock05", std::string(BLANK)}});
}

// Checks the screens in order and rejects at the first difference, so each character has to be
// right and in its place.
void BuildingOfficePushBox::Solve() {
    sfx().PlaySFX_Click();
    for (int i = 0; i < BLOCKS; ++i) {
        // A one-character piece of the code is compared with the screen's whole text, so an empty
        // or longer text counts as a difference too.
        if (tBlocks[size_t(i)]->text() != answers::PushBoxCode.substr(size_t(i), 1)) {
            SolveRejection();
            return;
        }
    }
    Animating = true;
    sfx().PlaySFX_InputAccept();
    sfx().PlaySFX_ComputerBeepsTwo();
    // Has to be in the record before the walk, since the office looks for the solved push box on
    // entry to unlock the matching door. Saving before the wait also keeps the solution if the
    // wait is cut short.
    write("Solved", "Yes");
    later(ACCEPTED_SECONDS, [this] {
        // Takes one letter per screen by index, so kAccepted needs at least BLOCKS characters;
        // "access" has six.
        for (int i = 0; i < BLOCKS; ++i) tBlocks[size_t(i)]->setText(std::string(1, kAccepted[size_t(i)]));
        // The sounds play only if the walk is accepted, while Animating is cleared in either case,
        // so that a refused walk does not leave the panel dead to touch.
        if (walk(room::BuildingOffice, Walk::Cross)) {
            sfx().PlaySFX_Click();
            sfx().PlaySFX_SuccessLow();
        }
        Animating = false;
    });
}

// Leaves the characters and the record as they are, so a single wrong screen can be corrected
// without entering the rest again. Touches wait for 1 s, which keeps a second attempt from
// overlapping the error sound's delay.
void BuildingOfficePushBox::SolveRejection() {
    Animating = true;
    sfx().PlaySFX_ComputerBeepsTwo();
    later(REJECTION_SECONDS, [this] {
        sfx().PlaySFX_ErrorTwo();
        Animating = false;
    });
}

} // namespace vantrel
