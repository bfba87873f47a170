#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/TabbedPages.h"
#include "rooms/serverroom/PassCodeEntry.h"
#include "rooms/serverroom/TableArrangement.h"
#include "rooms/serverroom/VerezDiagnostic.h"

namespace vantrel {

class Image;
class Sprite;
class TextField;

// The big computer's own screen, reached from the computer close-up and leading back there. Three
// tabs: a still video of the projector table, four pages of logs, and the third tab: a three-character
// passcode until it is solved, the AI diagnostic from then on. The diagnostic checks that the
// computer's lid is closed and a cube sits in its core (as the computer's record says at entry),
// lets the player find four errors by touching four turning discs, and on "yes" repairs the cube and
// walks back to the computer, which then records the clean cube.
//
// Record "ServerRoomPal": "CurrentScreen" ("video", "logs", "passcode", "verez"), "LogsCurrentPage"
// (an int 0 to 3), "pc_txt_00" .. "pc_txt_02" (the characters entered), "PassCodeSolved",
// "DiaStep01", "DiaStep02" ("Yes"/"No"), "error_00" .. "error_03" and "VerezRepaired" ("Yes").
// Reads "ServerRoomComputer" and "ServerRoomTable".
class ServerRoomPal final : public RoomOf<ServerRoomPal> {
public:
    static const Tap kTaps[];
    static constexpr int LOG_PAGES = 4;
    // The pages' origin on the stage; their pictures and spots are placed inside them.
    static constexpr double PAGE_X = 293, PAGE_Y = 94;
    static constexpr double DISC_DEGREES_PER_FRAME = 3;

    ServerRoomPal(std::shared_ptr<AssetManager> assets, Services& services);

    TabbedPages pages;
    std::string CurrentScreen() const { return std::string(pages.current()); }

    int LogsCurrentPage = 0;
    TableArrangement table;
    bool CubeDamageAttached = false, CubeAttached = false, LidClosed = false;
    bool PassCodeSolved = false, DiaStep01 = false, DiaStep02 = false;
    bool VerezPopUpOpen = false, VerezPopUpChoice = false, VerezRepaired = false;
    std::array<bool, VerezDiagnostic::ERRORS> errorFound{};
    int pc_pos = 0;

    std::shared_ptr<Sprite> videoSprite, logsSprite, pcSprite, verezSprite;
    std::shared_ptr<Image> logs_number, logs_text;
    std::array<std::shared_ptr<TextField>, PassCodeEntry::POSITIONS> pc_txt;
    std::shared_ptr<Image> pc_status, pc_highlight;
    std::shared_ptr<Image> verez_cube, verez_popup, verez_popup_text;
    std::array<std::shared_ptr<Image>, VerezDiagnostic::ERRORS> verez_disc, verez_error;

private:
    void build() override;
    void enter() override;

    VerezDiagnostic::Machine machine() const { return {LidClosed, CubeDamageAttached || CubeAttached}; }
    bool onPasscode() const { return pages.current() == "passcode"; }
    bool onLogs() const { return pages.current() == "logs"; }
    bool discsLive() const { return pages.current() == "verez" && !VerezPopUpOpen; }
    bool choiceLive() const { return pages.current() == "verez" && VerezPopUpOpen && VerezPopUpChoice; }

    void CreateVideoSprite();
    void CreateLogsSprite();
    void CreatePassCodeSprite();
    void CreateVerezSprite();

    void onBack();
    void DisplayVideoHandler() { pages.touchTab(0); }
    void DisplayLogsHandler() { pages.touchTab(1); }
    void thirdTab();
    void DisplayVerezHandler(bool run);
    void logsLeft() { LogsPageHandler(-1); }
    void logsRight() { LogsPageHandler(1); }
    void LogsPageHandler(int direction);
    void showLogsPage();

    void pcLeft() { PCLeftRightHandler(false); }
    void pcRight() { PCLeftRightHandler(true); }
    void PCLeftRightHandler(bool right);
    template <int N, bool Up>
    void pcPosition() {
        if (PassCodeEntry::onPosition(pc_pos, N) == PassCodeEntry::Touch::Step) PCTextChanger(N, Up);
        else PCAssignPos(N);
    }
    void PCAssignPos(int position);
    void PCTextChanger(int position, bool up);
    void PCSolve();
    void selectPosition(int position);

    template <int N>
    void disc() {
        VerezErrorHandler(N);
    }
    void yes() { VerezStartRepairHandler(true); }
    void no() { VerezStartRepairHandler(false); }
    void RunVerezDiagnostic(bool fromSave);
    void VerezPopUpChange(bool soundIt);
    void VerezPopUpChangeToDiaComplete(bool fromSave);
    void VerezPopUpRemove();
    void VerezErrorHandler(int error);
    void VerezPopUpStartRepair();
    void VerezStartRepairHandler(bool yes);
    void VerezRepairHandler();
    void showMessage(std::string_view message, bool shown);
    void RotateVerezImages();
};

} // namespace vantrel
