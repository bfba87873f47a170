#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "FramesRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/lab/LabHexPuzzle.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "support/EachRow.h"

using namespace vantrel;
using namespace vantrel::testing;

// Screens as they are drawn, where the state is in the pixels.
namespace {

struct StateFrames : FramesRig {};

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// A lit cell's outline (cyan): much more green and blue than red, on the board's deep blue.
bool lit(uint32_t argb) { return channel(argb, 8) > 150 && channel(argb, 0) > 150 && channel(argb, 16) < 120; }

} // namespace

// The hex board: every one of its thirty cells is drawn lit, an outline round the place its piece
// goes, and none of them lies under the armed-item frame of the HUD: where that frame is drawn (the
// pixels it changes) no cell answers a touch.
TEST_F(StateFrames, TheHexBoardLightsItsCellsAndNoneLiesUnderTheArmedItemFrame) {
    resumeIn(room::LabHexPuzzle, R"({"LabDesk": {"TubeAttached": "Yes"}})");
    auto* board = current<LabHexPuzzle>();
    ASSERT_NE(board, nullptr);
    const std::optional<platform::BitmapData> frame = drawn();
    ASSERT_TRUE(frame);

    // Each cell's outline at its six corners, 38 points from its middle; the selection marker on
    // cell 09 and the back button may hide a corner or two of a neighbour.
    std::vector<int> cells(LabHexPuzzle::CELLS);
    for (int i = 0; i < LabHexPuzzle::CELLS; ++i) cells[size_t(i)] = i;
    eachRow(cells, [&](int cell) {
        SCOPED_TRACE("cell " + LabHexPuzzle::cellId(cell));
        const Image& piece = *board->pos[size_t(cell)];
        int litCorners = 0;
        for (int corner = 0; corner < 6; ++corner) {
            const double angle = corner * std::numbers::pi / 3;
            bool found = false;
            for (int r = 35; r <= 40 && !found; ++r)
                found = lit(frame->getPixel32(static_cast<int>(std::lround(piece.x() + r * std::cos(angle))),
                                              static_cast<int>(std::lround(piece.y() + r * std::sin(angle)))));
            litCorners += found;
        }
        EXPECT_GE(litCorners, 4) << "corners of the cell drawn lit";
    });

    // The frame's own pixels: the screen with it and without it.
    Image& armedFrame = *play->InventoryObj->detailBg;
    armedFrame.setVisible(false);
    const std::optional<platform::BitmapData> without = drawn();
    armedFrame.setVisible(true);
    ASSERT_TRUE(without);
    int framePixels = 0;
    std::vector<std::string> under;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            if (frame->getPixel32(x, y) == without->getPixel32(x, y)) continue;
            ++framePixels;
            for (int cell = 0; cell < LabHexPuzzle::CELLS; ++cell)
                if (board->hotspots().hit(HotspotGrid::cellName("pos_", cell), x, y) && under.size() < 10)
                    under.push_back("cell " + LabHexPuzzle::cellId(cell) + " at " + std::to_string(x) + ", " + std::to_string(y));
        }
    EXPECT_GT(framePixels, 100) << "the armed-item frame is not drawn";
    EXPECT_TRUE(under.empty()) << under.front();
}
