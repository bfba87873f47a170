#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geom/Point.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;

// The spider robot's wiring: four colour dials on the left slide up and down, each with a wire whose
// end lies on the column of the robot's four leg contacts. The armed controller goes into the well
// in the robot's abdomen (written into the circuit tray's record), which shows the dials and lets
// them be dragged; a dial let go within 10 points of a contact snaps onto it. Once the robot's legs
// are programmed, every dial on the contact of the leg programmed with its colour solves the wiring:
// saved, and back to the circuit tray 2 s later.
//
// The dials are held on "began", dragged on "moved" and let go on "ended" (wherever it ends). A touch
// that begins on no dial tries the wiring.
//
// Record "OfficeBugWire": "dial_green_y" ... "dial_yellow_y" (each dial's y after its last release),
// "Solved" ("Yes"; the circuit tray reads it). Reads "OfficeCircuit" "Controller" and
// "OfficeSplatComputer" "SplatProgrammed", "OutColor00" ... "OutColor03".
class OfficeBugWire final : public RoomOf<OfficeBugWire> {
public:
    static const Tap kTaps[];
    static constexpr int NO_DIAL = -1;
    static constexpr double SOLVED_SECONDS = 2;
    // Where the finger may drag a dial: strictly between these stage y.
    static constexpr double DRAG_TOP = 50, DRAG_BOTTOM = 390;
    // A dial's grab square; the finger holds it by its middle.
    static constexpr double GRAB_SIZE = 50;
    // How far a dial may stand from its contact and still count as wired.
    static constexpr double WIN_TOLERANCE = 10;

    // The four contacts from the top (the legs of `BugWireContactLegs`), as a dial group's y: where a
    // dial snaps to and must stand, the window (strict) in which it touches the contact, and where the
    // spark shows meanwhile.
    struct Contact {
        double y, low, high, sparkY;
    };
    static constexpr std::array<Contact, 4> CONTACTS{
        {{53, 43, 63, 48}, {151, 141, 161, 146}, {251, 241, 261, 245}, {343, 333, 353, 337}}};
    // The dials in the colours' order and where each group starts (52 points apart); each wire's end,
    // the knob, lies on the contacts' column.
    struct Dial {
        std::string_view colour;
        Point start;
    };
    static constexpr std::array<Dial, 4> DIALS{
        {{"green", {10, 97}}, {"blue", {62, 283}}, {"red", {114, 204}}, {"yellow", {166, 360}}}};

    OfficeBugWire(std::shared_ptr<AssetManager> assets, Services& services);

    bool ControllerAttached = false;
    bool SplatProgrammed = false;
    // The colour programmed on each leg, by record index ("" where none is known).
    std::array<std::string, 4> SplatLeg;
    // The y each dial must stand at (green, blue, red, yellow), set by the last wiring test.
    std::array<double, 4> winPos{};
    // The dial held (0 green to 3 yellow), or NO_DIAL.
    int ActiveDial = NO_DIAL;

    std::shared_ptr<Image> controller;
    std::array<std::shared_ptr<Sprite>, 4> dial_sprite;
    std::shared_ptr<MovieClip> spark_mc;

private:
    void build() override;
    void onOtherPhase(const Touch& touch) override;

    bool dialHeld() const { return ActiveDial != NO_DIAL; }

    void onBack();
    void WellHandler();
    void WireHandler(double y0);
    void WireUpHandler();
    void Solve();
    void RunSolve();
    void showDials(bool shown);
    // Starts an effect loop unless it plays already; the room stops it when it goes.
    void loop(void (SoundFX::*start)(double), const char* id);
};

} // namespace vantrel
