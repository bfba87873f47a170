#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;
class TextField;

// The fuse box behind the car's fuse panel, close up: three sockets (red, green, blue), each powering
// a circuit of four number tiles and three operator tiles over a result screen. The right fuse armed
// on its socket goes in (saved at once) and its circuit is revealed over 2.5 s. Touching a tile of
// a live circuit steps it through its cycle (one number tile and one operator tile of each circuit
// are fixed and only say so); after every touch each live circuit computes its equation with the
// expression parser and shows the value. When all three screens read "100" the box is solved and
// the player is back in the car 2 s later.
//
// Record "ElevatorFuse": "RedAttached", "GreenAttached", "BlueAttached" ("Yes"), the changeable tiles
// ("Red_00" ... as ints, "RedOp_01" ... as "+", "-", "*", "/"), "lg_red_text" (the red screen's
// text) and "Solved" ("Yes"; read by the car, its floor panel, the halls and the hints).
class ElevatorFuse final : public RoomOf<ElevatorFuse> {
public:
    static const Tap kTaps[];
    static constexpr int kCircuits = 3;
    static constexpr double kSolvedSeconds = 2;

    // What a circuit is: its tiles and equation (`fuse::kCircuitTiles`), lines and where everything lies.
    struct Circuit;
    static const std::array<Circuit, kCircuits> kCircuitRows;
    enum Colour { Red, Green, Blue };

    // One circuit as it stands.
    struct CircuitState {
        bool attached = false;
        std::array<int, 4> values{};
        std::array<std::string, 3> ops{};
        std::shared_ptr<Image> fuse;
        std::shared_ptr<Sprite> sprite;
        std::array<std::shared_ptr<Image>, 4> md, md_text;
        std::array<std::shared_ptr<Image>, 3> sm, sm_text;
        std::shared_ptr<Image> lg;
        std::shared_ptr<TextField> lg_text;
    };

    ElevatorFuse(std::shared_ptr<AssetManager> assets, Services& services);

    std::array<CircuitState, kCircuits> circuits;

    // The value of one equation text, computed with a fresh parser (NaN when it does not compile).
    static double MathTest(std::string_view expression);
    // What a result screen shows for a value: ">9999", "<9999", else the shortest decimal that reads
    // back as the same number.
    static std::string resultText(double value);
    // The circuit's equation as the parser reads it, e.g. "(4-10+5)+30".
    std::string equation(Colour colour) const;

    // The box's own hotspots, as its touches reach them: each empty socket, and each live circuit's
    // tiles and result screen.
    std::vector<std::string> touchAreasNow() const override;

private:
    void build() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;

    void buildCircuit(Colour colour);
    void restoreCircuit(Colour colour, const RoomRecord& stored);
    void showCircuit(Colour colour);

    void onBack();
    void SocketHandler(Colour colour);
    void EquationHandler(Colour colour, double x, double y);
    void Calc(Colour colour);
    void Solve();
    void RunSolve();

    // The reveal of the circuit whose fuse has just gone in, as a timeline.
    static const Cue kReveal[];
    void fadeInCircuit();
    void showOperators();
    void ShowText();
    void ShowScore();
    Colour mRevealing = Red;
};

} // namespace vantrel
