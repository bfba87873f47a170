/*
 * Shows a tabbed screen on which four robot legs are given colours and an installer checks the
 * result. A touch goes down kTaps to the tabs, a leg, the page or the installer, and the page now
 * shown decides which rows answer. legColour is the state they share: build() fills it from the
 * record, MotorLegHandler() changes it together with the record, and the installer's checks read
 * it. A run that gets through kInstall ends in recordProgram(), which stores the colours under
 * keys of their own.
 */
#include "rooms/spiderrobot/OfficeSplatComputer.h"

#include <iterator>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/CharacterRing.h"
#include "rooms/kit/DocumentBrowser.h"
#include "rooms/spiderrobot/SplatLegs.h"
#include "screens/common/ScreenParts.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using Computer = OfficeSplatComputer;

constexpr RoomFile kFiles[] = {
    {"officeSplatComputer_01", "OfficeSplatComputer/officeSplatComputer_bg.jpg"},
    {"officeSplatComputer_02", "OfficeSplatComputer/OfficeSplatComputer_Sprite_01.png"},
    {"officeSplatComputer_03", "OfficeSplatComputer/OfficeSplatComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeSplatComputer, kFiles};

// Three tabs of its own; the page and its turn control lie where the document browsers' do.
constexpr Point kRobotTab[] = {{20, 148}, {271, 148}, {271, 211}, {20, 211}};
constexpr Point kMotorTab[] = {{20, 228}, {271, 228}, {271, 290}, {20, 290}};
constexpr Point kInstallerTab[] = {{20, 305}, {271, 305}, {271, 368}, {20, 368}};
// Touch areas on the motor page. The rows in kTaps tie each to its record index through the
// template argument of legTouched(): pr is 2, ar is 0, pl is 3 and al is 1.
constexpr Point kLegPr[] = {{325, 76}, {526, 76}, {524, 272}, {325, 272}};
constexpr Point kLegAr[] = {{528, 76}, {678, 76}, {720, 106}, {720, 272}, {528, 272}};
constexpr Point kLegPl[] = {{330, 273}, {525, 272}, {525, 465}, {330, 465}};
constexpr Point kLegAl[] = {{526, 273}, {720, 273}, {720, 390}, {598, 466}, {526, 466}};
constexpr Point kInstallButton[] = {{323, 130}, {475, 130}, {475, 187}, {323, 187}};

// Legs by record index (ar, al, pr, pl): where each stands in the motor page's sprite.
constexpr Point kMotorAt = {314, 67};
// Relative to the sprite, which stands at kMotorAt. Leg 0 (ar) is at (270, 35), so on the screen
// at (584, 102), inside the touch area kLegAr.
constexpr Point kLegAt[] = {{270, 35}, {271, 267}, {40, 35}, {40, 267}};
// kLegAt and the indexes in kTaps rely on this order. Reordering splat::kLegs would otherwise put
// legs in the wrong place and colour the wrong one.
static_assert(splat::kLegs[0].code == "ar" && splat::kLegs[1].code == "al" && splat::kLegs[2].code == "pr" &&
              splat::kLegs[3].code == "pl");

// Rows stand in the order of the Tab enum, and the last name in each is a page of kPages. The
// assertion below catches a missing row but not two swapped ones.
constexpr TabSpec kTabs[] = {
    {"knub_00", {268, 157}, "highlight_rect", {28, 157}, "splat_00"},
    {"knub_01", {268, 235}, "highlight_rect", {28, 235}, "motor"},
    {"knub_02", {268, 314}, "highlight_rect", {28, 313}, "togu"},
};
static_assert(std::size(kTabs) == Computer::TabCount);

constexpr LookLines kRobotLines = {"It appears that this robot is designed to into areas humans can't reach.",
                                   "The robot is controlled by small programable process and circuit bord.",
                                   "Th robot's design is model after achacnids."};
constexpr LookLines kDiagramLines = {"The diagram shows details about the spider-bots motor-control system.",
                                     "The diagram says four motors are used to move the 8-legs.", "."};
// The names are used elsewhere: onMotorPage() and onInstallerPage() compare with "motor" and
// "togu", and build() registers the overlays under the same two names. The robot's two pages name
// each other as partners.
constexpr PageSpec kPages[] = {
    {.name = "splat_00", .tab = Computer::Robot, .texture = "page_splat_00", .partner = "splat_01",
     .lines = kRobotLines},
    {.name = "splat_01", .tab = Computer::Robot, .texture = "page_splat_01", .partner = "splat_00",
     .noteOnTurn = "splat", .lines = kDiagramLines},
    {.name = "motor", .tab = Computer::Motor, .texture = "page_motorconf", .overlay = "motor"},
    {.name = "togu", .tab = Computer::Installer, .texture = "page_togu", .overlay = "togu"},
};
// The same point as kMotorAt, which keeps the leg pictures lined up with the motor page's picture;
// move both together.
constexpr TabbedPagesSpec kScreen{.tabs = kTabs, .pages = kPages, .pictureAt = {314, 67}};

// The .line numbers in kInstall index this list, so a line added here in the middle shifts the
// steps after it.
constexpr ConsoleLine kLines[] = {{"line_00_waiting", 0},   {"line_01_reading", 35}, {"line_02_checking", 68},
                                  {"line_03_looking", 100}, {"line_04_writing", 133}, {"line_05_success", 174}};
constexpr StepConsole kConsole{.button = "install_highlight", .buttonAt = {325, 131}, .at = {318, 197}, .lines = kLines};

// Four steps wait this long and the last waits LAST_STEP_SECONDS, so the waits of a run that
// passes come to 4 x 1.2 + 0.5 = 5.3 s.
constexpr double STEP_SECONDS = 1.2;
constexpr double LAST_STEP_SECONDS = 0.5;
constexpr double CANCEL_SECONDS = 0.5;

// No colour, then the four colours in turn.
constexpr int COLOUR_STATES = static_cast<int>(splat::kColours.size()) + 1;

// Leg 2 gives "splatLeg02Color". Both reading and writing go through here, so the keys can't drift
// apart.
std::string legKey(int leg) { return "splatLeg" + std::string(splat::kLegs[size_t(leg)].index) + "Color"; }

} // namespace

// The order of the checks matters. coloursDistinct() treats two bare legs as equal, so
// everyLegColoured() comes first and reports a missing colour as its own error. recordProgram()
// hangs on the last step, behind the three checks.
const OfficeSplatComputer::Step OfficeSplatComputer::kInstall[] = {
    {.line = 0, .shows = "line_00_compiling",
     .sounds = {&SoundFX::PlaySFX_ComputerBeepsTwo, &SoundFX::PlaySFX_Click}},
    {.after = STEP_SECONDS, .line = 1, .shows = "line_01_reading", .sounds = {&SoundFX::PlaySFX_ClickTiny}},
    {.after = STEP_SECONDS, .check = &Computer::everyLegColoured, .line = 2, .shows = "line_02_checking",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_02_error", .cancel = "line_03_canceling",
     .cancelAfter = CANCEL_SECONDS},
    {.after = STEP_SECONDS, .check = &Computer::coloursDistinct, .line = 3, .shows = "line_03_looking",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_03_error", .cancel = "line_04_canceling",
     .cancelAfter = CANCEL_SECONDS},
    {.after = STEP_SECONDS, .check = &Computer::controllerAttached, .line = 4, .shows = "line_04_writing",
     .sounds = {&SoundFX::PlaySFX_ClickTiny}, .error = "line_04_error", .cancel = "line_05_canceling",
     .cancelAfter = CANCEL_SECONDS},
    {.after = LAST_STEP_SECONDS, .line = 5, .shows = "line_05_success",
     .sounds = {&SoundFX::PlaySFX_ClickTiny, &SoundFX::PlaySFX_SuccessLow}, .action = &Computer::recordProgram},
};

// The tabs answer on every page; then the motor page's legs (and nothing else there), the robot
// pages' control, the install button, and the page itself.
const OfficeSplatComputer::Tap OfficeSplatComputer::kTaps[] = {
    back(&Computer::onBack),
    spot("splat", kRobotTab, &Computer::tabTouched<Robot>),
    spot("motor", kMotorTab, &Computer::tabTouched<Motor>),
    spot("vovivari", kInstallerTab, &Computer::tabTouched<Installer>),
    spot("motor_pr", kLegPr, &Computer::onMotorPage, &Computer::legTouched<2>),
    spot("motor_ar", kLegAr, &Computer::onMotorPage, &Computer::legTouched<0>),
    spot("motor_pl", kLegPl, &Computer::onMotorPage, &Computer::legTouched<3>),
    spot("motor_al", kLegAl, &Computer::onMotorPage, &Computer::legTouched<1>),
    stopIf(&Computer::onMotorPage),
    spot("control", browser::kControl, &Computer::canTurn, &Computer::PageControl),
    spot("togu_install", kInstallButton, &Computer::onInstallerPage, &Computer::RunToguInstaller),
    spot("picture", browser::kPage, &Computer::PictureHandler),
};

OfficeSplatComputer::OfficeSplatComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kScreen), installer(*this, kConsole, kInstall) {}

void OfficeSplatComputer::build() {
    background();
    pages.build();
    installer.build();
    // The console is handed over after installer.build(), and the motor sprite further down once
    // its legs are in it.
    pages.addOverlay("togu", installer.console);

    motor_sprite = std::make_shared<Sprite>();
    motor_sprite->setTouchable(false);
    motor_sprite->setX(kMotorAt.x);
    motor_sprite->setY(kMotorAt.y);
    for (int leg = 0; leg < 4; ++leg) {
        auto& image = motor_Leg[size_t(leg)];
        // The blue texture is just a starting one: the picture stays hidden at alpha 0 until
        // showLeg() picks the texture for a stored colour.
        image = pictureOf(assets(), "leg_" + std::string(splat::kLegs[size_t(leg)].code) + "_blue");
        image->setTouchable(false);
        image->setX(kLegAt[leg].x);
        image->setY(kLegAt[leg].y);
        image->setAlpha(0);
        motor_sprite->addChild(image);
    }
    addChild(motor_sprite);
    pages.addOverlay("motor", motor_sprite);

    // Read once, from the desk room's record. The installer's check uses this copy and doesn't
    // look at the record again.
    ControllerAttached = recordOf(room::OfficeProgrammer).is("Controller", "Attached");
    // A stored colour that is none of the four counts as none.
    const RoomRecord own = record();
    for (int leg = 0; leg < 4; ++leg) {
        const std::string stored = own.text(legKey(leg));
        // A bare leg is stored as "empty", which is no colour name, so it comes back as "".
        legColour[size_t(leg)] = splat::isColour(stored) ? stored : "";
        showLeg(leg);
    }
    if (own.is("SplatProgrammed", "Yes")) installer.showDone();
}

void OfficeSplatComputer::onBack() {
    leaveTo(room::OfficeProgrammer);
}

void OfficeSplatComputer::showLeg(int leg) {
    const std::string& colour = legColour[size_t(leg)];
    Image& image = *motor_Leg[size_t(leg)];
    // A bare leg has no colour to build a texture name from, so it is hidden and keeps its old
    // texture. Leg 3 in red would show "leg_pl_red".
    if (colour.empty()) {
        image.setAlpha(0);
        return;
    }
    show(image, "leg_" + std::string(splat::kLegs[size_t(leg)].code) + "_" + colour);
    image.setAlpha(1);
}

// Turns the colour into a number (0 for none, otherwise its place in kColours plus 1), steps that
// and turns it back. Green is 1, steps to 2 and becomes kColours[1], blue. Yellow is 4, wraps to 0
// and becomes "", which is recorded as "empty".
void OfficeSplatComputer::MotorLegHandler(int leg) {
    sfx().PlaySFX_ClickTiny();
    std::string& colour = legColour[size_t(leg)];
    int state = 0;
    for (size_t i = 0; i < splat::kColours.size(); ++i)
        if (splat::kColours[i] == colour) state = int(i) + 1;
    state = stepRound(state, 1, COLOUR_STATES);
    colour = state == 0 ? "" : std::string(splat::kColours[size_t(state - 1)]);
    showLeg(leg);
    write(legKey(leg), colour.empty() ? "empty" : colour);
}

bool OfficeSplatComputer::everyLegColoured() const {
    for (const std::string& colour : legColour)
        if (colour.empty()) return false;
    return true;
}

// Starting b at a + 1 compares each pair once, six for four legs, and never a leg with itself.
bool OfficeSplatComputer::coloursDistinct() const {
    for (size_t a = 0; a < legColour.size(); ++a)
        for (size_t b = a + 1; b < legColour.size(); ++b)
            if (legColour[a] == legColour[b]) return false;
    return true;
}

// Copies the colours as they are now. A later touch on a leg changes its "splatLeg..Color" entry
// but not these, which stay until this runs again.
void OfficeSplatComputer::recordProgram() {
    write({{"SplatProgrammed", "Yes"},
           {"OutColor00", legColour[0]},
           {"OutColor01", legColour[1]},
           {"OutColor02", legColour[2]},
           {"OutColor03", legColour[3]}});
}

} // namespace vantrel
