#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/geom/Point.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;
class Tween;

// The view through the greenhouse table's microscope: the crossing puzzle. Three cell forms (wolf,
// goat, cabbage) are dragged onto a transport cell (two at most), which the nucleus sends across
// between the near wall and the far one, and dragged off again. A release with the carrier empty
// judges the far side: a form alone there breaks up, the wolf eats the goat and the goat the
// cabbage, wolf and cabbage keep; all three across solve it, with the syringe on the table's stand
// (framed as solved), and the view goes back to the table 2 s later; without the syringe it is "Almost" and the symbol
// at the top blinks until a visit with the syringe completes it. The caps at the top bring a missing
// form onto the near side (goat and cabbage once their tubes are in the table's machine).
//
// Taps act as the finger goes down; a grabbed form follows it within its side's wall and is
// dropped when it comes up.
//
// Record "GreenHouseMicroscope": the nine form flags ("wolfOnClose", "wolfOnTransporter",
// "wolfOnFar" ...) and "ToggleState" (the carrier on the far side) as Booleans, and "Solved" ("Yes",
// "Almost", "No"); the table and the greenhouse read "Solved". It reads "GreenHouseTable".
class GreenHouseMicroscope final : public RoomOf<GreenHouseMicroscope> {
public:
    static const Tap kTaps[];
    enum Form { Wolf, Goat, Cabbage, FORMS };
    // The frame of the wall clips at which the carrier's journey ends.
    static constexpr int JOURNEY_FRAMES = 12;
    static constexpr double BREAK_UP_SECONDS = 1.5;
    static constexpr double RETURN_SECONDS = 2;
    // How many forms the carrier takes.
    static constexpr int CARRIER_SEATS = 2;

    // Each form's name (of its picture, its hotspot and its cap's "top_" hotspot) and where it rests
    // on the near side and on the far one (the sprite's place: the form's own pivot).
    struct FormPlaces {
        std::string_view name;
        Point nearPlace;
        Point farPlace;
    };
    static constexpr std::array<FormPlaces, FORMS> FORM_PLACES{{
        {"wolf", {100, 139}, {660, 131}},
        {"goat", {55, 223}, {710, 238}},
        {"cabbage", {94, 322}, {675, 347}},
    }};
    // Where the carrier's sprite stands on either side, and the middle of the carrier in it (where
    // the forms aboard sit).
    static constexpr Point CARRIER_NEAR{135, 163};
    static constexpr Point CARRIER_FAR{521, 164};
    static constexpr Point CARRIER_CENTRE{81, 81};

    // What the far side comes to, judged with the carrier empty, by the forms on it: nothing, the
    // wolf and the cabbage keeping each other company, all three across, one alone breaking up, the
    // wolf eating the goat, the goat eating the cabbage.
    enum class FarSide { Empty, Keep, Across, Alone, WolfEatsGoat, GoatEatsCabbage };
    static constexpr FarSide farSide(bool wolf, bool goat, bool cabbage) {
        const int across = int(wolf) + int(goat) + int(cabbage);
        if (across == 0) return FarSide::Empty;
        if (across == 3) return FarSide::Across;
        if (across == 1) return FarSide::Alone;
        if (!goat) return FarSide::Keep;
        return wolf ? FarSide::WolfEatsGoat : FarSide::GoatEatsCabbage;
    }

    GreenHouseMicroscope(std::shared_ptr<AssetManager> assets, Services& services);

    // The carrier on the far side.
    bool ToggleState = false;
    std::array<bool, FORMS> OnClose{}, OnFar{}, OnTransporter{};
    bool GoatAttached = false, CabbageAttached = false, SyringeAttached = false;
    bool SolvedAlmost = false;
    // The form being dragged.
    std::optional<Form> ActiveAnimal;

    std::shared_ptr<MovieClip> walls_mc, walls_reverse_mc, top_button_mc;
    std::shared_ptr<Sprite> tcSprite;
    std::shared_ptr<Image> transport_cell, nucelus, hood, top_cap, top_cap_wolf, top_cap_cabbage, top_cap_goat;
    std::array<std::shared_ptr<Sprite>, FORMS> formSprite;
    std::array<std::shared_ptr<Image>, FORMS> formPicture;
    // The frame round the three forms once the crossing is solved.
    std::shared_ptr<Sprite> solvedFrame;

    bool present(Form form) const { return OnClose[form] || OnFar[form] || OnTransporter[form]; }
    int riders() const;

private:
    enum class Journey { None, Right, Left };

    void build() override;
    void enter() override;
    void onOtherPhase(const Touch& touch) override;

    void onBack();
    void ToggleHandler();
    template <Form F>
    void grab();
    template <Form F>
    void CapHandler();
    void TopButtonHandler();

    void MoveAnimal(const Touch& touch);
    void release();
    void AddAminalToTransporter(Form form);
    void ToggleMotion();
    void onFrame();
    void journeyStep();
    void endJourney();
    void Solve();
    void CancelSolve();
    void SaveBooleans();
    void success();
    void almost();
    void frameSolved();

    void breakUp(Form form, bool withSound, void (GreenHouseMicroscope::*then)());
    void eat(Form eater, Form eaten, void (GreenHouseMicroscope::*then)());
    void BreakUpWolf();
    void BreakUpGoat();
    void FadeOutGoat();
    void FadeOutCabbage();
    void done() { Animating = false; }

    Journey mJourney = Journey::None;
    bool mHumOwned = false;
};

} // namespace vantrel
