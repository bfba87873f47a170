#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/geom/Point.h"
#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The close-up of the half-built android on the robotics desk, VEREZ. The player opens the rib
// cage and the lid of its "heart" cavity, puts the power supply in and closes the lid, plugs the leg
// cable in at the spine, opens the head, puts the AI cube in and closes the head; the red fuse lies
// on the body to be taken, and the ethernet cable goes into a port on the head. Complete, with the
// cube programmed at the rocket-room computer, the android wakes over 5 s (sparks, the electric hum,
// its eyes and mouth) and opens its dialogue: a paged overlay with a voice line a page and one
// question. Once the cable is in, VEREZ tries the third floor's lab door, reports, and burns out:
// static over the page, a spark chain, smoke and a lasting blood mark. From then on the android
// only answers with lines; the third-floor hall reads "VerezFried" to unlock its door.
//
// Record "RoboticsBody": "Chest", "ChestHole", "Lid" ("Open", "Closed"), "PowerSupply" ("Attached",
// "Nope"), "Cord", "Ethernet" ("Attached"), "Cube", "CubeDamage" ("Attached", "PickedUp"),
// "Controller" ("PickedUp"), "VerezActive", "VerezFried" ("Yes"), "Book" ("Open", "Closed"),
// "CurrentPage" (the dialogue's page at its last opening) and "FirstTime" ("Yes": the music has
// started). It reads "RocketRoomComputer" ("WriteSuccess").
class RoboticsBody final : public RoomOf<RoboticsBody> {
public:
    static const Tap kTaps[];
    static const Cue kWakeUp[];
    static const Cue kBurnOut[];
    static constexpr int SPARKS = 6;

    RoboticsBody(std::shared_ptr<AssetManager> assets, Services& services);

    // The assembly.
    bool ChestOpen = false, ChestHoleOpen = false, PowerSupplyAttached = false, CordAttached = false;
    bool LidOpen = false, CubeAttached = false, CubeDamageAttached = false, EthernetAttached = false;
    bool ControllerPickedUp = false;
    // The cube has been programmed (the rocket-room computer's record), the android is awake, burnt out.
    bool VerezProgrammed = false, VerezActive = false, VerezFried = false;
    // The dialogue: up (touches go to it), the question answerable, the page on view.
    bool BookIsOpen = false, QuestionActive = false;
    int openBookcurrentPage = 0;

    std::shared_ptr<Image> controller, chest_open, hole_open, power_supply, lid_open, cube, eyes, cap, ethernet, cord,
        blood, smoke;
    std::array<std::shared_ptr<Image>, SPARKS> spark;
    std::shared_ptr<MovieClip> eyes_mc, mouth_mc;
    // The dialogue, and its question picture (later the static) while it is up.
    Overlay book;
    std::shared_ptr<Image> openBookQuestion;

private:
    void build() override;
    void enter() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;

    bool bookOpen() const { return BookIsOpen; }
    bool chestIsOpen() const { return ChestOpen; }
    bool holeReachable() const { return ChestOpen && ChestHoleOpen; }
    bool lidIsOpen() const { return LidOpen; }
    bool cableArmed() const;

    // ---- the body (touch table) ----
    void onBack();
    void ChestHandler();
    void HoleLidHandler();
    void HoleHandler();
    void PelvisHandler();
    void LidTouched();
    void LidHandler();
    void CubeTouched();
    void CubeHandler();
    void EthernetTouched();
    void ControllerHandler();
    void FaceHandler();
    // The cable into the head port; the touch then goes on to the head lid under it.
    void ethernetStep(bool lidOffTexture);
    void onToTheLid();
    void tryWakeUp();

    // ---- the wake-up ----
    void SolveHead();
    void TurnOffEyes();
    void FadeInEyes();
    void PlayEyeMouthMovie();

    // ---- the dialogue ----
    void OpenBook(bool fade);
    void openingPage();
    void openingFadedIn();
    void closeDialogue();
    void PageTouched();
    void QuestionTouched();
    void DialogueCableStep();
    void FadeOutBookPage();
    void FadeInBookPage();
    void pageFadedIn();
    void FadeInQuestion();
    void QuestionHandler();
    void showPage(std::string_view texture);
    void RemoveBook(bool keepBusy);
    void StaticHandler();
    void BeginBurnOut();

    // ---- the burn-out ----
    void FryVerez();
    void FryVerezOne();
    void FryVerezTwo();
    void FryVerezThree();
    void FryVerezFour();
    void FryVerezFive();
    void FryVerezSix();
    void FadeOutSmoke();
    void BurntOut();
    void fade(const std::shared_ptr<DisplayObject>& target, double alpha, double seconds,
              const std::string& transition = "linear", std::function<void()> then = {});
    void sparkStep(int in, int out);
    void showFace(double eyesAlpha, double mouthAlpha);

    // The stage point of the touch being dispatched.
    Point mTouch;
};

} // namespace vantrel
