#pragma once
#include <memory>
#include <string_view>

namespace vantrel {

class DelayedCall;
class MovieClip;
class Room;

// Where a hall's elevator doors are and which floor the hall is on.
struct ElevatorDoorsSpec {
    // The prefix of the doors' frames; the first frame shows them shut.
    std::string_view frames;
    double x = 0;
    double y = 0;
    // Written into the car's panel as its floor (and previous floor) when the player steps in.
    int floor = 1;
};

// The elevator doors of a hall, drawn over a background that shows the doorway open: `elevator_mc`
// plays the doors opening, `elevator_close_mc` the same frames backwards; with both hidden the doors
// stand open. The room decides when the elevator answers at all (its refusals are its own) and
// passes the touches on.
//
// A touch on shut doors opens them (the room `Animating` until the clip reaches frame 3); they close
// by themselves 4 s later (`delayedCall`, dropped by `leave`). A touch on open doors steps in: the
// room walks into the car with a cross-fade and, once that walk is taken, the close is dropped, the
// car's panel gets this floor as "Floor" and "PrevFloor" and the car's record "ComingFrom" = "Yes"
// (a refused walk changes nothing). A room entered from the car shows the doors open
// (`arrive`), takes a touch on them as the way back in, and closes them 1.25 s later, in the room's
// own time, so never after the room has gone.
class ElevatorDoors {
public:
    ElevatorDoors(Room& room, const ElevatorDoorsSpec& spec);
    ~ElevatorDoors();
    ElevatorDoors(const ElevatorDoors&) = delete;
    ElevatorDoors& operator=(const ElevatorDoors&) = delete;

    // The two clips, each added on top of the room's pictures so far (a hall may lay a picture
    // between them); shut doors show. Null (logged) without the frames: the doors then act at once.
    void addOpeningClip();
    void addClosingClip();

    // Just out of the car: the doors stand open (a touch steps back in, as through doors opened by a
    // touch) and close 1.25 s later. `Animating` stays as the room has set it.
    void arrive();
    // Opens shut doors, or steps in through open ones.
    void touched();
    // Plays the doors closing, the room `Animating` until the clip reaches frame 3.
    void CloseElevator();
    // The room is being left: the automatic close is dropped.
    void leave();

    // The doors stand open (or are opening).
    bool ElevatorOpen = false;
    std::shared_ptr<MovieClip> elevator_mc, elevator_close_mc;
    // The automatic close after the doors have opened.
    std::shared_ptr<DelayedCall> delayedCall;

private:
    void open();
    void stepIn();
    void onElevatorEnterFrame();
    void onElevatorCloseEnterFrame();

    Room& mRoom;
    ElevatorDoorsSpec mSpec;
};

} // namespace vantrel
