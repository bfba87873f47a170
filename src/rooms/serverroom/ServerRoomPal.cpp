#include "rooms/serverroom/ServerRoomPal.h"

#include <span>
#include <utility>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/utils/MathUtil.h"
#include "rooms/kit/TwoDigits.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"serverRoomPal_01", "ServerRoomPal/serverRoomPal_bg.jpg"},
    {"serverRoomPal_02", "ServerRoomPal/ServerRoomPal_Sprite_01.png"},
    {"serverRoomPal_03", "ServerRoomPal/ServerRoomPal_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ServerRoomPal, kFiles};

// The tabs: video, logs, and the third (passcode, then diagnostic), with the crumb naming the tab.
constexpr int VIDEO_TAB = 0, LOGS_TAB = 1, THIRD_TAB = 2;
constexpr TabSpec kTabs[] = {
    {.highlight = "highlight_rect", .highlightAt = {25, 101}, .firstPage = "video"},
    {.highlight = "highlight_rect", .highlightAt = {25, 179}, .firstPage = "logs"},
    {.highlight = "highlight_rect", .highlightAt = {25, 258}, .firstPage = "passcode"},
};
// The logs page comes first: it is shown while none (or no tab's name) is saved.
constexpr PageSpec kPages[] = {
    {.name = "logs", .tab = LOGS_TAB, .texture = "bread_log", .overlay = "logs"},
    {.name = "video", .tab = VIDEO_TAB, .texture = "bread_video", .overlay = "video"},
    {.name = "passcode", .tab = THIRD_TAB, .texture = "bread_auth", .overlay = "passcode"},
    {.name = "verez", .tab = THIRD_TAB, .texture = "bread_fault", .overlay = "verez"},
};
constexpr TabbedPagesSpec kScreen{
    .key = "CurrentScreen", .tabs = kTabs, .pages = kPages, .pictureAt = {293, 65}, .clickShownTab = false};

constexpr Point kVideoTab[] = {{16, 92}, {270, 92}, {270, 159}, {16, 159}};
constexpr Point kLogsTab[] = {{16, 169}, {270, 169}, {270, 237}, {16, 237}};
constexpr Point kThirdTab[] = {{16, 250}, {270, 250}, {270, 314}, {16, 314}};

// ---- inside the pages (page points; the page stands at 293, 94) ----
// The video: each position's picture "pos_0<n>_<object>"; position 2 is drawn over position 3.
constexpr Point kVideoAt[TableArrangement::POSITIONS] = {{360, 163}, {281, 172}, {190, 163},
                                                         {203, 180}, {123, 176}, {27, 163}};
constexpr int kVideoOrder[TableArrangement::POSITIONS] = {0, 1, 3, 2, 4, 5};

constexpr Point kLogsLeft[] = {{3, 2}, {72, 2}, {72, 74}, {3, 74}};
constexpr Point kLogsRight[] = {{394, 9}, {467, 9}, {467, 73}, {394, 73}};

constexpr double PC_TEXT_X[PassCodeEntry::POSITIONS] = {95, 205, 315};
constexpr double PC_TEXT_Y = 92;
constexpr double PC_HIGHLIGHT_X[PassCodeEntry::POSITIONS] = {75, 186, 298};
constexpr double PC_HIGHLIGHT_Y = 110;
constexpr uint32_t PC_TEXT_COLOUR = 0x01FF5B;
constexpr Point kPcLeft[] = {{6, 115}, {73, 115}, {73, 203}, {6, 203}};
constexpr Point kPcRight[] = {{390, 119}, {463, 119}, {463, 204}, {390, 204}};
constexpr Point kPc0Up[] = {{80, 44}, {165, 44}, {165, 157}, {80, 157}};
constexpr Point kPc0Down[] = {{80, 167}, {165, 167}, {165, 279}, {80, 279}};
constexpr Point kPc1Up[] = {{190, 46}, {277, 46}, {277, 161}, {190, 161}};
constexpr Point kPc1Down[] = {{190, 166}, {277, 166}, {277, 279}, {190, 279}};
constexpr Point kPc2Up[] = {{298, 46}, {382, 46}, {382, 159}, {298, 159}};
constexpr Point kPc2Down[] = {{298, 170}, {382, 170}, {382, 281}, {298, 281}};
constexpr Point kPcEnter[] = {{18, 285}, {170, 285}, {170, 352}, {18, 352}};

constexpr Point kErrorAt[VerezDiagnostic::ERRORS] = {{284, 222}, {8, 28}, {285, 9}, {11, 261}};
constexpr Point kDiscAt[VerezDiagnostic::ERRORS] = {{255, 221}, {153, 151}, {260, 122}, {173, 242}};
constexpr double DISC_PIVOT = 41;
constexpr Point kDisc0[] = {{206, 207}, {228, 170}, {278, 172}, {299, 202}, {297, 246}, {263, 266}, {231, 260}, {215, 240}};
constexpr Point kDisc1[] = {{106, 141}, {120, 112}, {148, 101}, {182, 115}, {197, 156}, {175, 190}, {131, 194}, {117, 179}};
constexpr Point kDisc2[] = {{208, 115}, {230, 77}, {272, 76}, {304, 106}, {293, 152}, {265, 165}, {224, 151}};
constexpr Point kDisc3[] = {{123, 243}, {136, 208}, {172, 195}, {203, 208}, {213, 251}, {194, 280}, {149, 281}};
constexpr Point kPopupYes[] = {{208, 193}, {277, 193}, {277, 266}, {208, 266}};
constexpr Point kPopupNo[] = {{288, 194}, {355, 194}, {355, 266}, {288, 266}};

// The diagnostic's timing, in seconds.
constexpr double TAB_OPENS = 1.5;        // a correct passcode, then the diagnostic tab
constexpr double RESULT_FOLLOWS = 2;     // the run, then its result
constexpr double POPUP_CLOSES = 2;       // a passed run's result, then the popup goes
constexpr double QUESTION_FOLLOWS = 0.5; // the fourth error, then the question
constexpr double REPAIR_TAKES = 2;       // "yes", then the repair
constexpr double WALK_FOLLOWS = 2;       // the repair, then back to the computer

} // namespace

const ServerRoomPal::Tap ServerRoomPal::kTaps[] = {
    back(&ServerRoomPal::onBack),
    spot("button_video", kVideoTab, &ServerRoomPal::DisplayVideoHandler),
    spot("button_logs", kLogsTab, &ServerRoomPal::DisplayLogsHandler),
    spot("button_verez", kThirdTab, &ServerRoomPal::thirdTab),
    // The page spots lie in their pages (made with them).
    spot("pc_left", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcLeft),
    spot("pc_right", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcRight),
    spot("pc_pos_00_up", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<0, true>),
    spot("pc_pos_00_down", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<0, false>),
    spot("pc_pos_01_up", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<1, true>),
    spot("pc_pos_01_down", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<1, false>),
    spot("pc_pos_02_up", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<2, true>),
    spot("pc_pos_02_down", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::pcPosition<2, false>),
    spot("pc_enter", {}, &ServerRoomPal::onPasscode, &ServerRoomPal::PCSolve),
    // The discs answer whenever no popup is up, whatever the panel shows.
    spot("disc_00", {}, &ServerRoomPal::discsLive, &ServerRoomPal::disc<0>),
    spot("disc_01", {}, &ServerRoomPal::discsLive, &ServerRoomPal::disc<1>),
    spot("disc_02", {}, &ServerRoomPal::discsLive, &ServerRoomPal::disc<2>),
    spot("disc_03", {}, &ServerRoomPal::discsLive, &ServerRoomPal::disc<3>),
    spot("popup_yes", {}, &ServerRoomPal::choiceLive, &ServerRoomPal::yes),
    spot("popup_no", {}, &ServerRoomPal::choiceLive, &ServerRoomPal::no),
    spot("logs_left", {}, &ServerRoomPal::onLogs, &ServerRoomPal::logsLeft),
    spot("logs_right", {}, &ServerRoomPal::onLogs, &ServerRoomPal::logsRight),
};

ServerRoomPal::ServerRoomPal(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), pages(*this, kScreen) {}

void ServerRoomPal::build() {
    background();
    const RoomRecord computer = recordOf(room::ServerRoomComputer);
    if (computer.exists()) {
        CubeDamageAttached = computer.is("CubeDamage", "Attached");
        CubeAttached = computer.is("Cube", "Attached");
        LidClosed = !computer.is("Lid", "Open");
    }
    table = TableArrangement::of(recordOf(room::ServerRoomTable));
    const RoomRecord own = record();
    PassCodeSolved = own.is("PassCodeSolved", "Yes");
    DiaStep01 = own.is("DiaStep01", "Yes");
    DiaStep02 = own.is("DiaStep02", "Yes");
    LogsCurrentPage = int(own.integer("LogsCurrentPage", 0, 0, LOG_PAGES - 1));

    pages.build();
    CreateVideoSprite();
    CreateLogsSprite();
    CreatePassCodeSprite();
    CreateVerezSprite();
    pages.addOverlay("video", videoSprite);
    pages.addOverlay("logs", logsSprite);
    pages.addOverlay("passcode", pcSprite);
    pages.addOverlay("verez", verezSprite);
}

void ServerRoomPal::enter() {
    onEachFrame([this] { RotateVerezImages(); });
    if (pages.current() == "verez" && (!DiaStep01 || !DiaStep02)) RunVerezDiagnostic(true);
}

// ---- the pages -------------------------------------------------------------------------------------

namespace {
std::shared_ptr<Sprite> makePage(Sprite& screen) {
    auto page = std::make_shared<Sprite>();
    page->setTouchable(false);
    page->setX(ServerRoomPal::PAGE_X);
    page->setY(ServerRoomPal::PAGE_Y);
    page->setAlpha(0);
    screen.addChild(page);
    return page;
}
} // namespace

// The table as the computer's eye sees it; the eggplant shows once it is placed.
void ServerRoomPal::CreateVideoSprite() {
    videoSprite = makePage(*this);
    pictureIn(*videoSprite, "video_bg", 0, 0);
    for (int n : kVideoOrder) {
        auto object = pictureIn(*videoSprite, "pos_" + twoDigits(n) + "_" + table.objects[size_t(n)], kVideoAt[n].x,
                                 kVideoAt[n].y);
        object->setAlpha(table.shows(n) ? 1 : 0);
    }
}

void ServerRoomPal::CreateLogsSprite() {
    logsSprite = makePage(*this);
    pictureIn(*logsSprite, "logs_header", 10, 7);
    logs_number = pictureIn(*logsSprite, "logs_num_" + twoDigits(LogsCurrentPage), 347, 51);
    logs_text = pictureIn(*logsSprite, "logs_page_" + twoDigits(LogsCurrentPage), 14, 75);
    hotspots().add("logs_left", kLogsLeft, logsSprite.get());
    hotspots().add("logs_right", kLogsRight, logsSprite.get());
}

void ServerRoomPal::CreatePassCodeSprite() {
    pcSprite = makePage(*this);
    pictureIn(*pcSprite, "passcode", 11, 11);
    pc_status = pictureIn(*pcSprite, "invalid", 224, 312);
    pc_status->setAlpha(0);
    const RoomRecord own = record();
    for (int i = 0; i < PassCodeEntry::POSITIONS; ++i) {
        const std::string text = own.text("pc_txt_" + twoDigits(i), PassCodeEntry::BLANK);
        auto field = std::make_shared<TextField>(150, 135, text, "Terminal", 100, PC_TEXT_COLOUR, false);
        field->setHAlign("left");
        field->setTouchable(false);
        field->setX(PC_TEXT_X[i]);
        field->setY(PC_TEXT_Y);
        pcSprite->addChild(field);
        pc_txt[size_t(i)] = field;
    }
    pc_highlight = pictureIn(*pcSprite, "passcode_highlight", PC_HIGHLIGHT_X[0], PC_HIGHLIGHT_Y);
    Sprite* page = pcSprite.get();
    hotspots().add("pc_left", kPcLeft, page);
    hotspots().add("pc_right", kPcRight, page);
    hotspots().add("pc_pos_00_up", kPc0Up, page);
    hotspots().add("pc_pos_00_down", kPc0Down, page);
    hotspots().add("pc_pos_01_up", kPc1Up, page);
    hotspots().add("pc_pos_01_down", kPc1Down, page);
    hotspots().add("pc_pos_02_up", kPc2Up, page);
    hotspots().add("pc_pos_02_down", kPc2Down, page);
    hotspots().add("pc_enter", kPcEnter, page);
}

void ServerRoomPal::CreateVerezSprite() {
    verezSprite = makePage(*this);
    verez_cube = pictureIn(*verezSprite, "screen_cube_damage", 90, 40);
    for (int n = 0; n < VerezDiagnostic::ERRORS; ++n)
        verez_error[size_t(n)] = pictureIn(*verezSprite, "error_block_" + twoDigits(n), kErrorAt[n].x, kErrorAt[n].y);
    for (int n = 0; n < VerezDiagnostic::ERRORS; ++n) {
        auto disc = pictureIn(*verezSprite, "disc", kDiscAt[n].x, kDiscAt[n].y);
        disc->setPivotX(DISC_PIVOT);
        disc->setPivotY(DISC_PIVOT);
        verez_disc[size_t(n)] = disc;
    }
    verez_popup = pictureIn(*verezSprite, "popup_outline", 84, 84);
    verez_popup_text = pictureIn(*verezSprite, "popup_running", 84, 84);
    Sprite* page = verezSprite.get();
    hotspots().add("disc_00", kDisc0, page);
    hotspots().add("disc_01", kDisc1, page);
    hotspots().add("disc_02", kDisc2, page);
    hotspots().add("disc_03", kDisc3, page);
    hotspots().add("popup_yes", kPopupYes, page);
    hotspots().add("popup_no", kPopupNo, page);

    const std::string_view message = VerezDiagnostic::builtMessage(PassCodeSolved, machine());
    const bool searching = message.empty();
    if (searching) {
        verez_cube->setAlpha(1);
        const RoomRecord own = record();
        VerezRepaired = own.is("VerezRepaired", "Yes");
        if (VerezRepaired) show(*verez_cube, "screen_cube");
        for (int n = 0; n < VerezDiagnostic::ERRORS; ++n) {
            errorFound[size_t(n)] = !VerezRepaired && own.is("error_" + twoDigits(n), "Yes");
            verez_error[size_t(n)]->setAlpha(errorFound[size_t(n)] ? 1 : 0);
            verez_disc[size_t(n)]->setAlpha(VerezRepaired ? 0 : 1);
            if (errorFound[size_t(n)]) {
                show(*verez_disc[size_t(n)], "circle");
                verez_disc[size_t(n)]->readjustSize();
            }
        }
    } else {
        verez_cube->setAlpha(0);
        for (int n = 0; n < VerezDiagnostic::ERRORS; ++n) {
            verez_error[size_t(n)]->setAlpha(0);
            verez_disc[size_t(n)]->setAlpha(0);
        }
    }
    showMessage(searching ? "popup_running" : message, !searching);
}

// ---- tabs and logs ---------------------------------------------------------------------------------

void ServerRoomPal::onBack() {
    leaveTo(room::ServerRoomComputer);
}

// The passcode until it is solved, the diagnostic from then on (a click even when it is shown).
void ServerRoomPal::thirdTab() {
    if (!PassCodeSolved) {
        pages.touchTab(THIRD_TAB);
        return;
    }
    sfx().PlaySFX_Click();
    DisplayVerezHandler(true);
}

// Opening the diagnostic re-checks the machine while a step has not passed.
void ServerRoomPal::DisplayVerezHandler(bool run) {
    if (!pages.open("verez")) return;
    if (!DiaStep01 || !DiaStep02) RunVerezDiagnostic(run);
}

void ServerRoomPal::LogsPageHandler(int direction) {
    sfx().PlaySFX_ClickTiny();
    LogsCurrentPage = stepRound(LogsCurrentPage, direction, LOG_PAGES);
    showLogsPage();
    write("LogsCurrentPage", LogsCurrentPage);
}

void ServerRoomPal::showLogsPage() {
    show(*logs_text, "logs_page_" + twoDigits(LogsCurrentPage));
    show(*logs_number, "logs_num_" + twoDigits(LogsCurrentPage));
}

// ---- the passcode ----------------------------------------------------------------------------------

void ServerRoomPal::selectPosition(int position) {
    if (position < 0 || position >= PassCodeEntry::POSITIONS) return;
    pc_pos = position;
    pc_highlight->setX(PC_HIGHLIGHT_X[position]);
}

void ServerRoomPal::PCLeftRightHandler(bool right) {
    sfx().PlaySFX_ClickTiny();
    selectPosition(PassCodeEntry::move(pc_pos, right));
}

// Selects the position; its character stays.
void ServerRoomPal::PCAssignPos(int position) {
    sfx().PlaySFX_ClickTiny();
    selectPosition(position);
}

// Steps the character and saves it (a stored text off the ring stays, and is saved as it is).
void ServerRoomPal::PCTextChanger(int position, bool up) {
    sfx().PlaySFX_ThakOne();
    TextField& field = *pc_txt[size_t(position)];
    field.setText(PassCodeEntry::step(field.text(), up));
    write("pc_txt_" + twoDigits(position), field.text());
}

void ServerRoomPal::PCSolve() {
    std::array<std::string, PassCodeEntry::POSITIONS> entry;
    for (int i = 0; i < PassCodeEntry::POSITIONS; ++i) entry[size_t(i)] = pc_txt[size_t(i)]->text();
    if (PassCodeEntry::matches(entry)) {
        sfx().PlaySFX_ClickSciFi();
        RunVerezDiagnostic(false);
    } else {
        sfx().PlaySFX_Error();
        pc_status->setAlpha(1);
    }
}

// ---- the diagnostic --------------------------------------------------------------------------------

void ServerRoomPal::showMessage(std::string_view message, bool shown) {
    show(*verez_popup_text, std::string(message));
    verez_popup->setAlpha(shown ? 1 : 0);
    verez_popup_text->setAlpha(shown ? 1 : 0);
}

// One run: the steps recorded from the lid and the cube as the computer's record had them at entry.
// The first run, right after the passcode, is animated and opens the tab 1.5 s later, where the
// unpassed steps run it once more; a silent re-check gives its result at once.
void ServerRoomPal::RunVerezDiagnostic(bool fromSave) {
    if (!fromSave) {
        sfx().PlaySFX_SuccessLow();
        Animating = true;
        VerezPopUpOpen = true;
    } else {
        VerezPopUpOpen = false;
    }
    PassCodeSolved = true;
    show(*verez_popup_text, "popup_running");
    // The second step is written only with the lid closed. A fixed table rather than a growing
    // vector: GCC 12 at -O3 loses track of the vector's capacity there and warns of writes past it.
    const std::pair<std::string, SaveValue> keys[] = {
        {"PassCodeSolved", "Yes"},
        {"DiaStep01", LidClosed ? "Yes" : "No"},
        {"DiaStep02", machine().cubeAttached ? "Yes" : "No"},
    };
    write(std::span(keys, LidClosed ? 3 : 2));
    for (auto& field : pc_txt) field->setText(std::string(PassCodeEntry::BLANK));
    show(*pc_status, "success");
    pc_status->setAlpha(1);
    if (fromSave) {
        VerezPopUpChangeToDiaComplete(true);
        return;
    }
    later(TAB_OPENS, [this] {
        DisplayVerezHandler(false);
        VerezPopUpChange(false);
    });
}

void ServerRoomPal::VerezPopUpChange(bool soundIt) {
    if (soundIt) sfx().PlaySFX_ComputerBeepsTwo();
    later(RESULT_FOLLOWS, [this] { VerezPopUpChangeToDiaComplete(false); });
}

// The result: a passed run closes its popup 2 s later; a failed one releases the touches and leaves
// its popup up (after an animated run the discs stay inert for the visit).
void ServerRoomPal::VerezPopUpChangeToDiaComplete(bool fromSave) {
    if (!fromSave) sfx().PlaySFX_ClickTiny();
    show(*verez_popup_text, std::string(VerezDiagnostic::resultMessage(machine())));
    if (VerezDiagnostic::passes(machine())) {
        later(POPUP_CLOSES, [this] { VerezPopUpRemove(); });
        return;
    }
    if (!fromSave) sfx().PlaySFX_Error();
    Animating = false;
}

void ServerRoomPal::VerezPopUpRemove() {
    Animating = false;
    VerezPopUpOpen = false;
    verez_popup->setAlpha(0);
    verez_popup_text->setAlpha(0);
    verez_cube->setAlpha(1);
    for (auto& disc : verez_disc) disc->setAlpha(1);
}

// A disc shows its error (saved again each touch); with the four found, the question follows.
void ServerRoomPal::VerezErrorHandler(int error) {
    if (VerezRepaired) return;
    std::vector<std::pair<std::string, SaveValue>> keys;
    if (error >= 0 && error < VerezDiagnostic::ERRORS) {
        const auto n = size_t(error);
        if (!errorFound[n]) sfx().PlaySFX_ClickSciFiThree();
        show(*verez_disc[n], "circle");
        verez_disc[n]->readjustSize();
        verez_error[n]->setAlpha(1);
        errorFound[n] = true;
        keys.emplace_back("error_" + twoDigits(error), "Yes");
    }
    if (VerezDiagnostic::allFound(errorFound)) {
        Animating = true;
        sfx().PlaySFX_ClickTiny();
        sfx().PlaySFX_ComputerBeepsTwo();
        later(QUESTION_FOLLOWS, [this] { VerezPopUpStartRepair(); });
    }
    write(keys);
}

void ServerRoomPal::VerezPopUpStartRepair() {
    sfx().PlaySFX_ThakOne();
    Animating = false;
    VerezPopUpOpen = true;
    VerezPopUpChoice = true;
    showMessage("popup_damage_id", true);
}

void ServerRoomPal::VerezStartRepairHandler(bool yes) {
    if (!yes) {
        sfx().PlaySFX_ThakOne();
        VerezPopUpOpen = false;
        VerezPopUpChoice = false;
        showMessage("popup_damage_id", false);
        return;
    }
    sfx().PlaySFX_ClickSciFiThree();
    Animating = true;
    show(*verez_popup_text, "popup_repair_starting");
    later(REPAIR_TAKES, [this] { VerezRepairHandler(); });
}

// The repair needs the lid closed and a cube in the core; done, it walks back to the computer, which
// records the clean cube.
void ServerRoomPal::VerezRepairHandler() {
    const std::string_view failure = VerezDiagnostic::repairFailure(machine());
    if (!failure.empty()) {
        show(*verez_popup_text, std::string(failure));
        Animating = false;
        return;
    }
    sfx().PlaySFX_ComputerBeepsTwo();
    write("VerezRepaired", "Yes");
    later(WALK_FOLLOWS, [this] {
        if (!walk(room::ServerRoomComputer, Walk::Cross)) Animating = false;
    });
}

// The discs turn counter-clockwise, 3 degrees a frame, while the diagnostic is shown.
void ServerRoomPal::RotateVerezImages() {
    if (pages.current() != "verez") return;
    for (auto& disc : verez_disc) disc->setRotation(disc->rotation() - deg2rad(DISC_DEGREES_PER_FRAME));
}

} // namespace vantrel
