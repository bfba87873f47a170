#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Sprite;

// The close-up of the growth over the greenhouse's locked door: ten spores, invisible until the
// growth is injected with the full syringe (9 s, every touch waiting: the syringe's glow fades, the
// growth lights up and the spores open one after another). From then on a touch steps a spore's
// colour through a cycle of eight, with a slime noise and a note; when the ten colours read the
// solution the record is solved, the spores turn white at 1.5 s and the view goes back to the
// greenhouse at 3 s, whose door then unlocks.
//
// Record "GreenHouseSpore": "FirstTime" ("Yes": "DravickTwo" has started), "Syringe" ("Attached"),
// "pos_00_color" ... "pos_09_color" (a colour of the cycle) and "Solved" ("Yes", which only the
// greenhouse and the hints read: the spores can be solved again).
class GreenHouseSpore final : public RoomOf<GreenHouseSpore> {
public:
    static const Tap kTaps[];
    static const Cue kInjection[];
    static constexpr int SPORES = 10;
    // The cycle a touch steps a spore through, round from white to black, and each spore's colour
    // before its first touch.
    static constexpr std::array<std::string_view, 8> COLOUR_CYCLE{"black", "blue",   "magenta", "red",
                                                                  "yellow", "cyan", "green",   "white"};
    static constexpr std::array<std::string_view, SPORES> FIRST_COLOURS{
        "black", "magenta", "red", "white", "green", "white", "black", "magenta", "green", "black"};
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;
    static constexpr double WHITE_SECONDS = 1.5;
    static constexpr double RETURN_SECONDS = 3;

    GreenHouseSpore(std::shared_ptr<AssetManager> assets, Services& services);

    std::array<std::string, SPORES> colour;
    bool SyringeAttached = false;

    std::shared_ptr<Image> lightUpStars, syringe, syringe_glow;
    std::shared_ptr<Sprite> syringe_sprite;
    std::array<std::shared_ptr<Image>, SPORES> pos;

private:
    void build() override;

    void onBack();
    void SporeHandler(int spore);
    void SyringeHandler();
    void ColorHandler(int spore);
    void RandNoiseHandler(int spore);
    void Solve();

    // The injection's steps.
    void syringeEmptied();
    void eyes05();
    void eyes04And01();
    void eyes03And08();
    void eyes09And02();
    void eyes06And07And00();
    void injected() { Animating = false; }
    // The solution's steps.
    void ChangeSolveColors();
    void backToGreenHouse();
    void showSpore(int spore);
};

} // namespace vantrel
