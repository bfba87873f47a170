#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The hex board on the lab desk's laptop: thirty hexagonal cells, six kinds of piece laid on the
// selected cell from the buttons on the left, turned in 60-degree steps, cleared one by one or all
// at once, and the push button that runs the board. A run matches the board against the target
// cell by cell; it succeeds only with the tube in the desk's holder ("Solved" saved at once, the desk
// 2.5 s later), else the pop-up says why after 2 s and the next touch closes it.
//
// Record "LabHexPuzzle": "SelectedHex" ("00" to "29"), "HexArray" (the thirty ids to a kind or null),
// "HexRotArray" (the thirty ids to a step 0 to 5), "Solved" ("Yes"; the desk and the hints read it).
// It reads "LabDesk"."TubeAttached".
class LabHexPuzzle final : public RoomOf<LabHexPuzzle> {
public:
    static const Tap kTaps[];
    static constexpr int CELLS = 30;
    static constexpr int NO_PIECE = -1;
    static constexpr int DEFAULT_CELL = 9;
    static constexpr double MESSAGE_SECONDS = 2;
    static constexpr double IN_PARAMS_SECONDS = 1.25;
    static constexpr double RETURN_SECONDS = 2.5;

    LabHexPuzzle(std::shared_ptr<AssetManager> assets, Services& services);

    bool PopUpOpen = false;
    bool TubeAttached = false;
    int SelectedHex = DEFAULT_CELL;
    // The piece on each cell (an index of the kinds, or NO_PIECE) and its step.
    std::array<int, CELLS> hexArray{};
    std::array<int, CELLS> hexRotArray{};

    std::array<std::shared_ptr<Image>, CELLS> pos;
    std::shared_ptr<Image> highlight, popup_bg, popup_text;
    std::shared_ptr<Sprite> popupSprite;

    // The board's cell id ("00" to "29").
    static std::string cellId(int cell);

private:
    void build() override;

    bool popUpShown() const { return PopUpOpen; }

    void onBack();
    void ClosePopUp();
    void placePiece(int kind);
    void RotateCC() { turn(-1); }
    void RotateCW() { turn(1); }
    void turn(int steps);
    void ClearSelect();
    void ClearAll();
    void PushHandler();
    void HexHandler(int cell);

    void showCell(int cell);
    void SaveHexArray();
    // The pop-up shows "commencing" and the room waits; `message` shows after the run's 2 s.
    void startRun(const char* message);
    void showPopUp(const std::string& texture);
};

} // namespace vantrel
