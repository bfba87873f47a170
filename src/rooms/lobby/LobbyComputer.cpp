/*
 * Runs a three-page console on one set of pictures, whose textures drawPage swaps to suit the page
 * and the state of the locks. build() reads that state from the elevator fuse's, the lobby's and
 * the console's own records, then draws the page last used. A touch on the lock goes by
 * currentPage to a handler, which either reads a line or unlocks, saving "mgnt" or "elevator" for
 * the lobby to read. An unlock changes the lock pictures in place through showUnlocked, without a
 * full redraw.
 */
#include "rooms/lobby/LobbyComputer.h"

#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

using Page = LobbyComputer::Page;

constexpr RoomFile kFiles[] = {
    {"lobbyComputer_01", "LobbyComputer/lobbyComputer_bg.jpg"},
    {"lobbyComputer_02", "LobbyComputer/LobbyComputer_Sprite_01.png"},
    {"lobbyComputer_03", "LobbyComputer/LobbyComputer_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::LobbyComputer, kFiles};

constexpr Point kEntranceButton[] = {{20, 148}, {271, 148}, {271, 211}, {20, 211}};
constexpr Point kElevatorButton[] = {{20, 228}, {271, 228}, {271, 290}, {20, 290}};
constexpr Point kDoorButton[] = {{20, 305}, {271, 305}, {271, 368}, {20, 368}};
constexpr Point kPicture[] = {{470, 71}, {663, 71}, {769, 113}, {766, 369}, {470, 365}};
constexpr Point kLock[] = {{316, 72}, {458, 72}, {458, 303}, {316, 303}};

// Per page, in page order: its name in the record, its button pictures' places and the camera line.
struct PageInfo {
    std::string_view name;
    Point knub;
    Point highlight;
    std::string_view cameraLine;
};
// Indexed by the value of Page, so the rows must keep the enum's order. The names are also what is
// saved as "currentPage"; after a rename, a stored page would no longer be recognised.
constexpr PageInfo kPages[] = {
    {"entrance", {268, 157}, {28, 157}, "There is a grainy camera image of the front door."},
    {"elevator", {268, 235}, {28, 235}, "The is a grainy camera image of the elevator just around the corner."},
    {"door", {268, 314}, {28, 313}, "The is a grainy camera image of the door behind me."},
};

const PageInfo& info(Page page) { return kPages[static_cast<int>(page)]; }

// What a page shows: the lock, its caption, the status, the notes and the camera picture.
struct PageLook {
    const char* lock;
    const char* caption;
    const char* status;
    const char* notes;
    const char* camera;
};
constexpr PageLook kEntranceLook{"lock_open", "text_lockUnlock", "text_status_un", "text_notes_entrence", "pic_entence"};
constexpr PageLook kElevatorWorking{"lock_open", "text_lockUnlock", "text_status_un", "text_notes_elevator_on",
                                    "pic_elevator"};
// Differs from the working look in its status and notes: the lock is open, but the fuse puzzle is
// not solved.
constexpr PageLook kElevatorUnpowered{"lock_open", "text_lockUnlock", "text_status_ui", "text_notes_elevator_off",
                                      "pic_elevator"};
// Serves a locked elevator whether or not its fuses work, since drawPage tests the lock first.
constexpr PageLook kElevatorLocked{"lock_closed", "text_lockLock", "text_status_li", "text_notes_elevator_off",
                                   "pic_elevator"};
constexpr PageLook kDoorOpen{"lock_open", "text_lockUnlock", "text_status_un", "text_notes_door", "pic_door_open"};
constexpr PageLook kDoorClosed{"lock_open", "text_lockUnlock", "text_status_un", "text_notes_door", "pic_door_closed"};
constexpr PageLook kDoorLocked{"lock_closed", "text_lockLock", "text_status_ln", "text_notes_door", "pic_door_closed"};

// The lock switches' lines, shared by one counter (the elevator's and the door's once unlocked).
constexpr LookLines kEntranceLockLines = {
    "This like a control panel for locking/unlocking doors, in this case the front entrance.",
    "I probably shouldn't lock the front door for the time being... Don't want to accidentlly lock myself out.",
    "Hmm... i will leave the front door unlocked for now."};
constexpr LookLines kElevatorLockLines = {"I've already unlocked the elevator.",
                                          "Locking the elevator again won't help me right now.",
                                          "The panel indicates that the elevator is unlocked."};
constexpr LookLines kDoorLockLines = {"I've already unlocked this door.", "Probably should leave this door unlocked for now.",
                                      "The panel indicates that this door is unlocked."};

constexpr double kDoorUnlockSeconds = 1;

} // namespace

const LobbyComputer::Tap LobbyComputer::kTaps[] = {
    back(&LobbyComputer::onBack),
    spot("entrance", kEntranceButton, &LobbyComputer::EntranceButton),
    spot("elevator", kElevatorButton, &LobbyComputer::ElevatorButton),
    spot("door", kDoorButton, &LobbyComputer::DoorButton),
    spot("lock", kLock, &LobbyComputer::LockHandler),
    spot("picture", kPicture, &LobbyComputer::PictureHandler),
};

LobbyComputer::LobbyComputer(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void LobbyComputer::build() {
    background();
    // Gives the textures knub_00 to knub_02, one per page, whereas the highlights below share one
    // texture and differ in place alone.
    for (int i = 0; i < 3; ++i)
        knub[i] = picture("knub_0" + std::to_string(i), kPages[i].knub.x, kPages[i].knub.y);
    for (int i = 0; i < 3; ++i)
        highlight[i] = picture("highlight_rect", kPages[i].highlight.x, kPages[i].highlight.y);
    // The entrance's look merely supplies starting textures here; the drawPage call at the end
    // replaces them with the current page's.
    camera = picture(kEntranceLook.camera, 468, 70);
    lock = picture(kEntranceLook.lock, 326, 76);
    text_lock = picture(kEntranceLook.caption, 320, 273);
    text_status = picture(kEntranceLook.status, 320, 316);
    text_notes = picture(kEntranceLook.notes, 320, 384);

    ElevatorFunctioning = recordOf(room::ElevatorFuse).is("Solved", "Yes");
    DoorOpen = recordOf(room::Lobby).is("OfficeDoor", "open");
    const RoomRecord console = record();
    DoorUnlocked = console.is("mgnt", "Yes");
    ElevatorUnlocked = console.is("elevator", "Yes");
    // Compares the stored name with each page's. If none matches, as on a first visit, currentPage
    // keeps its initial value.
    for (Page page : {Page::Entrance, Page::Elevator, Page::Door})
        if (console.is("currentPage", info(page).name)) currentPage = page;
    // Must come after the flags above, because drawPage chooses the look from them.
    drawPage(currentPage);
}

// Draws the page it is given and leaves currentPage alone; pageButton sets and saves that itself.
void LobbyComputer::drawPage(Page page) {
    for (int i = 0; i < 3; ++i) {
        const double shown = i == static_cast<int>(page) ? 1 : 0;
        knub[i]->setAlpha(shown);
        highlight[i]->setAlpha(shown);
    }
    // The lock decides before the finer state. An unlocked elevator with unsolved fuses gets
    // kElevatorUnpowered, while a locked one gets kElevatorLocked even with the fuses solved. In
    // the same way, an unlocked door that still stands shut gets kDoorClosed.
    const PageLook& look = page == Page::Entrance ? kEntranceLook
                           : page == Page::Elevator
                               ? (!ElevatorUnlocked ? kElevatorLocked : ElevatorFunctioning ? kElevatorWorking : kElevatorUnpowered)
                               : (!DoorUnlocked ? kDoorLocked : DoorOpen ? kDoorOpen : kDoorClosed);
    show(*lock, look.lock);
    show(*text_lock, look.caption);
    show(*text_status, look.status);
    show(*text_notes, look.notes);
    show(*camera, look.camera);
}

void LobbyComputer::pageButton(Page page) {
    // The page already shown is not redrawn. After a working elevator is unlocked, its "off" notes
    // therefore stay until another page has been opened and this one chosen again, or the room is
    // rebuilt.
    if (page == currentPage) {
        sfx().PlaySFX_ClickTiny();
        return;
    }
    sfx().PlaySFX_Click();
    drawPage(page);
    currentPage = page;
    write("currentPage", std::string(info(page).name));
}

void LobbyComputer::onBack() {
    leaveTo(room::LobbyDesk);
}

void LobbyComputer::LockHandler() {
    // The entrance has no state to change, so its switch just reads lines; the other two unlock on
    // the first touch and read lines after that.
    switch (currentPage) {
    case Page::Entrance: lookAt(kEntranceLockLines); break;
    case Page::Elevator: ElevatorLockHandler(); break;
    case Page::Door: DoorLockHandler(); break;
    }
}

// The lock opens; the notes and the camera picture stay until the page is drawn again.
void LobbyComputer::showUnlocked(const char* status) {
    show(*lock, "lock_open");
    show(*text_lock, "text_lockUnlock");
    show(*text_status, status);
}

void LobbyComputer::DoorLockHandler() {
    if (DoorUnlocked) {
        lookAt(kDoorLockLines);
        return;
    }
    // Holds touches back for the second before the unlocking sound; the timer below has to clear
    // it.
    Animating = true;
    sfx().PlaySFX_ClickSciFiTwo();
    DoorUnlocked = true;
    // The open and closed looks share one status, so this one fits whether or not the door stands
    // open.
    showUnlocked(kDoorClosed.status);
    // Saved before the wait, so the unlocking does not depend on the timer. The door is not opened
    // here: the lobby does that on a touch, once it finds this entry.
    write("mgnt", "Yes");
    later(kDoorUnlockSeconds, [this] {
        Animating = false;
        sfx().PlaySFX_UnlockTwo();
    });
}

// The elevator unlocks whether or not its fuses work; the status says which.
void LobbyComputer::ElevatorLockHandler() {
    if (ElevatorUnlocked) {
        lookAt(kElevatorLockLines);
        return;
    }
    sfx().PlaySFX_ClickSciFiTwo();
    ElevatorUnlocked = true;
    // With the fuses solved the status is text_status_un, otherwise text_status_ui, the same as
    // drawPage would choose for an unlocked elevator.
    showUnlocked(ElevatorFunctioning ? kElevatorWorking.status : kElevatorUnpowered.status);
    // The lobby reads this when it is built and then lets a touch reach the elevator doors. There
    // is no wait as with the door, so Animating is left alone.
    write("elevator", "Yes");
}

// The line goes by the page alone: the door's is the same whether the camera shows it open or
// closed.
void LobbyComputer::PictureHandler() { say(info(currentPage).cameraLine); }

} // namespace vantrel
