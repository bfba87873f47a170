#pragma once
#include <array>
#include <memory>

#include "rooms/genetics/BaseSequence.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// Through the DNA machine's eye-piece: two strands of five base positions each, in three sets chosen
// by the squares at the top (green solved, yellow shown, red). A touch on a position puts the next
// base the machine's levers released into it (a, t, g, c, then empty); facing complementary bases
// are joined. A set that matches its target locks; the third closes the puzzle and goes back to the
// machine, which then fills its test tube. One position of each set is fixed from the start.
// Record "GeneticsRoomMicroscope": "pos_<N>_s<K>" (the letters), "currentSet" ("0"-"2"),
// "Set<K>Solved" and "Solved" ("yes", lower case); it reads the machine's "lever_g/a/c/t" ("Yes").
class GeneticsRoomMicroscope final : public RoomOf<GeneticsRoomMicroscope> {
public:
    static const Tap kTaps[];
    // The second strand hangs upside down.
    static constexpr double UPSIDE_DOWN = 3.142;
    static constexpr double LEAVE_SECONDS = 2;

    GeneticsRoomMicroscope(std::shared_ptr<AssetManager> assets, Services& services);

    // The letters of each set by position; the set shown; which sets are solved; the bases released.
    std::array<std::array<char, 10>, 3> letters{};
    int currentSet = 0;
    std::array<bool, 3> solved{};
    BaseSequence::Available available{};

    std::shared_ptr<Image> hood;
    std::array<std::shared_ptr<Image>, 3> square;
    std::array<std::shared_ptr<Image>, 10> pos, purine_conn, pyrimi_conn;
    std::array<std::shared_ptr<Image>, 5> pair_conn; // pair k: positions k and k + 5

private:
    void build() override;

    bool currentSolved() const { return solved[static_cast<size_t>(currentSet)]; }
    void onBack();
    void onSet0() { onSet(0); }
    void onSet1() { onSet(1); }
    void onSet2() { onSet(2); }
    void onSet(int set);
    void onPosition(int position);
    void RandNoiseHandler(int position);
    void PosHandler(int position);
    void place(int position, char letter);
    void SolveSet(int set);
    void CheckSolve();
    void ChangeSet(int set, bool fromSave);
    void drawPosition(int position);
    void drawPair(int pair);
    void showSquares();
    std::array<char, 10>& shown() { return letters[static_cast<size_t>(currentSet)]; }
};

} // namespace vantrel
