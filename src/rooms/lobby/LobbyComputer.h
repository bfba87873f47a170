#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The security console on the desk's computer: three pages (front entrance, elevator, management
// door), each with a camera picture, a lock and its caption, a status and notes. The lock of the
// management door and that of the elevator can each be unlocked once, for good; the entrance stays
// as it is. Record "LobbyComputer": "mgnt" and "elevator" ("Yes"; read by the hall and the hints),
// "currentPage" ("entrance", "elevator", "door").
class LobbyComputer final : public RoomOf<LobbyComputer> {
public:
    static const Tap kTaps[];

    enum class Page { Entrance, Elevator, Door };

    LobbyComputer(std::shared_ptr<AssetManager> assets, Services& services);

    Page currentPage = Page::Entrance;
    bool DoorUnlocked = false;
    bool ElevatorUnlocked = false;
    // Read once, when the console is built: the fuse box solved, the management door open.
    bool ElevatorFunctioning = false;
    bool DoorOpen = false;

    // The page buttons' indicators and highlights, by page.
    std::array<std::shared_ptr<Image>, 3> knub, highlight;
    // The camera picture, the lock, its caption, the status and the notes of the page shown.
    std::shared_ptr<Image> camera, lock, text_lock, text_status, text_notes;

private:
    void build() override;

    void drawPage(Page page);
    void pageButton(Page page);
    void showUnlocked(const char* status);

    void onBack();
    void EntranceButton() { pageButton(Page::Entrance); }
    void ElevatorButton() { pageButton(Page::Elevator); }
    void DoorButton() { pageButton(Page::Door); }
    void LockHandler();
    void ElevatorLockHandler();
    void DoorLockHandler();
    void PictureHandler();
};

} // namespace vantrel
