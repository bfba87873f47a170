#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The number grid on the console's screen: 49 cells numbered 1 to 49 in a square spiral from the
// centre, each on (its lit picture shows) or off; a tap switches one. Exactly the primes on solve
// the grid: three sounds, "Solved" saved, and 1.5 s later (touches waiting) back to the chamber,
// whose next arrival opens the vortex. The board is framed as solved from then on, on every visit;
// the grid is never locked: solved, it can be played again.
// Record "ContainmentUlam": "posArray" (49 Booleans, index = number - 1), "Solved" ("Yes").
class ContainmentUlam final : public RoomOf<ContainmentUlam> {
public:
    static const Tap kTaps[];
    static constexpr int CELLS = 49;
    static constexpr double RETURN_SECONDS = 1.5;
    // Cell 24 shows as a faint blue square.
    static constexpr int MARKED_CELL = 24;

    ContainmentUlam(std::shared_ptr<AssetManager> assets, Services& services);

    // Element n - 1: cell n is on.
    std::array<bool, CELLS> posArray{};
    // The lit picture of cell n at n - 1.
    std::array<std::shared_ptr<Image>, CELLS> pos;
    // Solved, a frame over the board, on top of the close-up (else null).
    std::shared_ptr<Sprite> solvedFrame;

private:
    void build() override;
    void enter() override;

    void onBack();
    void GridHandler(int cell);
    bool solved() const;
    void showSolved();
    void RunSolve();
};

} // namespace vantrel
