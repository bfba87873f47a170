#pragma once
#include <array>

namespace vantrel::calibrator {

// Where the calibrator close-up draws its eight screens (stage points of the pictures' top left
// corners): each screen's colour picture and, over it, its letter picture. Plain numbers with no
// include of the game's, so that the stand-in media's tests check their clues at these same places.
struct Place {
    int x, y;
};
inline constexpr std::array<Place, 8> kScreenAt{
    {{206, 47}, {341, 77}, {39, 162}, {201, 176}, {337, 185}, {433, 192}, {211, 322}, {353, 309}}};
inline constexpr std::array<Place, 8> kLetterAt{
    {{219, 54}, {349, 83}, {46, 176}, {204, 189}, {341, 195}, {437, 198}, {220, 331}, {358, 315}}};

} // namespace vantrel::calibrator
