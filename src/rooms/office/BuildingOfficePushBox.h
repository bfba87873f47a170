#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "rooms/kit/CharacterRing.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class TextField;

// The recess beside the back office's door that takes the push box: fitted, its six buttons step
// six one-character screens through a cycle of 37 characters ("*", "9" down to "0", "a" to "z"),
// move the selected screen, clear them all and enter the code. The right code is saved as solved
// and, after 1.5 s, the room returns to the office, which opens the door; a wrong one buzzes for 1 s.
// Before the box is fitted the tape, the screens and the recess only narrate.
//
// Record "BuildingOfficePushBox": "PushBox" ("Attached"), "tBlock00".."tBlock05" (each screen's
// character), "CurrentPos" ("0".."5", stored by the arrows only), "Solved" ("Yes"; read by the office
// and the hints, never here).
class BuildingOfficePushBox final : public RoomOf<BuildingOfficePushBox> {
public:
    static const Tap kTaps[];
    static constexpr int BLOCKS = 6;
    // The characters a screen steps through: "Down" goes on along the list, "Up" back, both round
    // it; each screen starts blank.
    static constexpr CharacterRing RING{"*9876543210abcdefghijklmnopqrstuvwxyz"};
    static constexpr std::string_view BLANK = "*";

    BuildingOfficePushBox(std::shared_ptr<AssetManager> assets, Services& services);

    bool PushBoxAttached = false;
    int CurrentPos = 0;
    std::shared_ptr<Image> pushbox, backLights;
    std::array<std::shared_ptr<Image>, BLOCKS> lits;
    std::array<std::shared_ptr<TextField>, BLOCKS> tBlocks;

private:
    void build() override;

    bool fitted() const { return PushBoxAttached; }
    bool notFitted() const { return !PushBoxAttached; }
    void onBack();
    void PushBoxHandler();
    void ResetHandlervoid();
    void left() { ChangePosHandler(-1); }
    void right() { ChangePosHandler(1); }
    void up() { BlockHandler(-1); }
    void down() { BlockHandler(1); }
    // Moves the selection one screen back (-1) or on (1), round the six, and stores it.
    void ChangePosHandler(int step);
    // Selects a screen by touch, without storing it.
    void SetPosHandler(int position);
    // Steps the selected screen one character back (-1, "Up") or on (1, "Down") and stores it.
    void BlockHandler(int step);
    void Solve();
    void SolveRejection();
    void showSelection();
};

} // namespace vantrel
