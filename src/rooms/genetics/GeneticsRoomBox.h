#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The growth chamber in the genetics room: its door opens and closes; on the tray of jelly the player
// lays nail clippings, iodine and the DNA solution; the lens housing leads to the lens puzzle until it
// is solved. Once it is, the button fires the lasers (and the first arrival after the solve fires them
// by itself): the two heads swing out and back twice, and with clippings and solution on the tray the
// hand grows and rises, to be taken. Touches wait while a firing runs. Record "GeneticsRoomBox":
// "Door" ("Open", "Closed"), "Nails" ("Attached"), "IodineAttached", "GooAttached", "HandGrown",
// "FirstFire" ("Yes"), "Hand" ("PickedUp"); it reads "GeneticsRoomLensPuzzle"'s "Solved".
class GeneticsRoomBox final : public RoomOf<GeneticsRoomBox> {
public:
    static const Tap kTaps[];

    // One swing of the two heads: where they turn to (degrees) and how long it takes.
    struct Swing {
        double left, right, seconds;
    };
    static const Swing kSwings[4];
    static constexpr double REST_DEGREES = 40;
    static constexpr double BUTTON_DELAY_SECONDS = 1;
    static constexpr double ARRIVAL_DELAY_SECONDS = 1.5;
    static constexpr double RISE_SECONDS = 3.5;
    static constexpr double SONG_DELAY_SECONDS = 1;
    static constexpr Point HAND_GROWN{345, 173};

    // What the tray shows for what lies on it: the tray picture's texture, empty when it is hidden.
    static std::string_view trayTexture(bool nails, bool iodine, bool goo);

    GeneticsRoomBox(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorOpen = false;
    bool NailsAttached = false;
    bool IodineAttached = false;
    bool GooAttached = false;
    bool LensPuzzleSolved = false;
    bool HandGrown = false;
    bool HandPickedUp = false;
    // `tray`: the picture of what lies on the tray.
    std::shared_ptr<Image> door, hood, hand, tray, lead_left, lead_right, red_glow, center_lazer;
    std::shared_ptr<Sprite> lead_left_sprite, lead_right_sprite;

private:
    void build() override;
    void enter() override;

    bool doorClosed() const { return !DoorOpen; }
    bool lensUnsolved() const { return !LensPuzzleSolved; }
    bool handGrown() const { return HandGrown; }
    bool trayEmpty() const { return !NailsAttached && !IodineAttached && !GooAttached; }
    std::shared_ptr<Sprite> head(const std::string& texture, double x, double y, double degrees,
                                 std::shared_ptr<Image>& image);
    void showTray();
    void onBack();
    void toLensPuzzle();
    void DoorHandler();
    void HandHandler();
    void ButtonHandler();
    void BaseHandler();
    void pourSolution(Item tube);
    void startFiring(double delay);
    void RotateLazers(size_t step);
    void MoveArm();
    void LeadLazersComplete();

    // A firing runs, from its start to its end step.
    bool mFiring = false;
};

} // namespace vantrel
