#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.h"
#include "engine/geom/Point.h"
#include "rooms/kit/RoomOf.h"
#include "rooms/powerboxes/CircuitBoard.h"
#include "rooms/powerboxes/ElectricBoxSquare.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

// What tells one power box from the other, beside its circuit and touch table.
struct PowerBoxLook {
    const circuit::CircuitBoard* board = nullptr;
    // The centre of the tile in column 0, row 0, and the distance between tile centres.
    Point firstCentre{};
    double pitch = 0;
    double pivot = 0;
    // The picture shown when the box is solved (hidden until then), and where.
    std::string_view finish{};
    Point finishAt{};
    // The large box clicks before each tile's switch sound and sparks twice when solved.
    bool click = false;
    int sparks = 0;
};

// The play of both power boxes (rooms R, `ElectricBox` and `ElectricBoxSmall`): tiles turned by taps,
// every turn saved at once under "gridNN_pos" ("0" to "3"; absent counts as "0"), the current walked
// from the source after every turn and on entry, and the solve: "Solved" = "Yes" saved, the finish
// picture shown, touches ignored, and 2 s later the cross-fade back to the server room.
//
// A stored value other than "0" to "3" reads as "0" (an int or a whole Number 0 to 3 counts as its
// digit), so every tile can always be turned. A box built with a solved arrangement replays its
// solve.
template <class R>
class PowerBox : public RoomOf<R> {
public:
    static constexpr double SOLVE_SECONDS = 2;

    // The tiles by number, each tile's stored value, and the tiles the current reaches (in the order
    // reached).
    std::vector<std::shared_ptr<ElectricBoxSquare>> tiles;
    std::vector<int> stored;
    std::vector<int> ClearedArr;
    std::shared_ptr<Image> finish;

    const circuit::CircuitBoard& board() const { return *mLook.board; }
    static std::string key(int tile) {
        std::string digits = std::to_string(tile);
        if (digits.size() < 2) digits.insert(0, 1, '0');
        return "grid" + digits + "_pos";
    }

protected:
    using Tap = typename RoomOf<R>::Tap;

    PowerBox(const RoomSpec& spec, std::span<const Tap> taps, const PowerBoxLook& look,
             std::shared_ptr<AssetManager> assets, Services& services)
        : RoomOf<R>(spec, taps, std::move(assets), services), mLook(look) {}

    // The finish picture, the tiles at their stored values, and the current walked (which may solve).
    void buildBox() {
        const circuit::CircuitBoard& b = board();
        const RoomRecord saved = this->record();
        stored.assign(static_cast<std::size_t>(b.tiles()), 0);
        for (int tile = 0; tile < b.tiles(); ++tile)
            stored[static_cast<std::size_t>(tile)] = static_cast<int>(saved.integer(key(tile), 0, 0, 3));
        finish = this->picture(std::string(mLook.finish), mLook.finishAt.x, mLook.finishAt.y, 0);
        tiles.clear();
        for (int tile = 0; tile < b.tiles(); ++tile) {
            const double x = mLook.firstCentre.x + mLook.pitch * b.column(tile);
            const double y = mLook.firstCentre.y + mLook.pitch * b.row(tile);
            auto square = std::make_shared<ElectricBoxSquare>(this->sharedAssets(), b.pieces[std::size_t(tile)], x, y,
                                                              mLook.pivot);
            this->addChild(square);
            tiles.push_back(square);
        }
        for (int tile = 0; tile < b.tiles(); ++tile) tiles[std::size_t(tile)]->Rotate(digit(tile));
        CheckStartPoint();
    }

    // A tap on a tile: the stored value read again and stepped, the tile turned, saved at once, its
    // switch sound, and the current walked again.
    void GridHandler(int tile) {
        if (mLook.click) this->sfx().PlaySFX_Click();
        const int value = circuit::nextStored(static_cast<int>(this->record().integer(key(tile), 0, 0, 3)));
        stored[std::size_t(tile)] = value;
        tiles[std::size_t(tile)]->Rotate(digit(tile));
        this->write(key(tile), digit(tile));
        RandNoiseHandler(value);
        CheckStartPoint();
    }

    void onBack() {
        this->leaveTo(room::ServerRoom);
    }

private:
    std::string digit(int tile) const { return std::to_string(stored[std::size_t(tile)]); }

    // One of the seven switch sounds, by the new stored value and the counter, which steps 0, 1, 2.
    void RandNoiseHandler(int PosNum) {
        using Player = void (SoundFX::*)();
        static constexpr Player kSwitches[] = {
            &SoundFX::PlaySFX_SwitchesOne,  &SoundFX::PlaySFX_SwitchesTwo, &SoundFX::PlaySFX_SwitchesThree,
            &SoundFX::PlaySFX_SwitchesFour, &SoundFX::PlaySFX_SwitchesFive, &SoundFX::PlaySFX_SwitchesSix,
            &SoundFX::PlaySFX_SwitchesSeven,
        };
        if (PosNum < 0 || PosNum > 3 || this->RONum < 0 || this->RONum > 2) return;
        (this->sfx().*kSwitches[(3 * PosNum + this->RONum) % 7])();
        this->RONum = (this->RONum + 1) % 3;
    }

    // The power walk: the reached tiles lit, the others dark, then the solved test.
    void CheckStartPoint() {
        std::vector<circuit::Sides> sides;
        for (const auto& tile : tiles) sides.push_back(tile->sides);
        ClearedArr = circuit::walkPower(board(), sides);
        std::vector<bool> reached(tiles.size(), false);
        for (int tile : ClearedArr) reached[std::size_t(tile)] = true;
        for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
            if (reached[tile]) tiles[tile]->TurnOn();
            else tiles[tile]->TurnOff();
        }
        Solve();
    }

    void Solve() {
        if (this->Animating || !circuit::isSolved(board(), stored, ClearedArr.size())) return;
        this->Animating = true;
        this->sfx().PlaySFX_PowerUp();
        if (mLook.sparks > 0) this->sfx().PlaySFX_Spark(mLook.sparks);
        finish->setAlpha(1);
        this->write("Solved", "Yes");
        this->later(SOLVE_SECONDS, [this] {
            this->Animating = false;
            if (this->walk(room::ServerRoom, Walk::Cross)) this->sfx().PlaySFX_PowerPulse();
        });
    }

    const PowerBoxLook& mLook;
};

} // namespace vantrel
